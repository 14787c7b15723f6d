#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes what a Windows user downloads from the programs scripts/build-windows.sh built:
#   scripts/package-windows.sh [BUILD_DIR]      (default: build-windows)
# writes into BUILD_DIR
#   ormiza-<version>-windows-x64.zip        a folder ormiza-<version>/ with the two programs,
#                                           LICENSE.txt and README.txt
#   ormiza-<version>-windows-x64-setup.exe  the per-user installer (packaging/windows/ormiza.nsi)
# The version is the CMake project version the build was configured with.
#
# README.txt and LICENSE.txt are kept in the repository with Unix line ends and converted here to
# CRLF, so that the repository's text stays plain for git and diff while Notepad on any Windows 10
# shows the lines; the README also gets a UTF-8 byte order mark, without which Notepad before
# Windows 10 1903 reads its Russian as the ANSI code page.
#
# Both files are reproducible: the files in the zip carry one fixed time (SOURCE_DATE_EPOCH if
# set, else the last commit's time), go in sorted order without extra attributes, and the
# installer stores no file times at all, so the same programs give the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build-windows}" && pwd)

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing package-windows nsis zip

for f in app/ormiza.exe cli/ormiza-calc.exe CMakeCache.txt; do
    [ -f "$build/$f" ] || { echo "package-windows: $build/$f is missing; run scripts/build-windows.sh" >&2; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package-windows: no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt" >&2; exit 1; }

base=ormiza-$version
zip_file=$build/$base-windows-x64.zip
setup_file=$build/$base-windows-x64-setup.exe
stage=$build/package-windows
rm -rf "$stage"
mkdir -p "$stage/$base"
trap 'rm -rf "$stage"' EXIT

cp "$build/app/ormiza.exe" "$build/cli/ormiza-calc.exe" "$stage/$base/"
sed 's/$/\r/' "$root/LICENSE" >"$stage/$base/LICENSE.txt"
# The licence line at the top of the repository's copy is for the repository, not for the reader.
{ printf '\xEF\xBB\xBF'; sed -e '1{/^SPDX-License-Identifier:/d}' -e '2{/^$/d}' -e 's/$/\r/' \
    "$root/packaging/windows/README.txt"; } >"$stage/$base/README.txt"

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
chmod 755 "$stage/$base" "$stage/$base"/*.exe
chmod 644 "$stage/$base"/*.txt
touch -d "@$epoch" "$stage/$base" "$stage/$base"/*
rm -f "$zip_file"
# zip writes local time: in UTC the same epoch gives the same bytes on every machine.
(cd "$stage" && find "$base" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip_file" -@)

rm -f "$setup_file"
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DSOURCE_DIR="$stage/$base" -DOUTFILE="$setup_file" \
    -DICON="$root/ui/resources/ormiza.ico" "$root/packaging/windows/ormiza.nsi"

ls -l "$zip_file" "$setup_file"
