"""Writes a copy of a font whose ligature features substitute nothing.

Qt 6.4 cannot switch OpenType features. A PDF's text layer maps each drawn glyph back to
text, so a ligature glyph such as "fi" reads back as U+FB01 and the document's words cannot
be found or copied. Kerning and every other feature stay as they are.
"""
import sys

from fontTools.ttLib import TTFont

LIGATURES = {"liga", "clig", "dlig", "hlig"}


def main(source, target):
    font = TTFont(source)
    emptied = 0
    if "GSUB" in font:
        for record in font["GSUB"].table.FeatureList.FeatureRecord:
            if record.FeatureTag in LIGATURES:
                record.Feature.LookupListIndex = []
                record.Feature.LookupCount = 0
                emptied += 1
    if emptied == 0:
        sys.exit(f"{source}: no ligature feature found")
    font.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
