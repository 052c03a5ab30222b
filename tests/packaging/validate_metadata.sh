#!/usr/bin/env bash
# Validates a desktop entry or an AppStream metainfo file; errors and
# warnings fail, hints and notes do not.
#   validate_metadata.sh desktop|metainfo FILE
set -uo pipefail
kind=$1 file=$2

case $kind in
    desktop)
        command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing"; exit 77; }
        report=$(desktop-file-validate "$file" 2>&1)
        status=$?
        echo "$report"
        [ $status -eq 0 ] && ! grep -qE '^[^:]*: (error|warning):' <<<"$report"
        ;;
    metainfo)
        command -v appstreamcli >/dev/null || { echo "appstreamcli missing"; exit 77; }
        appstreamcli validate --no-net --pedantic "$file"
        ;;
    *)
        echo "usage: validate_metadata.sh desktop|metainfo FILE" >&2
        exit 2
        ;;
esac
