#!/usr/bin/env bash
# The file types and the desktop entry as a desktop sees them: a scratch MIME database and
# application folder holding only the base types and ours, asked through xdg-mime.
# Usage: file_types.sh SOURCE_DIR
set -euo pipefail
src=$1
for tool in xdg-mime mimetype update-mime-database update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
share=$scratch/share
mkdir -p "$share/mime/packages" "$share/applications" "$scratch/home" "$scratch/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$src/dist/platorix.xml" "$share/mime/packages/"
cp "$src/dist/platorix.desktop" "$share/applications/"
# A bare session: no desktop environment, only the scratch folders.
run() {
  env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
    XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_DIRS="$share" "$@"
}
run update-mime-database "$share/mime"
run update-desktop-database "$share/applications"

# Named files go by their extension, unnamed ones by the header the readers accept: the
# version 0..4 followed by 33 AA FF.
f=$scratch/files
cp "$src/examples/example.lay" "$f/example.lay"
cp "$src/fuzz/corpus/fuzz_macro/v4.lmk" "$f/part.lmk"
cp "$src/fuzz/corpus/fuzz_macro/v3.lmk" "$f/PART3.LMK"
cp "$src/fuzz/corpus/fuzz_layout/v1.lay" "$f/OLD.LAY"
for v in 0 1 2 3; do cp "$src/fuzz/corpus/fuzz_layout/v$v.lay" "$f/board$v"; done
cp "$src/examples/example.lay" "$f/board4"
# Version 5 and a wrong second byte are no layouts.
{ printf '\005'; tail -c +2 "$src/examples/example.lay"; } >"$f/version5"
{ printf '\004\063\252\376'; tail -c +5 "$src/examples/example.lay"; } >"$f/badmagic"

layout=application/x-platorix-layout
macro=application/x-platorix-macro
cases=(
  "example.lay $layout" "OLD.LAY $layout" "part.lmk $macro" "PART3.LMK $macro"
  "board0 $layout" "board1 $layout" "board2 $layout" "board3 $layout" "board4 $layout"
  "version5 application/octet-stream" "badmagic application/octet-stream"
)
fail=0
for c in "${cases[@]}"; do
  read -r name want <<<"$c"
  got=$(run xdg-mime query filetype "$f/$name")
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: $got, expected $want"
    fail=1
  fi
done
# Both types open in the editor.
for type in $layout $macro; do
  got=$(run xdg-mime query default "$type")
  if [ "$got" != platorix.desktop ]; then
    echo "FAIL default application of $type: '$got', expected platorix.desktop"
    fail=1
  fi
done
exit $fail
