"""Writes a copy of a font whose digits are its tabular forms, under another family name.

Qt 6.4 cannot switch OpenType features, so the digits' code points are pointed at the glyphs
that the font's `tnum` feature substitutes for them.
"""
import sys

from fontTools.ttLib import TTFont

DIGITS = [ord(str(d)) for d in range(10)]


def tabular_substitutions(font):
    gsub = font["GSUB"].table
    lookups = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "tnum":
            lookups.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(lookups):
        lookup = gsub.LookupList.Lookup[index]
        for subtable in lookup.SubTable:
            if lookup.LookupType == 7:
                subtable = subtable.ExtSubTable
            mapping.update(getattr(subtable, "mapping", {}) or {})
    return mapping


def equalise_digit_advances(font):
    """Some weights of Inter draw a tabular digit a few units off the common width; give all ten
    the width most of them share, so that columns of figures line up exactly."""
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics
    glyphs = [cmap[code] for code in DIGITS]
    widths = [metrics[glyph][0] for glyph in glyphs]
    common = max(set(widths), key=widths.count)
    for glyph in glyphs:
        advance, lsb = metrics[glyph]
        if advance != common:
            metrics[glyph] = (common, lsb)


def main(source, target, family):
    font = TTFont(source)
    substitutions = tabular_substitutions(font)
    best = font.getBestCmap()
    changed = 0
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        for code in DIGITS:
            glyph = table.cmap.get(code, best.get(code))
            if glyph in substitutions:
                table.cmap[code] = substitutions[glyph]
                changed += 1
    if changed == 0:
        sys.exit(f"{source}: no tabular digits found")
    equalise_digit_advances(font)

    old_family = font["name"].getDebugName(16) or font["name"].getDebugName(1)
    ps_family = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16, 18):
            text = record.toUnicode()
            if record.nameID in (3, 6):
                text = text.replace(old_family.replace(" ", ""), ps_family)
            else:
                text = text.replace(old_family, family)
            record.string = text
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [name.replace(old_family.replace(" ", ""), ps_family) for name in cff.fontNames]
    font.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
