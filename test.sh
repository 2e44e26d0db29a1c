#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
# gerbv reads the Gerber output back, unzip the fabrication package, emf2svg the metafiles,
# pdftoppm the printed PDF pages; the rest checks the desktop files and the Debian package.
tools/deps.sh gerbv unzip emf2svg poppler-utils desktop-file-utils appstream shared-mime-info \
  xdg-utils libfile-mimeinfo-perl dpkg-dev file
tools/build.sh
# gerber-parser (npm) is a second independent reader of the fabrication package; without npm or
# its registry that test skips and says why.
if command -v npm >/dev/null 2>&1 && [ ! -f build/npm/node_modules/gerber-parser/package.json ]; then
  timeout 180 npm install --prefix build/npm gerber-parser@4 --no-audit --no-fund --silent || true
fi
export QT_QPA_PLATFORM=offscreen
PLATORIX_CONFIG_DIR=$(mktemp -d)
export PLATORIX_CONFIG_DIR
trap 'rm -rf "$PLATORIX_CONFIG_DIR"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
