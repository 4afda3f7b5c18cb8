#!/usr/bin/env bash
# Puts the fonts a Windows program asks for into a Wine prefix (once; scripts/wine-run.sh
# calls it for every prefix it runs in). Wine has neither Courier New, the fixed-pitch
# font every Windows has and the report is set in, nor Tahoma, the interface's font under
# Wine; without them Wine falls back on whatever the host has, and the report's layout would
# be tested in a proportional font. They come from Debian's font packages the set-up
# installs (scripts/windows-setup.sh): Liberation Mono, made to the metrics of Courier New,
# and DejaVu Sans, copied into the prefix's Fonts folder and named by Wine's font
# replacements, so every prefix has the same fonts whatever else the host has.
#   wine-fonts.sh PREFIX
set -euo pipefail
prefix="$1"
stamp="$prefix/.mekaro-fonts-v1"
[ -f "$stamp" ] && exit 0
fonts=(
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
)
for f in "${fonts[@]}"; do
  [ -f "$f" ] || { echo "wine-fonts.sh: $f is missing (bash scripts/windows-setup.sh installs it)" >&2; exit 1; }
done
mkdir -p "$prefix/drive_c/windows/Fonts"
cp "${fonts[@]}" "$prefix/drive_c/windows/Fonts/"
replace() {
  WINEPREFIX="$prefix" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
replace "Courier New" "Liberation Mono"
replace "Tahoma" "DejaVu Sans"
# The registry is written when Wine ends.
WINEPREFIX="$prefix" wineserver -w
touch "$stamp"
