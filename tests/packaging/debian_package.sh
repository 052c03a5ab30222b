#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control fields and its
# contents: the expected files under /usr, owned by root, with the modes
# Debian wants; then lintian, where an error or a warning fails.
#   debian_package.sh BUILD_DIR INSTALLED_FILES VERSION
set -uo pipefail
build=$1 expected_list=$2 version=$3
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v $tool >/dev/null || { echo "$tool missing (dpkg-dev, lintian)"; exit 77; }
done

source "$(dirname "$0")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: not one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }

# Control fields.
[ "$(field Package)" = mitoka ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), not $version-1"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'name <address>': $(field Maintainer)"
[ -n "$(field Section)" ] || fail "no Section"
[ "$(field Description | wc -l)" -gt 2 ] || fail "no long Description: $(field Description)"
# Depends: the Qt libraries and the C++ run time that the programs link,
# and what Qt loads at run time: the window-system plugins, the font and
# Qt's Japanese texts.
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ +//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic \
    qt6-translations-l10n; do
    # Debian 13 names the libraries built with 64-bit time with a "t64" suffix.
    grep -qxF -e "$package" -e "${package}t64" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

# Contents: exactly the expected files, root's, 0755 programs and
# directories, 0644 everything else.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c"
grep -v '^#' "$expected_list" | sed 's|^|usr/|' | sort >"$work/expected"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/files"
diff -u "$work/expected" "$work/files" || fail "package files differ from $expected_list (- expected, + packaged)"
while read -r mode owner _ _ _ path _; do
    case $mode:$path in
        d*) want=drwxr-xr-x ;;
        *:./usr/bin/*) want=-rwxr-xr-x ;;
        *) want=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
    [ "$owner" = root/root ] || fail "$path is owned by $owner, not root/root"
done <"$work/contents"

# lintian: the copyright and change log, the metadata, the binaries. Its
# notes about running as root are not findings.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"

[ $failures -eq 0 ] && echo "control fields, $(wc -l <"$work/files") files and lintian as expected"
exit $((failures > 0))
