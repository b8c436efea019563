#!/usr/bin/env bash
# Installs a build tree the way a user's system receives it, checks every
# installed file, builds the Debian package from the same tree, and starts
# the installed programs on a virtual X display.
# Usage: install_test.sh <build dir> <smoke test script>
set -euo pipefail

if [ "$#" -ne 2 ]; then
  echo "usage: $0 <build dir> <smoke test script>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
smoke=$2

for tool in cmake cpack desktop-file-validate groff xmllint readelf dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "install test: $tool is not installed" >&2; exit 1; }
done

declare -A titles=(
  [duosway]="２質点系振動解析プログラム(加速度法)"
  [monosway]="１質点系振動解析(線形加速度法)"
)
expected="/usr/bin/duosway
/usr/bin/monosway
/usr/lib/sway/libsway_video.so
/usr/share/applications/duosway.desktop
/usr/share/applications/monosway.desktop
/usr/share/doc/duosway-monosway/changelog.gz
/usr/share/doc/duosway-monosway/copyright
/usr/share/icons/hicolor/scalable/apps/duosway.svg
/usr/share/icons/hicolor/scalable/apps/monosway.svg
/usr/share/man/ja/man1/duosway.1.gz
/usr/share/man/ja/man1/monosway.1.gz
/usr/share/man/man1/duosway.1.gz
/usr/share/man/man1/monosway.1.gz
/usr/share/sway/translations/dialogs_en.qm
/usr/share/sway/translations/windows_en.qm"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

failures=0
fail() {
  echo "install test: $*" >&2
  failures=$((failures + 1))
}
# Files only: directories follow from them.
same_files() {
  diff -u --label expected --label "$1" <(printf '%s\n' "$expected") <(printf '%s\n' "$2") >&2 ||
    fail "the $1 differ from the expected list"
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "install test: cmake --install failed" >&2
  exit 1
fi
same_files "installed files" "$(cd "$root" && find . ! -type d | sed 's/^\.//' | LC_ALL=C sort)"

# No file name and no time stamp in a gzip header: the same text gives the same bytes.
while IFS= read -r compressed; do
  [ "$(od -An -tu1 -j3 -N5 "$compressed" | tr -s ' ')" = " 0 0 0 0 0" ] || fail "${compressed#"$root"} is not reproducible"
done < <(find "$root" -name '*.gz')

for program in duosway monosway; do
  desktop=$root/usr/share/applications/$program.desktop
  if [ -f "$desktop" ]; then
    # Hints are advice on menus; errors and warnings are faults.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "$program.desktop is not valid"
    if grep -E '(error|warning):' <<<"$report" >&2; then fail "$program.desktop has warnings"; fi
    grep -qx "Exec=$program" "$desktop" || fail "$program.desktop does not start $program"
    grep -qx "Icon=$program" "$desktop" || fail "$program.desktop does not show the $program icon"
    # Name and Comment in English, each with its Japanese beside it.
    for key in Name GenericName Comment; do
      LC_ALL=C grep -q "^$key=[ -~]*\$" "$desktop" || fail "$program.desktop has no English $key"
      LC_ALL=C grep -q "^$key\[ja\]=.*[^ -~]" "$desktop" || fail "$program.desktop has no Japanese $key[ja]"
    done
  fi

  for page in "$root/usr/share/man/man1/$program.1.gz" "$root/usr/share/man/ja/man1/$program.1.gz"; do
    [ -f "$page" ] || continue
    name=${page#"$root/usr/share/man/"}
    warnings=$(gzip -dc "$page" | groff -k -Tutf8 -man -ww -z 2>&1) || fail "$name does not format"
    [ -z "$warnings" ] || fail "$name formats with warnings: $warnings"
  done
  # The English page's NAME line is English, the Japanese page's is Japanese.
  english_name=$(gzip -dc "$root/usr/share/man/man1/$program.1.gz" | sed -n '/^\.SH NAME/{n;p;q}')
  japanese_name=$(gzip -dc "$root/usr/share/man/ja/man1/$program.1.gz" | sed -n '/^\.SH 名前/{n;p;q}')
  LC_ALL=C grep -q '^[ -~]*$' <<<"$english_name" || fail "man1/$program.1 has no English NAME line: $english_name"
  LC_ALL=C grep -q '[^ -~]' <<<"$japanese_name" || fail "ja/man1/$program.1 has no Japanese NAME line: $japanese_name"

  icon=$root/usr/share/icons/hicolor/scalable/apps/$program.svg
  if [ -f "$icon" ]; then
    xmllint --noout "$icon" || fail "$program.svg is not well-formed"
  fi

  executable=$root/usr/bin/$program
  if [ -f "$executable" ]; then
    # Every library the programs use lies in the system's own directories.
    if readelf -d "$executable" | grep -E 'R(UN)?PATH' >&2; then fail "$program carries a run path"; fi
  fi
done

if cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
  debs=("$scratch"/package/*.deb)
  if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made ${#debs[@]} packages instead of one"
  else
    deb=${debs[0]}
    package=$(dpkg-deb -f "$deb" Package)
    version=$(dpkg-deb -f "$deb" Version)
    architecture=$(dpkg-deb -f "$deb" Architecture)
    [ "$package" = duosway-monosway ] || fail "the package is named $package"
    [ "$architecture" = "$(dpkg --print-architecture)" ] || fail "the package is built for $architecture"
    [ "${deb##*/}" = "${package}_${version}_${architecture}.deb" ] || fail "the package file is named ${deb##*/}"
    same_files "packaged files" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's/^\.//' | LC_ALL=C sort)"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic; do
      grep -Eq "(^|[ ,|])$needed([ ,(|]|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
    done
  fi
else
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
fi

# The installed programs write a video through the installed module, not the build's.
video=$scratch/video
loaded=$(LD_DEBUG=files "$root/usr/bin/duosway" --export "$video" --formats mp4 2>&1 >/dev/null |
  grep 'libsway_video\.so .*generating link map' | grep -o 'file=[^ ]*' | head -n 1) || true
[ "$loaded" = "file=$root/usr/lib/sway/libsway_video.so" ] || fail "installed duosway loaded its video module as '${loaded#file=}'"
[ -s "$video/duosway.mp4" ] || fail "installed duosway wrote no video"

# The installed programs, not the build tree's, must start and end.
for program in duosway monosway; do
  "$smoke" "$root/usr/bin/$program" "${titles[$program]}" || fail "installed $program did not open and close"
done

[ "$failures" -eq 0 ] || { echo "install test: $failures failure(s)" >&2; exit 1; }
echo "install test: passed"
