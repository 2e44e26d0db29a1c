#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
# gerbv reads the Gerber output back and pdftoppm the printed PDF pages; the rest checks the
# desktop files and the Debian package.
tools/deps.sh gerbv poppler-utils desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl \
  dpkg-dev file
tools/build.sh
export QT_QPA_PLATFORM=offscreen
PLATORIX_CONFIG_DIR=$(mktemp -d)
export PLATORIX_CONFIG_DIR
trap 'rm -rf "$PLATORIX_CONFIG_DIR"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
