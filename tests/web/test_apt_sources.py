#!/usr/bin/python3
"""The private apt's source entries, derived from a machine's own apt configuration."""
import os
import subprocess
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "scripts", "web-apt-sources.py")


def derive(files):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "sources.list.d"))
        for name, text in files.items():
            with open(os.path.join(root, name), "w") as f:
                f.write(textwrap.dedent(text))
        run = subprocess.run([SCRIPT, root], capture_output=True, text=True, check=True)
        return [line for line in run.stdout.splitlines() if line]


class AptSources(unittest.TestCase):
    def test_turns_every_enabled_deb_entry_into_a_source_entry(self):
        cases = {
            "one-line entries keep their options; comments and deb-src duplicates go": (
                {"sources.list": """\
                    # the archive
                    deb [arch=amd64 signed-by=/k.gpg] http://a.example/debian bookworm main contrib
                    deb-src [arch=amd64 signed-by=/k.gpg] http://a.example/debian bookworm main contrib
                    deb http://b.example/debian bookworm-updates main # trailing note
                    """},
                ["deb-src [arch=amd64 signed-by=/k.gpg] http://a.example/debian bookworm main contrib",
                 "deb-src http://b.example/debian bookworm-updates main"]),
            "a deb822 stanza gives one entry per address and suite, with its keyring": (
                {"sources.list.d/debian.sources": """\
                    Types: deb
                    # a note inside the stanza
                    URIs: http://a.example/debian http://m.example/debian
                    Suites: bookworm bookworm-updates
                    Components: main
                    Signed-By: /usr/share/keyrings/k.gpg
                    """},
                ["deb-src [signed-by=/usr/share/keyrings/k.gpg] http://a.example/debian bookworm main",
                 "deb-src [signed-by=/usr/share/keyrings/k.gpg] http://a.example/debian bookworm-updates main",
                 "deb-src [signed-by=/usr/share/keyrings/k.gpg] http://m.example/debian bookworm main",
                 "deb-src [signed-by=/usr/share/keyrings/k.gpg] http://m.example/debian bookworm-updates main"]),
            "disabled stanzas, source-only stanzas and files of other names are left out": (
                {"sources.list.d/off.sources": """\
                    Types: deb
                    URIs: http://off.example/debian
                    Suites: bookworm
                    Components: main
                    Enabled: no

                    Types: deb-src
                    URIs: http://src.example/debian
                    Suites: bookworm
                    Components: main

                    Types: deb deb-src
                    URIs: http://on.example/debian
                    Suites: bookworm
                    Components: main
                    """,
                 "sources.list.d/vendor.sources.disabled": "Types: deb\nURIs: http://x.example\nSuites: s\nComponents: c\n"},
                ["deb-src http://on.example/debian bookworm main"]),
            "an inline key is no path to pass on; its stanza still counts": (
                {"sources.list.d/inline.sources": """\
                    Types: deb
                    URIs: http://k.example/debian
                    Suites: bookworm
                    Components: main
                    Signed-By:
                     -----BEGIN PGP PUBLIC KEY BLOCK-----
                     .
                     mQINBF...
                     -----END PGP PUBLIC KEY BLOCK-----
                    """},
                ["deb-src http://k.example/debian bookworm main"]),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(derive(files), expected)


if __name__ == "__main__":
    unittest.main()
