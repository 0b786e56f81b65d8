"""Writes a copy of a font whose ligature features substitute nothing, under another family name.

Qt 6.4 cannot switch OpenType features. A PDF's text layer maps each drawn glyph back to
text, so a ligature glyph such as "fi" reads back as U+FB01 and the document's words cannot
be found or copied. Kerning and every other feature stay as they are. The family is renamed
so that a font of the original name installed on the system is never taken instead; the
PostScript name, which the PDF shows, stays.
"""
import sys

from fontTools.ttLib import TTFont

LIGATURES = {"liga", "clig", "dlig", "hlig"}
FAMILY_NAMES = (1, 4, 16, 18)


def main(source, target, family):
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

    old_family = font["name"].getDebugName(16) or font["name"].getDebugName(1)
    for record in font["name"].names:
        if record.nameID in FAMILY_NAMES:
            record.string = record.toUnicode().replace(old_family, family)
    font.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
