#!/usr/bin/env bash
# Checks the desktop files with Debian's validators, then installs the build
# into a fresh temporary prefix and checks that every file lands where the
# desktop looks for it and that the installed program's libraries resolve.
# Usage: check-install.sh <source folder> <build folder>
# Exits 77 (skipped) when a validator is missing.
set -euo pipefail
src=$1
build=$2
id=io.github.corvane.Corvane
sizes=(16 22 24 32 48 64 128 256)

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh installs desktop-file-utils and appstream)"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" || {
    cat "$tmp/install.log"
    fail "cmake --install failed"
    exit 1
}

share=$tmp/usr/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
expected=(
    "$tmp/usr/bin/corvane"
    "$desktop"
    "$metainfo"
    "$share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${sizes[@]}"; do
    expected+=("$share/icons/hicolor/${size}x$size/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -f "$f" ] || fail "not installed: ${f#"$tmp"}"
done
[ -x "$tmp/usr/bin/corvane" ] || fail "bin/corvane is not executable"

# Nothing else: tests, benchmarks and static libraries stay in the build.
extra=$(cd "$tmp" && find usr -type f | sort | comm -23 - <(printf '%s\n' "${expected[@]#"$tmp/"}" | sort))
[ -z "$extra" ] || fail "unexpected files installed: $extra"

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $id.metainfo.xml"

# The launcher starts the program by its bare name, with no arguments, and
# names the icon the theme holds.
grep -qx 'Exec=corvane' "$desktop" || fail "Exec is not the bare program name"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

# Each PNG holds the size of its folder (width and height from the IHDR chunk).
for size in "${sizes[@]}"; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || continue
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$size x $size icon is $w x $h"
done

# The installed program finds its libraries without the build folder.
if [ -f "$tmp/usr/bin/corvane" ]; then
    missing=$(ldd "$tmp/usr/bin/corvane" | grep 'not found' || true)
    [ -z "$missing" ] || fail "unresolved libraries: $missing"
    if readelf -d "$tmp/usr/bin/corvane" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "the installed program still points into the build folder"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed into a clean prefix: ${#expected[@]} files in place, validators pass, libraries resolve"
