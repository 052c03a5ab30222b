#!/usr/bin/env bash
# Installs the build into a scratch root under an unusual prefix and checks
# the result: exactly the expected files, icons of their stated sizes, a
# desktop entry and metainfo that name what was installed, and programs that
# run from there.
#   install_tree.sh BUILD_DIR INSTALLED_FILES VERSION
set -euo pipefail
build=$1 expected_list=$2 version=$3

scratch=$(mktemp -d) # the install's root
work=$(mktemp -d)    # lists and logs
trap 'rm -rf "$scratch" "$work"' EXIT
prefix=/opt/mitoka-test
root=$scratch$prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

# Exactly the expected files, nothing outside the prefix.
grep -v '^#' "$expected_list" | sort >"$work/expected"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "installed files differ from $expected_list (- expected, + installed)"
outside=$(find "$scratch" -not -type d -not -path "$root/*")
[ -z "$outside" ] || fail "files outside the prefix: $outside"

# Each icon is a PNG of the size its directory names.
for png in "$root"/share/icons/hicolor/*/apps/*.png; do
    [ -e "$png" ] || continue
    dir=$(basename "$(dirname "$(dirname "$png")")")
    read -r -a header <<<"$(od -An -v -tu1 -N24 "$png" | tr "\n" " ")"
    signature="${header[*]:0:8}"
    width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
    height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
    [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$png is not a PNG"
    [ "${width}x${height}" = "$dir" ] || fail "$png is ${width}x${height}, not $dir"
done

# The desktop entry starts an installed program and names the installed icon;
# the metainfo names the desktop entry, and its id is the icon's name.
desktop=$(ls "$root"/share/applications/*.desktop)
id=$(basename "$desktop" .desktop)
key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
exec_program=$(key Exec | cut -d' ' -f1)
[ -x "$root/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
[ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon) is not the desktop entry's id $id"
[ "$(key StartupWMClass)" = "$exec_program" ] || fail "StartupWMClass=$(key StartupWMClass) does not name the program's window (instance $exec_program)"
metainfo=$root/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"
for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo"); do
    [ -x "$root/bin/$binary" ] || fail "metainfo provides $binary, which is not installed"
done

if command -v appstreamcli >/dev/null; then
    # Metainfo, desktop entry and icons as a desktop's software centre reads them.
    appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
        { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }
fi

# The installed programs run.
calc=$root/bin/mitoka-calc
[ "$("$calc" --version)" = "mitoka-calc $version" ] || fail "mitoka-calc --version: $("$calc" --version)"
output=$(printf '1500\n' | "$calc" --json) || fail "mitoka-calc exited with $?"
grep -q '"total":1500' <<<"$output" || fail "mitoka-calc did not total 1500: $output"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/bin/mitoka" >"$work/mitoka.log" 2>&1 || status=$?
[ $status -eq 124 ] || { cat "$work/mitoka.log"; fail "mitoka ended by itself (status $status) instead of running"; }

[ $failures -eq 0 ] && echo "installed under $prefix: $(wc -l <"$work/installed") files, all as expected"
exit $((failures > 0))
