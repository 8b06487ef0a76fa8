#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; does nothing
# when they are all present. Non-interactive; uses sudo when not run as root.
set -euo pipefail

packages=(
  # toolchain; readelf (binutils) checks the installed libraries
  g++ make cmake pkg-config binutils
  # repeated builds of the same sources come from its cache
  ccache
  # clang and its runtimes build the libFuzzer targets
  clang libclang-rt-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # text: glyphs, font lookup, the fallback face
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  # images, windows and input, the embedded database
  libpng-dev libsdl2-dev libsqlite3-dev
  # the server store's client library, and a server for its tests (scripts/with-postgres.sh)
  libpq-dev postgresql
  # a display server for the SDL2 smoke test
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and no sudo" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
