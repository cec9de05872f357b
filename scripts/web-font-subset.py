#!/usr/bin/python3
"""Cuts the CJK font down to the characters the game can show, for the web edition's download.

    scripts/web-font-subset.py OUTPUT [--font FILE] [--face N] [--repo DIR]
    scripts/web-font-subset.py --list [--repo DIR]     the characters, one line, nothing written
    scripts/web-font-subset.py --check FONT [--repo DIR]   names each text with characters FONT lacks

The characters are printable ASCII (numbers, scores and names are composed at run time), every
character of the text files under assets/, and every character inside the string literals of the
C++ sources that draw or hold the game's texts (game/, desktop/ and web/). Comments are not texts.
OUTPUT is a .ttf file, or a folder to put cjk-subset.ttf in; the file's path is the last line
printed. It is only written again when the characters or the font changed (a stamp beside it).
"""
import argparse
import hashlib
import json
import os
import re
import sys
import unicodedata

DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SOURCE_DIRS = ("game", "desktop", "web")
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
# Drawn nowhere: control characters, format marks (a byte order mark), line and paragraph separators.
UNDRAWN = {"Cc", "Cf", "Zl", "Zp"}

RAW_PREFIXES = ("R", "u8R", "uR", "UR", "LR")
CHAR_PREFIXES = ("", "u8", "u", "U", "L")
_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", "'": "'", '"': '"',
                   "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?"}


def _unescape(body):
    """The characters of a C++ string literal's body (universal character names decoded)."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            digits = body[i + 2:i + 2 + width]
            if re.fullmatch(r"[0-9a-fA-F]{%d}" % width, digits):
                out.append(chr(int(digits, 16)))
                i += 2 + width
                continue
        if e == "x":  # a byte of an encoding, not a character: the literal's own text holds the rest
            m = re.match(r"x[0-9a-fA-F]+", body[i + 1:])
            i += 1 + (len(m.group(0)) if m else 1)
            continue
        out.append(_SIMPLE_ESCAPES.get(e, e))
        i += 2
    return "".join(out)


def cpp_string_literals(text):
    """Every string and character literal of a C++ source, in order; comments are skipped."""
    literals, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text[i] in "\"'":
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            prefix = text[k:i]
            if text[i] == '"' and prefix in RAW_PREFIXES:
                m = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
                if m:
                    start = i + len(m.group(0))
                    end = text.find(")" + m.group(1) + '"', start)
                    end = n if end < 0 else end
                    literals.append(text[start:end])
                    i = end + len(m.group(1)) + 2
                    continue
            if text[i] == "'" and prefix not in CHAR_PREFIXES:
                i += 1  # a digit separator (1'000), not a character literal
                continue
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            literals.append(_unescape(text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return literals


def _json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from _json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from _json_strings(v)


def asset_texts(path):
    """The texts of one asset file; JSON's escapes are decoded. A file that is not UTF-8 text is
    not a text asset and gives nothing."""
    try:
        with open(path, encoding="utf-8-sig") as f:
            text = f.read()
    except (UnicodeDecodeError, OSError):
        return []
    if path.endswith(".json"):
        try:
            return list(_json_strings(json.loads(text)))
        except ValueError:
            pass  # a broken scene still has its characters; the scene loader reports the break
    return [text]


def _walk(root, suffixes=None):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if suffixes is None or name.endswith(suffixes):
                yield os.path.join(dirpath, name)


def texts_by_file(repo):
    """(file, texts) for every asset file and every C++ source with literals."""
    for path in _walk(os.path.join(repo, "assets")):
        yield path, asset_texts(path)
    for d in SOURCE_DIRS:
        for path in _walk(os.path.join(repo, d), SOURCE_SUFFIXES):
            with open(path, encoding="utf-8", errors="replace") as f:
                yield path, cpp_string_literals(f.read())


def drawn(chars):
    return {c for c in chars if unicodedata.category(c) not in UNDRAWN}


def characters(repo):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for _, texts in texts_by_file(repo):
        for t in texts:
            chars.update(t)
    return drawn(chars)


def subset(font, face, chars, output):
    import logging
    from fontTools import subset as ftsubset  # python3-fonttools, installed by scripts/setup.sh web

    logging.getLogger("fontTools").setLevel(logging.ERROR)  # it names every table it drops

    options = ftsubset.Options()
    options.font_number = face
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True  # a character that still slips through shows a box, not nothing
    ttf = ftsubset.load_font(font, options, dontLoadGlyphNames=True)
    sub = ftsubset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(ttf)
    tmp = output + ".tmp"
    ftsubset.save_font(ttf, tmp, options)
    os.replace(tmp, output)


def missing(repo, font, face=0):
    """(file, characters) for every text holding a drawn character that FONT has no glyph for."""
    from fontTools.ttLib import TTFont

    cmap = TTFont(font, fontNumber=face, lazy=True).getBestCmap()
    gaps = []
    ascii_gap = {chr(c) for c in range(0x20, 0x7F)} - {chr(u) for u in cmap}
    if ascii_gap:
        gaps.append(("printable ASCII", "".join(sorted(ascii_gap))))
    for path, texts in texts_by_file(repo):
        lacking = {c for c in drawn(set("".join(texts))) if ord(c) not in cmap}
        if lacking:
            gaps.append((os.path.relpath(path, repo), "".join(sorted(lacking))))
    return gaps


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Subset the CJK font to the game's characters.")
    ap.add_argument("output", nargs="?")
    ap.add_argument("--font", default=DEFAULT_FONT)
    ap.add_argument("--face", type=int, default=0, help="face index inside a collection (.ttc)")
    ap.add_argument("--repo", default=os.path.dirname(here))
    ap.add_argument("--list", action="store_true", help="print the characters and stop")
    ap.add_argument("--check", metavar="FONT", help="name every text with a character FONT lacks; exit 1 if any")
    args = ap.parse_args(argv)

    if args.check:
        gaps = missing(args.repo, args.check, args.face if args.check.endswith(".ttc") else 0)
        for path, chars in gaps:
            print("web-font-subset: %s holds characters the font lacks: %s" % (path, chars), file=sys.stderr)
        return 1 if gaps else 0

    chars = characters(args.repo)
    if args.list:
        print("".join(sorted(chars)))
        return 0
    if not args.output:
        ap.error("OUTPUT is needed unless --list is given")
    output = args.output
    if os.path.isdir(output) or not output.lower().endswith((".ttf", ".otf")):
        output = os.path.join(output, "cjk-subset.ttf")
    if not os.path.isfile(args.font):
        print("web-font-subset: no font at %s (scripts/setup.sh web installs fonts-wqy-microhei)" % args.font,
              file=sys.stderr)
        return 1
    st = os.stat(args.font)
    key = hashlib.sha256(("%s %d %d %d\n" % (args.font, args.face, st.st_size, st.st_mtime_ns)
                          + "".join(sorted(chars))).encode()).hexdigest()
    stamp = output + ".stamp"
    if os.path.isfile(output) and os.path.isfile(stamp) and open(stamp).read().strip() == key:
        print(output)
        return 0
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    subset(args.font, args.face, chars, output)
    with open(stamp, "w") as f:
        f.write(key + "\n")
    print("web-font-subset: %d characters, %d KiB from %d KiB: %s"
          % (len(chars), os.path.getsize(output) // 1024, st.st_size // 1024, output), file=sys.stderr)
    print(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
