#!/usr/bin/python3
"""Makes the committed assets/fonts/ComicNeue-*.ttf from Debian 12's fonts-comic-neue.

Debian ships Comic Neue with PostScript (CFF) outlines only. Qt darkens the stems of such
fonts and blends their text through a gamma table that it computes at the first text drawn,
which cost the title screen's first paint about two million instructions. The same glyphs
with TrueType outlines draw the same text, as wide and in the same place, without that work.
Only the outlines change: curves become quadratic within 1 font unit (of 1,000 per em) and
every other table is kept as it is.

    apt-get install fonts-comic-neue python3-fonttools
    scripts/comic-neue-ttf.py

Running it twice gives the same files.
"""
from pathlib import Path

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

SOURCE = Path("/usr/share/fonts/opentype/comic-neue")
ASSETS = Path(__file__).resolve().parent.parent / "assets" / "fonts"
MAX_ERROR = 1.0  # font units


def to_truetype(source: Path, target: Path) -> None:
    font = TTFont(source, recalcTimestamp=False)
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        # PostScript outlines run the other way round from TrueType ones.
        glyphs[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyf[name] = pen.glyph()
    del font["CFF "]
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements",
                  "maxComponentDepth"):
        setattr(maxp, field, 0)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\0\1\0\0"
    font.save(target)


for style in ("Regular", "Bold"):
    to_truetype(SOURCE / f"ComicNeue-{style}.otf", ASSETS / f"ComicNeue-{style}.ttf")
