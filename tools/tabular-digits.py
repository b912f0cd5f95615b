#!/usr/bin/python3
"""Derives a digits-only face of the interface font whose digits are its tabular figures.

Qt 6.4 cannot switch OpenType features on, so readings that must not shift as they change take
their digits from this face: the font's own "tnum" glyphs mapped to the digit characters, the rest
dropped, the family renamed so that it sits in front of the interface family in a font's list.

usage: tabular-digits.py SOURCE.otf TARGET.otf FAMILY
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

DIGITS = [ord(c) for c in "0123456789"]


def tabular_mapping(font):
    """The single substitutions of the font's "tnum" feature, glyph name to glyph name."""
    table = font["GSUB"].table
    mapping = {}
    for record in table.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            for sub in table.LookupList.Lookup[index].SubTable:
                sub = getattr(sub, "ExtSubTable", sub)
                mapping.update(getattr(sub, "mapping", {}))
    return mapping


def main(source, target, family):
    font = TTFont(source)
    mapping = tabular_mapping(font)
    best = font.getBestCmap()
    missing = [chr(c) for c in DIGITS if best.get(c) not in mapping]
    if missing:
        sys.exit(f"{source}: no tabular figure for {' '.join(missing)}")
    tabular = {code: mapping[best[code]] for code in DIGITS}
    # The font's own tabular four is a few units narrower than the other figures: every figure
    # takes the widest advance, so that none shifts a reading.
    metrics = font["hmtx"].metrics
    widest = max(metrics[glyph][0] for glyph in tabular.values())
    for glyph in tabular.values():
        metrics[glyph] = (widest, metrics[glyph][1])
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update((code, glyph) for code, glyph in tabular.items() if code in table.cmap)

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=DIGITS)
    subsetter.subset(font)

    old = font["name"].getDebugName(16) or font["name"].getDebugName(1)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16):
            record.string = str(record).replace(old, family, 1)
        elif record.nameID == 6:
            record.string = str(record).replace(old.replace(" ", ""), family.replace(" ", ""), 1)
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
