#!/usr/bin/env bash
# Builds the Debian package from a configured build directory and checks it as Debian would:
# its declared dependencies, its contents and lintian, which must report no error or warning, and
# none of the informational tags of a binary built without Debian's hardening or left unstripped.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(echo "$out"/lumorka_*.deb)
[[ -f $deb ]] || { echo "no package was made" >&2; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || { echo "missing dependency: $needed" >&2; exit 1; }
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/lumorka ./usr/share/applications/org.lumorka.Lumorka.desktop \
            ./usr/share/metainfo/org.lumorka.Lumorka.metainfo.xml \
            ./usr/share/icons/hicolor/16x16/apps/org.lumorka.Lumorka.png \
            ./usr/share/icons/hicolor/256x256/apps/org.lumorka.Lumorka.png \
            ./usr/share/man/man1/lumorka.1.gz ./usr/share/doc/lumorka/copyright; do
  grep -qxF "$file" <<<"$contents" || { echo "not in the package: $file" >&2; exit 1; }
done

report=$(lintian --fail-on error,warning --display-info "$deb") || { echo "$report"; exit 1; }
echo "$report"
if grep -E 'hardening-|binary-has-unneeded-section|unstripped-binary' <<<"$report"; then
  echo "the program is not built or stripped as Debian builds its own" >&2
  exit 1
fi
echo "lintian: clean"
