#!/usr/bin/python3
"""The web page's font: every character the game and the device can show, cut out of
IPA Gothic (Debian's fonts-ipafont-gothic, the face the desktop draws with) and renamed
as the font's licence asks of a derived font.

  make_font.py               writes keza-gothic.ttf and characters.txt beside this file
  make_font.py --characters  prints the characters, derived from the sources, and nothing else

The characters are those of the strings and menus in resources/, of the wide string
literals in the device's and the game's sources (message boxes, file dialogs, the
clock label, "Good job!"), printable ASCII (file names, digits) and the kana (file
names typed in Japanese). Writing the font needs fonttools (Debian's fonttools).
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent.parent
ORIGINAL = pathlib.Path("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
FONT = HERE / "keza-gothic.ttf"
CHARACTERS = HERE / "characters.txt"
FAMILY = "Keza Gothic"
POSTSCRIPT = "KezaGothic"
CODE_FOLDERS = ["platform", "board", "solver", "generator", "play", "ui", "files", "app"]
RANGES = [(0x20, 0x7E), (0x3041, 0x3096), (0x309B, 0x309E), (0x30A1, 0x30FA), (0x30FC, 0x30FE)]
ESCAPES = {"n": "\n", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'"}
WIDE_LITERAL = re.compile(r'L"((?:[^"\\\n]|\\.)*)"')


def unescape(text):
    """The characters of a C++ literal's body or a resource text (\\n and friends)."""
    out = []
    i = 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            kind = text[i + 1]
            if kind == "u" and re.fullmatch(r"[0-9A-Fa-f]{4}", text[i + 2:i + 6]):
                out.append(chr(int(text[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append(ESCAPES.get(kind, kind))
            i += 2
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def resource_texts():
    listing = (SOURCE / "resources" / "resources.list").read_text(encoding="utf-8")
    for line in listing.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[0] == "STRING":
            yield unescape(parts[2])
    for menu in sorted((SOURCE / "resources" / "menus").glob("*.menu")):
        for line in menu.read_text(encoding="utf-8").splitlines():
            if not line.lstrip().startswith("#"):
                yield from re.findall(r'"([^"]*)"', line)


def code_texts():
    for folder in CODE_FOLDERS:
        for path in sorted((SOURCE / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for body in WIDE_LITERAL.findall(path.read_text(encoding="utf-8")):
                    yield unescape(body)


def characters():
    found = set()
    for first, last in RANGES:
        found.update(chr(c) for c in range(first, last + 1))
    for text in list(resource_texts()) + list(code_texts()):
        found.update(c for c in text if ord(c) >= 0x20)
    return "".join(sorted(found))


def rename(font):
    """A derived font must not carry the original's name (IPA Font Licence, Article 3.1(4))."""
    names = {1: FAMILY, 2: "Regular", 3: POSTSCRIPT + " 003.03",
             4: FAMILY, 6: POSTSCRIPT}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID,
                          record.langID)


def write_font(text):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.layout_features = []
    options.hinting = False  # the device's renderer draws outlines unhinted
    options.notdef_outline = True  # a character outside the set shows as a box, as on the desktop
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = ["*"]
    options.drop_tables += ["vhea", "vmtx", "GDEF", "GSUB", "gasp"]
    font = TTFont(str(ORIGINAL), recalcTimestamp=False)  # the same output on every run
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font)
    font.save(str(FONT))
    CHARACTERS.write_text(text + "\n", encoding="utf-8")


def main():
    text = characters()
    if sys.argv[1:] == ["--characters"]:
        sys.stdout.buffer.write(text.encode("utf-8"))
        return 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    write_font(text)
    print(f"{FONT.name}: {len(text)} characters, {FONT.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
