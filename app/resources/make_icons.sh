#!/usr/bin/env bash
# Draws the editor's own pictures with ImageMagick. Run once from this folder after changing a
# drawing; the PNG files are kept in the repository, so a build never needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert

# The program icon: a sheet with a folded corner, a blue title band and three data rows, and a
# green connector plug at the lower right. Drawn at 64 px, scaled down for the smaller sizes.
$convert -size 64x64 xc:none \
    -fill white -stroke '#30404f' -strokewidth 2 \
    -draw "path 'M 10,4 L 42,4 L 54,16 L 54,60 L 10,60 Z'" \
    -fill '#d8dee6' -draw "path 'M 42,4 L 42,16 L 54,16 Z'" \
    -stroke none -fill '#1f5fa8' -draw "rectangle 14,20 50,28" \
    -fill '#6b7b8c' -draw "rectangle 16,34 44,36" -draw "rectangle 16,40 40,42" \
    -draw "rectangle 16,46 36,48" \
    -fill '#2e9d4a' -stroke '#1b5e2c' -strokewidth 2 -draw "roundrectangle 38,42 62,62 4,4" \
    -stroke none -fill white -draw "rectangle 44,48 47,56" -draw "rectangle 53,48 56,56" \
    PNG32:program-64.png
for s in 48 32 16; do
    $convert program-64.png -resize ${s}x${s} PNG32:program-$s.png
done

# The maker's emblem: a red disc with a white ring and a bold white T.
$convert -size 64x64 xc:none \
    -fill '#c0262d' -stroke '#7a1519' -strokewidth 2 -draw "circle 32,32 32,2" \
    -fill none -stroke white -strokewidth 3 -draw "circle 32,32 32,9" \
    -stroke none -fill white -draw "rectangle 18,18 46,25" -draw "rectangle 28,18 36,48" \
    PNG32:emblem-64.png
$convert emblem-64.png -resize 32x32 PNG32:emblem-32.png

# Tool button glyphs, 16 px.
$convert -size 16x16 xc:none \
    -fill white -stroke '#30404f' -strokewidth 1 \
    -draw "path 'M 3.5,1.5 L 9.5,1.5 L 12.5,4.5 L 12.5,14.5 L 3.5,14.5 Z'" \
    -fill '#d8dee6' -draw "path 'M 9.5,1.5 L 9.5,4.5 L 12.5,4.5 Z'" \
    PNG32:new.png
$convert -size 16x16 xc:none \
    -fill '#e0a526' -stroke '#8a5f0c' -strokewidth 1 \
    -draw "path 'M 1.5,3.5 L 6.5,3.5 L 7.5,5.5 L 13.5,5.5 L 13.5,13.5 L 1.5,13.5 Z'" \
    -fill '#f6cf5f' -draw "path 'M 1.5,13.5 L 4.5,7.5 L 15.5,7.5 L 13.5,13.5 Z'" \
    PNG32:open.png
$convert -size 16x16 xc:none \
    -fill '#2f5f9e' -stroke '#1a3558' -strokewidth 1 \
    -draw "path 'M 1.5,1.5 L 12.5,1.5 L 14.5,3.5 L 14.5,14.5 L 1.5,14.5 Z'" \
    -stroke none -fill white -draw "rectangle 4,2 11,6" \
    -fill '#d8dee6' -draw "rectangle 4,9 12,14" \
    -fill '#2f5f9e' -draw "rectangle 9,3 10,5" \
    PNG32:save.png
$convert -size 16x16 xc:none \
    -fill '#3d8fd6' -stroke '#1a4f80' -strokewidth 1 -draw "circle 8,8 8,1.5" \
    -fill none -stroke '#cfe6fa' -draw "ellipse 8,8 3,6.5 0,360" \
    -draw "line 1.5,8 14.5,8" -draw "line 3,4.5 13,4.5" -draw "line 3,11.5 13,11.5" \
    PNG32:webpage.png
