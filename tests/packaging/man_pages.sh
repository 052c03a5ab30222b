#!/usr/bin/env bash
# The manual pages render without a groff warning, and the page of
# mitoka-calc documents every option that its --help lists.
#   man_pages.sh MITOKA_CALC PAGE...
set -uo pipefail
calc=$1
shift
command -v groff >/dev/null || { echo "groff missing"; exit 77; }
failures=0

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "FAIL: $page: $warnings"; failures=$((failures + 1)); }
done

calc_page=
for page in "$@"; do
    [ "$(basename "$page")" = mitoka-calc.1 ] && calc_page=$page
done
help=$("$calc" --help) || { echo "FAIL: mitoka-calc --help"; exit 1; }
# The option column: lines that start with an option, up to the gap before
# the description.
options=$(grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' |
    grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: no options found in: $help"; exit 1; }
for option in $options; do
    # In troff source every "-" of an option is written "\-".
    if ! grep -qF -- "${option//-/\\-}" "$calc_page"; then
        echo "FAIL: $option is in mitoka-calc --help but not in $calc_page"
        failures=$((failures + 1))
    fi
done
echo "checked $# pages and $(wc -w <<<"$options") options"
exit $((failures > 0))
