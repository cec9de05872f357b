#!/usr/bin/python3
"""Prints deb-src lines for every deb entry in an apt configuration directory (default /etc/apt).

Reads sources.list, sources.list.d/*.list (one-line format) and sources.list.d/*.sources (deb822).
The web build's private apt fetches source packages from exactly the archives this machine already
trusts, so no archive address is written in the tree.
"""
import glob
import os
import re
import sys


def one_line(path):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            m = re.match(r"^\s*deb(?:-src)?\s+(.*)$", raw.split("#", 1)[0])
            if m:
                out.append("deb-src " + m.group(1).strip())
    return out


def deb822(path):
    stanzas, cur = [], {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            if raw.startswith("#"):
                continue
            if not raw.strip():
                if cur:
                    stanzas.append(cur)
                cur = {}
            elif raw[0] in " \t":
                continue  # a continuation line: only inline keys use them, and those are not paths
            else:
                key, _, value = raw.partition(":")
                cur[key.strip().lower()] = value.strip()
    if cur:
        stanzas.append(cur)
    out = []
    for s in stanzas:
        if s.get("enabled", "yes").lower() == "no" or "deb" not in s.get("types", "").split():
            continue
        keyring = s.get("signed-by", "")
        opts = " [signed-by=%s]" % keyring if keyring.startswith("/") else ""
        components = s.get("components", "")
        for uri in s.get("uris", "").split():
            for suite in s.get("suites", "").split():
                out.append(("deb-src%s %s %s %s" % (opts, uri, suite, components)).rstrip())
    return out


def derive(root):
    lines = []
    main = os.path.join(root, "sources.list")
    if os.path.exists(main):
        lines += one_line(main)
    for f in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.list"))):
        lines += one_line(f)
    for f in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.sources"))):
        lines += deb822(f)
    return list(dict.fromkeys(lines))  # a suite listed as both deb and deb-src is asked for once


if __name__ == "__main__":
    print("\n".join(derive(sys.argv[1] if len(sys.argv) > 1 else "/etc/apt")))
