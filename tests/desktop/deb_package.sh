#!/usr/bin/env bash
# The Debian package: packed from the build tree with CPack, unpacked into a scratch root, and
# the programs run from there. Checks the files a desktop needs, the declared dependencies, and
# that the installed programs keep their settings in the home folder and use the program's own
# folder only for portable use.
# Usage: deb_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file readelf ldd; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
debs=("$scratch"/pkg/*.deb)
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"
fail=0
err() {
  echo "FAIL $*"
  fail=1
}

for f in usr/bin/platorix usr/bin/platorix-cli usr/share/applications/platorix.desktop \
  usr/share/mime/packages/platorix.xml usr/share/metainfo/org.platorix.Platorix.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/platorix.svg usr/share/platorix/examples/example.lay \
  usr/share/doc/platorix/README.md; do
  [ -f "$root/$f" ] || err "missing /$f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/platorix.png
  if [ ! -f "$png" ]; then
    err "missing icon ${size}x$size"
  elif [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" != "$(printf '%08x%08x' "$size" "$size")" ]; then
    err "icon ${size}x$size has another size"
  fi
done

# Every library the programs link comes from a package the package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
depnames=" $(sed -E 's/ *\([^)]*\)//g; s/,/ /g' <<<"$depends") "
for exe in "$root"/usr/bin/*; do
  for lib in $(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$exe" | awk -v l="$lib" '$1 == l { print $3 }')
    [ -n "$path" ] || { err "$lib of $(basename "$exe") not found"; continue; }
    pkg=""
    for p in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
      pkg=$(dpkg -S "$p" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$pkg" ] && break
    done
    if [ -z "$pkg" ]; then
      err "no package holds $path"
    elif [[ "$depnames" != *" $pkg "* ]]; then
      err "$(basename "$exe") needs $lib from $pkg, not in Depends: $depends"
    fi
  done
done

# No path of the build machine is built into the programs.
for exe in "$root"/usr/bin/*; do
  for dir in "$build" "$src"; do
    if grep -q -F "$dir" "$exe"; then err "$(basename "$exe") contains $dir"; fi
  done
done

cli=$root/usr/bin/platorix-cli
home=$scratch/home
mkdir -p "$home"
run_cli() { env -u PLATORIX_CONFIG_DIR HOME="$home" LC_ALL=C.UTF-8 "$cli" "$@"; }
out=$(run_cli --help) || err "platorix-cli --help exits with $?"
grep -qE "^(Usage|Aufruf): platorix-cli" <<<"$out" || err "platorix-cli --help: $out"
run_cli info "$root/usr/share/platorix/examples/example.lay" >/dev/null ||
  err "the installed program cannot read the installed example"

# Where the settings are read from, seen through the language the editor chose ("SPRACHE.INI":
# 0 German, 1 English): a file beside the program counts only with "PLATRX40.INI" next to it.
language() { printf '[Sprache]\nSprache=%s\n' "$2" >"$1/SPRACHE.INI"; }
answer() {
  if run_cli info "$root/usr/share/platorix/examples/example.lay" | grep -q "^Layout file"; then
    echo en
  else
    echo de
  fi
}
bin=$root/usr/bin
[ "$(answer)" = de ] || err "without settings the language is not German"
mkdir -p "$home/.config/Platorix"
language "$home/.config/Platorix" 1
language "$bin" 0
[ "$(answer)" = en ] || err "the settings in ~/.config/Platorix are not used"
touch "$bin/PLATRX40.INI"
[ "$(answer)" = de ] || err "PLATRX40.INI beside the program does not make it portable"
rm "$bin/SPRACHE.INI" "$bin/PLATRX40.INI"
extra=$(ls "$bin" | grep -v -x -e platorix -e platorix-cli || true)
[ -z "$extra" ] || err "files appeared beside the program: $extra"
exit $fail
