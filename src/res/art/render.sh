#!/usr/bin/env bash
# Renders the hand-written SVG pictures of this folder into the PNG files that the program
# compiles in (../*.png and ../toolbar/*.png, with @2x twins for high-density screens).
# Needs ImageMagick.
# Run after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
for svg in *.svg; do
  name="${svg%.svg}"
  convert -background none "$svg" "PNG32:../$name.png"
  [ "$name" = splash167 ] || convert -density 192 -background none "$svg" "PNG32:../$name@2x.png"
done
# The toolbar buttons' pictures, one file per button, named as the toolbar resource names them.
mkdir -p ../toolbar
for svg in toolbar/*.svg; do
  name="$(basename "${svg%.svg}")"
  convert -background none "$svg" -define png:exclude-chunk=date,time "PNG32:../toolbar/$name.png"
  convert -density 192 -background none "$svg" -define png:exclude-chunk=date,time "PNG32:../toolbar/$name@2x.png"
done
# The splash picture: its drawing over a diagonal blue gradient.
convert -size 178x600 gradient:'#4a90c8'-'#1f4e7a' -rotate 90 ../splash167.png \
  -composite PNG24:../splash167.png
