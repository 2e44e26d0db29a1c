#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the example board.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
if [ -x build/src/platorix ]; then
  if [ $# -gt 0 ]; then
    exec build/src/platorix "$@"
  fi
  exec build/src/platorix "$PWD/examples/example.lay"
fi
exec build/src/platorix-cli --help
