#!/bin/sh
# Renders the committed bitmaps in assets/ from their SVG sources.
# Run it from anywhere after editing assets/title.svg or assets/icon.svg, then commit the results:
#   scripts/render-assets.sh
# Needs rsvg-convert (librsvg2-bin) and ImageMagick (imagemagick). Running it twice gives the same files.
set -eu

assets=$(cd "$(dirname "$0")/../assets" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The title picture is a plain 24-bit bitmap at 96 dpi: no alpha channel, no colour profile and no
# timestamps, so that the same SVG always gives the same 145,914-byte file. A bitmap keeps its
# resolution in dots per metre; 96.012 makes ImageMagick write the customary 3780 where 96 would be
# cut down to 3779.
rsvg-convert -w 220 -h 221 "$assets/title.svg" -o "$work/title.png"
convert "$work/title.png" -background white -alpha remove -alpha off -type TrueColor \
    -units PixelsPerInch -density 96.012 -strip BMP3:"$assets/title.bmp"

# Window icons keep their transparency; -strip drops the time chunks that would change every run.
for size in 256 48 32 16; do
    rsvg-convert -w "$size" -h "$size" "$assets/icon.svg" -o "$work/icon.png"
    convert "$work/icon.png" -strip -define png:exclude-chunks=date,time "PNG32:$assets/icon-$size.png"
done

identify "$assets/title.bmp" "$assets"/icon-*.png
