#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows zip and installer that scripts/package-windows.sh made:
#   tests/windows/check-packages.sh [BUILD_DIR]      (default: build-windows)
# The zip must hold exactly the four files, the programs byte for byte as built. In a throwaway
# wine prefix, the installer run silently must put the same files into the user's programs
# folder, a Start-menu shortcut to the window and the uninstall entry, with no administrator
# rights asked; the installed ormiza-calc.exe must give the package's version; and the
# uninstaller, run silently, must take all of it away again. Needs a display (it runs itself
# under xvfb-run when there is none).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build-windows}" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$build"
fi

fail() { echo "check-packages: FAIL: $*" >&2; exit 1; }
ok() { echo "check-packages: ok: $*"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"
zip_file=$build/ormiza-$version-windows-x64.zip
setup=$build/ormiza-$version-windows-x64-setup.exe
[ -f "$zip_file" ] || fail "$zip_file is missing (scripts/package-windows.sh makes it)"
[ -f "$setup" ] || fail "$setup is missing (scripts/package-windows.sh makes it)"

# The zip.
unzip -l "$zip_file"
expected="ormiza-$version/
ormiza-$version/LICENSE.txt
ormiza-$version/README.txt
ormiza-$version/ormiza-calc.exe
ormiza-$version/ormiza.exe"
[ "$(unzip -Z1 "$zip_file" | LC_ALL=C sort)" = "$expected" ] ||
    fail "the zip should hold exactly: $(tr '\n' ' ' <<<"$expected")"
unzip -tq "$zip_file" >/dev/null || fail "the zip is damaged"
for f in app/ormiza.exe cli/ormiza-calc.exe; do
    unzip -p "$zip_file" "ormiza-$version/${f#*/}" | cmp -s - "$build/$f" ||
        fail "${f#*/} in the zip differs from $build/$f"
done
ok "zip holds the four files in ormiza-$version/, the programs as built"

# The installer, in a prefix of its own that nothing else touches.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
WINEPREFIX=$(mktemp -d /tmp/ormiza-wine-pkg.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
winvar() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
local_app_data=$(winvar LOCALAPPDATA)
case $local_app_data in '' | %*) fail "wine did not start in $WINEPREFIX" ;; esac
inst_win="$local_app_data\\Programs\\Ormiza"
inst=$(winepath -u "$inst_win")
lnk="$(winepath -u "$(winvar APPDATA)")/Microsoft/Windows/Start Menu/Programs/Ormiza.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormiza'

wine "$setup" /S || fail "the installer exited with status $?"
for f in ormiza.exe ormiza-calc.exe LICENSE.txt README.txt; do
    unzip -p "$zip_file" "ormiza-$version/$f" | cmp -s - "$inst/$f" ||
        fail "$inst/$f is missing or differs from the zip's"
done
[ -f "$inst/uninstall.exe" ] || fail "no uninstaller in $inst"
ok "installed into $inst_win: the zip's four files and uninstall.exe"

[ -f "$lnk" ] || fail "no Start-menu shortcut $lnk"
tr -d '\0' <"$lnk" | grep -qaiF "$inst_win\\ormiza.exe" || fail "the shortcut does not lead to $inst_win\\ormiza.exe"
ok "Start-menu shortcut Ormiza.lnk leads to ormiza.exe"

entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry $key"
for value in DisplayName DisplayIcon UninstallString QuietUninstallString InstallLocation \
    Publisher NoModify NoRepair EstimatedSize; do
    grep -q "^ *$value " <<<"$entry" || fail "the uninstall entry lacks $value"
done
grep -qE "^ *DisplayVersion +REG_SZ +$version\$" <<<"$entry" ||
    fail "the uninstall entry's DisplayVersion is not $version"
ok "uninstall entry $key, DisplayVersion $version"

calc_version=$(wine "$inst_win\\ormiza-calc.exe" --version 2>/dev/null | tr -d '\r')
[ "$calc_version" = "ormiza-calc $version" ] ||
    fail "the installed ormiza-calc.exe --version says '$calc_version', the package is $version"
ok "installed ormiza-calc.exe runs and says version $version"

# The uninstaller copies itself elsewhere and returns at once, so that it can delete itself; the
# check waits until every program in the prefix has ended, which is that copy's end.
wine "$inst_win\\uninstall.exe" /S || fail "the uninstaller exited with status $?"
timeout 120 wineserver -w || fail "the uninstaller did not end within 120 s"
[ ! -e "$inst" ] || fail "$inst is still there after uninstalling: $(ls -A "$inst")"
[ ! -e "$lnk" ] || fail "the Start-menu shortcut is still there after uninstalling"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
ok "uninstalled: folder, shortcut and uninstall entry are gone"
