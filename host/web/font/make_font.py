#!/usr/bin/python3
"""The web page's fonts, the faces the desktop draws with, each cut down and renamed
as its licence asks of a derived font:

- keza-gothic.ttf, the Japanese face: every character the game and the device can
  show, out of IPA Gothic (Debian's fonts-ipafont-gothic);
- keza-sans.ttf, the English device's Latin face: printable ASCII and Latin-1, out
  of DejaVu Sans (fonts-dejavu-core).

  make_font.py                     writes both fonts and characters.txt beside this file
  make_font.py --characters        prints the Japanese face's characters, derived from
                                   the sources, and nothing else
  make_font.py --latin-characters  the same for the Latin face

The characters are those of the strings and menus in resources/, of the wide string
literals in the device's and the game's sources (message boxes, file dialogs, the
clock label, "Good job!"), printable ASCII (file names, digits) and the kana (file
names typed in Japanese). Writing the fonts needs fonttools (Debian's fonttools).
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
VERSION = "003.03"
LATIN_ORIGINAL = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
LATIN_FONT = HERE / "keza-sans.ttf"
LATIN_FAMILY = "Keza Sans"
LATIN_POSTSCRIPT = "KezaSans"
LATIN_VERSION = "2.37"
LATIN_RANGES = [(0x20, 0x7E), (0xA0, 0xFF)]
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


def latin_characters():
    """Printable ASCII and Latin-1: the English device's texts and the names of files
    other programs wrote; everything else comes from the Japanese face behind it."""
    return "".join(chr(c) for first, last in LATIN_RANGES for c in range(first, last + 1))


def rename(font, family, postscript, version):
    """A derived font must not carry the original's name (IPA Font Licence, Article
    3.1(4); the Bitstream Vera licence, which DejaVu's keeps, forbids "Bitstream" and
    "Vera" in it)."""
    names = {1: family, 2: "Regular", 3: postscript + " " + version, 4: family, 6: postscript}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID,
                          record.langID)


def write_font(original, text, written, family, postscript, version):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.layout_features = []
    options.hinting = False  # the device's renderer draws outlines unhinted
    options.notdef_outline = True  # a character outside the set shows as a box, as on the desktop
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = ["*"]
    options.drop_tables += ["vhea", "vmtx", "GDEF", "GSUB", "gasp"]
    font = TTFont(str(original), recalcTimestamp=False)  # the same output on every run
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font, family, postscript, version)
    font.save(str(written))
    print(f"{written.name}: {len(text)} characters, {written.stat().st_size} bytes")


def main():
    if sys.argv[1:] in (["--characters"], ["--latin-characters"]):
        text = characters() if sys.argv[1] == "--characters" else latin_characters()
        sys.stdout.buffer.write(text.encode("utf-8"))
        return 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    text = characters()
    write_font(ORIGINAL, text, FONT, FAMILY, POSTSCRIPT, VERSION)
    CHARACTERS.write_text(text + "\n", encoding="utf-8")
    write_font(LATIN_ORIGINAL, latin_characters(), LATIN_FONT, LATIN_FAMILY, LATIN_POSTSCRIPT, LATIN_VERSION)
    return 0


if __name__ == "__main__":
    sys.exit(main())
