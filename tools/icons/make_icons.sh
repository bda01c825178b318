#!/usr/bin/env bash
# Draws the program's icon (a spade on a green rounded square) and writes the window icons as XPM
# and the desktop icon as PNG into src/resources. Needs ImageMagick and the DejaVu fonts.
set -euo pipefail
out="$(cd "$(dirname "$0")/../../src/resources" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 xc:none -fill '#1e6b3a' -draw 'roundrectangle 8,8 247,247 44,44' \
  -font DejaVu-Sans -pointsize 190 -fill white -gravity center -annotate +0+0 $'\u2660' \
  "$tmp/icon256.png"
cp "$tmp/icon256.png" "$out/kestrovane.png"
for size in 48 32 16; do
  convert "$tmp/icon256.png" -resize ${size}x${size} -channel A -threshold 50% +channel "$tmp/icon$size.xpm"
  sed -e "s/^static \(const \)\?char \*[A-Za-z0-9_]*\[\]/static const char *kestrovane_icon_$size[]/" "$tmp/icon$size.xpm" \
    > "$out/kestrovane_icon_$size.xpm"
done
