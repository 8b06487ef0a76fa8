#!/usr/bin/env bash
# The README's pictures, rendered headless into docs/ (or OUT): the example
# forms of examples/forms/ and the gallery's pages, the gallery on sample data
# of its own (a throw-away home, shown as ~), never the user's customers.
# Usage: scripts/pictures.sh [BUILD] [OUT]
set -euo pipefail
build=${1:-build}
out=${2:-docs}
velta=$build/apps/velta/velta
gallery=$build/apps/gallery/velta-gallery
mkdir -p "$out"
render() {
  local form=$1 file=$2
  shift 2
  "$velta" render "examples/forms/$form.vfm" "$@" -o "$out/$file"
  echo "$out/$file"
}
for style in Classic System Midnight; do
  render standard-controls "standard-controls-${style,,}.png" --style "$style"
done
for form in more-controls grids menus-actions persistent-fields; do
  render "$form" "$form.png"
done
# The page of buttons, shapes and pictures, a click away.
"$velta" run examples/forms/more-controls.vfm docs/scripts/more-controls-buttons.txt \
  -o "$out/more-controls-buttons.png"
echo "$out/more-controls-buttons.png"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work" "$gallery" --shots "$work/shots" "$@" >/dev/null; }
shots
mv "$work/shots/gallery-spinners.png" "$out/gallery.png"
mv "$work/shots/gallery-chart.png" "$out/gallery-chart.png"
mv "$work/shots/gallery-data.png" "$out/gallery-data.png"
shots --style Midnight
mv "$work/shots/gallery-data.png" "$out/gallery-midnight.png"
printf '%s\n' "$out/gallery.png" "$out/gallery-chart.png" "$out/gallery-data.png" "$out/gallery-midnight.png"
