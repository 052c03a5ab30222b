#!/usr/bin/env bash
# Packs the Windows zip as its target does (cmake/windows_zip.cmake, from
# the cross build's programs) into a scratch folder and checks it: exactly
# the programs, the README, the licence and the Japanese guide in a folder
# named like the zip; the guide as Notepad opens it, with the guide's text
# and a file name marked as UTF-8, so that Windows shows it in Japanese.
#   windows_zip.sh CMAKE WINDOWS_BUILD SOURCE VERSION
set -uo pipefail
cmake=$1 build=$2 source=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/notepad_text.sh"

guide=$source/docs/ja/使い方.md
guide_name=はじめにお読みください.txt
for program in src/windows/mitoka.exe src/cli/mitoka-calc.exe; do
    [ -f "$build/$program" ] || { echo "FAIL: $build/$program is not built"; exit 1; }
done

source "$here/checks.sh"

folder=mitoka-$version-windows-x64
zip=$work/$folder.zip
"$cmake" -DBUILD="$build" -DSOURCE="$source" -DZIP="$zip" -P "$source/cmake/windows_zip.cmake" >"$work/log" 2>&1 ||
    { cat "$work/log"; echo "FAIL: packing the zip"; exit 1; }

# The archive library names the entries in the locale's encoding.
export LC_ALL=C.UTF-8
"$cmake" -E tar tf "$zip" | sort >"$work/entries" || fail "cmake -E tar tf $zip"
printf '%s\n' "$folder/" "$folder/LICENSE" "$folder/README.md" "$folder/mitoka-calc.exe" "$folder/mitoka.exe" \
    "$folder/$guide_name" | sort >"$work/expected"
diff -u "$work/expected" "$work/entries" || fail "the zip's entries differ (- expected, + in the zip)"

mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "$zip") || fail "cmake -E tar xf $zip"
unpacked=$work/unpacked/$folder
if [ -f "$unpacked/$guide_name" ]; then
    check_notepad_text "$unpacked/$guide_name" "$guide"
else
    fail "no $guide_name in the zip"
fi
cmp -s "$unpacked/README.md" "$source/README.md" || fail "README.md in the zip is not the README"
cmp -s "$unpacked/mitoka.exe" "$build/src/windows/mitoka.exe" || fail "mitoka.exe in the zip is not the one built"

check_utf8_names "$zip" "$folder/$guide_name"

[ $failures -eq 0 ] && echo "$(wc -l <"$work/entries") entries, the guide as Notepad opens it, UTF-8 names marked"
exit $((failures > 0))
