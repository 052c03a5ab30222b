#!/usr/bin/env bash
# The manual pages render without a groff warning (and without a message
# from man as lintian runs it, and with a whatis entry, where man-db is
# installed), every page of mitoka-calc documents every option that its
# --help lists, and each Japanese page (a page in a folder ja/) keeps in step
# with its English page: the same sections, the same options in its
# synopsis and option list, the same exit statuses and the same examples.
#   man_pages.sh MITOKA_CALC PAGE...
set -uo pipefail
calc=$1
shift
command -v groff >/dev/null || { echo "groff missing"; exit 77; }
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for page in "$@"; do
    [ -f "$page" ] || { fail "$page does not exist"; continue; }
    iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || fail "$page is not valid UTF-8"
    warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
    if command -v man >/dev/null; then
        # As lintian renders a page; any message is a finding.
        messages=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$messages" ] || fail "man on $page: $messages"
    fi
    if command -v lexgrog >/dev/null; then
        # The whatis entry that apropos and man -k find: "name - summary".
        name=$(basename "$page" .1)
        entry=$(LC_ALL=C.UTF-8 lexgrog "$page" 2>&1)
        [[ "$entry" == *": \"$name - "?* ]] || fail "whatis entry of $page: $entry"
    fi
done

help=$("$calc" --help) || { echo "FAIL: mitoka-calc --help"; exit 1; }
# The option column: lines that start with an option, up to the gap before
# the description.
options=$(grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' |
    grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: no options found in: $help"; exit 1; }
calc_pages=0
for page in "$@"; do
    [ "$(basename "$page")" = mitoka-calc.1 ] || continue
    calc_pages=$((calc_pages + 1))
    for option in $options; do
        # In troff source every "-" of an option is written "\-".
        grep -qF -- "${option//-/\\-}" "$page" ||
            fail "$option is in mitoka-calc --help but not in $page"
    done
done
[ $calc_pages -gt 0 ] || fail "no page mitoka-calc.1 among: $*"

# The lines of the section whose heading (the English one or its Japanese
# translation) is $2, without the heading.
section() {
    awk -v want="$2" '
        /^\.SH/ { heading = $0; sub(/^\.SH +/, "", heading); gsub(/"/, "", heading)
                  inside = (heading == want); next }
        inside' "$1"
}
# The Japanese headings of the English ones.
declare -A japanese=(
    [NAME]=名前 [SYNOPSIS]=書式 [DESCRIPTION]=説明 [OPTIONS]=オプション
    ["EXIT STATUS"]=終了ステータス [EXAMPLES]=例 ["SEE ALSO"]=関連項目
)
headings() { sed -nE 's/^\.SH +//p' "$1" | tr -d '"'; }
# Options as written in troff ("\-\-with\-2000"), as typed ("--with-2000").
page_options() { grep -oE -- '\\-(\\-)?[a-z][a-z0-9]*(\\-[a-z0-9]+)*' | sed 's/\\-/-/g'; }
# The tag lines of a list of .TP items: the line after each .TP.
tags() { awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }'; }

for page in "$@"; do
    [ "$(basename "$(dirname "$page")")" = ja ] || continue
    english=$(dirname "$(dirname "$page")")/$(basename "$page")
    [ -f "$english" ] || { fail "$page has no English page $english"; continue; }
    what="$page against $english"

    [ "$(sed -n 's/^\.TH \([^ ]* [^ ]*\).*/\1/p' "$page")" = "$(sed -n 's/^\.TH \([^ ]* [^ ]*\).*/\1/p' "$english")" ] ||
        fail "$what: the .TH names differ"
    expected=$(headings "$english" | while read -r heading; do
        echo "${japanese[$heading]:-untranslated heading $heading}"
    done)
    [ "$(headings "$page")" = "$expected" ] ||
        fail "$what: sections $(headings "$page" | paste -sd,), not $(paste -sd, <<<"$expected")"
    # Written in Japanese, not a copy: the description holds kana.
    section "$page" 説明 | grep -qE '(の|は|を|に|が|で|す)' || fail "$page: the description is not in Japanese"

    a=$(section "$english" SYNOPSIS | page_options)
    b=$(section "$page" 書式 | page_options)
    [ "$a" = "$b" ] || fail "$what: the synopsis has $(paste -sd' ' <<<"$b"), not $(paste -sd' ' <<<"$a")"
    a=$(section "$english" OPTIONS | tags | page_options)
    b=$(section "$page" オプション | tags | page_options)
    [ "$a" = "$b" ] || fail "$what: the options listed are $(paste -sd' ' <<<"$b"), not $(paste -sd' ' <<<"$a")"
    a=$(section "$english" "EXIT STATUS" | tags)
    b=$(section "$page" 終了ステータス | tags)
    [ "$a" = "$b" ] || fail "$what: the exit statuses are $(paste -sd' ' <<<"$b"), not $(paste -sd' ' <<<"$a")"
    a=$(section "$english" EXAMPLES | sed -n '/^\.nf/,/^\.fi/p')
    b=$(section "$page" 例 | sed -n '/^\.nf/,/^\.fi/p')
    [ "$a" = "$b" ] || fail "$what: the examples differ: $(diff <(echo "$a") <(echo "$b"))"
    see_a=$(section "$english" "SEE ALSO")
    see_b=$(section "$page" 関連項目)
    [ "$see_a" = "$see_b" ] || fail "$what: SEE ALSO differs"
done

echo "checked $# pages and $(wc -w <<<"$options") options"
exit $((failures > 0))
