# Sets up Wine for the tests of the Windows programs. Sourced, not run.
# After `wine_env_start`: $wine runs a Windows program, WINEPREFIX is a
# fresh prefix in a scratch folder, LANG is ja_JP.UTF-8 (so Windows' code
# page is 932); everything ends on exit. Exits 77 (skipped) where Wine is
# missing.

wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$(command -v "$candidate")
        break
    fi
done
if [ -z "$wine" ]; then
    echo "SKIP: Wine is not installed (./check installs it)"
    exit 77
fi
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

wine_work=$(mktemp -d)
wine_env_cleanup() {
    WINEPREFIX=$wine_work/prefix "$wineserver" -k 2>/dev/null
    rm -rf "$wine_work"
}
trap wine_env_cleanup EXIT

export WINEPREFIX=$wine_work/prefix
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and looking for them is slow.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# The Japanese locale, compiled into the scratch folder where the system
# has none (a fresh system has no locales but C).
wine_japanese_locale() {
    if locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
        return 0
    fi
    localedef -i ja_JP -f UTF-8 "$wine_work/locale/ja_JP.UTF-8" 2>"$wine_work/localedef.log" ||
        [ -f "$wine_work/locale/ja_JP.UTF-8/LC_CTYPE" ] || {
        echo "could not make the ja_JP.UTF-8 locale: $(cat "$wine_work/localedef.log")" >&2
        return 1
    }
    export LOCPATH=$wine_work/locale
}

# Creates the prefix; fails with a message when Wine cannot start.
wine_env_start() {
    mkdir -p "$wine_work/locale"
    wine_japanese_locale || return 1
    # (The shell itself cannot load a locale from LOCPATH; only the programs it starts.)
    { export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8; } 2>/dev/null
    if ! "$wine" wineboot -i >"$wine_work/wineboot.log" 2>&1; then
        echo "wineboot failed: $(cat "$wine_work/wineboot.log")" >&2
        return 1
    fi
    "$wineserver" -w
}
