#!/usr/bin/python3
"""The web font subset: which characters count as the game's texts, and that the font cut for the
page holds every one of them."""
import importlib.util
import os
import shutil
import subprocess
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(REPO, "scripts", "web-font-subset.py")
_spec = importlib.util.spec_from_file_location("web_font_subset", SCRIPT)
fs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(fs)


def non_ascii(texts):
    return {c for c in "".join(texts) if ord(c) > 0x7F}


def run(*args):
    return subprocess.run([SCRIPT, *args], capture_output=True, text=True)


class LiteralScanner(unittest.TestCase):
    def test_finds_the_characters_of_literals_and_none_of_comments(self):
        cases = [
            ('label("分数");', "分数"),
            ('// 说 "注释"\nint a;', ""),
            ("/* 块注释 */ f(\"币\");", "币"),
            ('f("a\\"中\\"b");', "中"),                      # an escaped quote does not end it
            ('f("http://例");', "例"),                       # "//" inside a literal is no comment
            ('f(u8"金");', "金"),
            ('f("\\u4e2d\\U00006587");', "中文"),            # universal character names
            ('f(R"(行\\n"还"在)");', "行还在"),              # a raw string holds quotes
            ('f(R"x(甲)"乙)x");', "甲乙"),                    # with a delimiter
            ("int n = 1'000'000; f(\"币\");", "币"),          # digit separators open nothing
            ("char32_t c = U'字'; f(\"\");", "字"),
            ("/* ' */ f(\"好\");", "好"),                     # an apostrophe in a comment
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(non_ascii(fs.cpp_string_literals(source)), set(expected))


class AssetTexts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_reads_json_escapes_text_files_and_skips_what_is_not_text(self):
        cases = [
            ("scene.json", '{"text":"\\u91d1\\u5e01","list":["分"]}'.encode(), "金币分"),
            ("broken.json", '{"text":"最高'.encode(), "最高"),          # broken JSON still counts
            ("rows.csv", "\ufeffkey,name\nsushi,寿司\n".encode("utf-8"), "寿司"),
            ("image.bin", bytes([0xFF, 0xD8, 0x00, 0x9C]), ""),
        ]
        for name, data, expected in cases:
            with self.subTest(name=name):
                texts = fs.asset_texts(self.write(name, data))
                self.assertEqual(fs.drawn(non_ascii(texts)), set(expected))


class Subset(unittest.TestCase):
    def test_the_subset_holds_every_character_of_the_games_texts(self):
        with tempfile.TemporaryDirectory() as out:
            font = os.path.join(out, "cjk.ttf")
            made = run(font)
            self.assertEqual(made.returncode, 0, made.stderr)
            self.assertLess(os.path.getsize(font), os.path.getsize(fs.DEFAULT_FONT) // 4)
            checked = run("--check", font)
            self.assertEqual(checked.returncode, 0, checked.stderr)

    def test_a_text_with_a_character_no_font_has_is_named(self):
        with tempfile.TemporaryDirectory() as repo:
            os.makedirs(os.path.join(repo, "assets"))
            with open(os.path.join(repo, "assets", "tips.txt"), "w", encoding="utf-8") as f:
                f.write("合成 \U0001F600\n")
            font = os.path.join(repo, "cjk.ttf")
            self.assertEqual(run(font, "--repo", repo).returncode, 0)
            checked = run("--check", font, "--repo", repo)
            self.assertEqual(checked.returncode, 1)
            self.assertIn("assets/tips.txt", checked.stderr)
            self.assertIn("\U0001F600", checked.stderr)
            self.assertNotIn("合", checked.stderr.split(":")[-1])

    def test_a_new_text_makes_the_next_build_cut_the_font_again(self):
        with tempfile.TemporaryDirectory() as repo:
            os.makedirs(os.path.join(repo, "game"))
            source = os.path.join(repo, "game", "Tip.cpp")
            font = os.path.join(repo, "out", "cjk.ttf")
            with open(source, "w", encoding="utf-8") as f:
                f.write('auto t = "合成";\n')
            self.assertEqual(run(font, "--repo", repo).returncode, 0)
            with open(source, "a", encoding="utf-8") as f:
                f.write('auto u = "龙";\n')
            self.assertEqual(run("--check", font, "--repo", repo).returncode, 1)
            self.assertEqual(run(font, "--repo", repo).returncode, 0)
            self.assertEqual(run("--check", font, "--repo", repo).returncode, 0)


if __name__ == "__main__":
    unittest.main()
