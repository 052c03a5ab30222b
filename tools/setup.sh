# Shared set-up of ./run, ./check, ./package, ./bench and ./fuzz: installs the Debian packages that are
# missing, then configures the build directory. Sourced, not run.

MITOKA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MITOKA_BUILD=${MITOKA_BUILD:-$MITOKA_ROOT/build}

# The Debian packages each script needs, installed with
# --no-install-recommends, so what is only recommended is named too. An
# entry "a|b" takes the first of them that the release has: Debian 12 has
# Qt's OpenGL development files (UiTools needs them) in libqt6opengl6-dev,
# Debian 13 has them in qt6-base-dev.

# To build and run the program (./run); xdg-open hands the printed sheet to
# the desktop's browser.
MITOKA_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-tools-dev qt6-qpa-plugins
    "libqt6opengl6-dev|qt6-base-dev"
    fonts-ipafont-gothic
    qt6-translations-l10n
    xdg-utils
)
# The test suite besides (./check): unit tests, a real X server with a
# clipboard client and input driver, a window manager that frames windows,
# the metadata validators, the manual page renderer, a headless browser with
# a PDF reader to print the sheet of mitoka-calc, a spreadsheet to open its
# CSV, the cross build of the Windows programs with Wine and a Japanese
# locale to test them, the accessibility bus with its Python client to hear
# what the Qt window announces, and the web page's engine in WebAssembly with Node to
# run its tests.
MITOKA_CHECK_PACKAGES=(
    libgtest-dev libgmock-dev
    xvfb xauth xdotool xclip x11-utils imagemagick openbox at-spi2-core python3-pyatspi
    desktop-file-utils appstream groff-base
    chromium poppler-utils libreoffice-calc-nogui
    g++-mingw-w64-x86-64-posix googletest wine wine64 locales
    nodejs npm
)
# The web page's engine, compiled to WebAssembly (./package --web, and the
# tests), and Node, which counts the page's sample memo with it when the
# page is written: clang, wasm-ld, wasi-libc and libc++ for wasm32, in version 14 on
# Debian 12 and 19 on Debian 13. Version 14 comes first: Debian 12 also
# offers 19 in its updates, but that libc++ expects a newer wasi-libc than
# Debian 12's and pulls the system interface into the module.
MITOKA_WEB_PACKAGES=(
    nodejs
    "clang-14|clang-19" "lld-14|lld-19" "llvm-14|llvm-19" wasi-libc
    "libc++-14-dev-wasm32|libc++-19-dev-wasm32" "libc++abi-14-dev-wasm32|libc++abi-19-dev-wasm32"
    "libclang-rt-14-dev-wasm32|libclang-rt-19-dev-wasm32"
)
# Packages that cross-build the Windows programs (./package --windows).
MITOKA_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix
)
# The Debian package and its checks (./package): CPack needs dpkg-shlibdeps
# and file.
MITOKA_PACKAGE_PACKAGES=(dpkg-dev file lintian)
# The benchmarks (./bench): Google Benchmark, and jq to read its results.
MITOKA_BENCH_PACKAGES=(libbenchmark-dev jq)
# The fuzz targets (./fuzz): clang with libFuzzer and the sanitizer run
# times, which clang only recommends.
MITOKA_FUZZ_PACKAGES=(clang libclang-rt-dev)

mitoka_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: installing packages needs root; run as root or install sudo" >&2
        return 1
    fi
}

# Both read the whole output before matching: with pipefail, grep -q
# stopping early would fail the command it reads from. A package that an
# installed one provides counts as installed (Node.js builds that carry npm
# provide it).
mitoka_installed() {
    [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]] ||
        [[ $'\n'$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null | sed -n 's/^install ok installed|//p' |
            tr ',' '\n' | sed 's/ *(.*//; s/^ *//')$'\n' == *$'\n'"$1"$'\n'* ]]
}

# Whether the release has the package to install (apt's lists are current).
mitoka_available() {
    [[ $(apt-cache policy "$1" 2>/dev/null) =~ Candidate:\ [^\(] ]]
}

# Installs the named packages that are not installed yet. An entry "a|b" is
# met by any of its packages, and installs the first one the release has.
mitoka_install() {
    local missing=() install=() entry package
    for entry in "$@"; do
        local met=false
        for package in ${entry//|/ }; do
            mitoka_installed "$package" && met=true && break
        done
        $met || missing+=("$entry")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    mitoka_as_root apt-get update -qq
    for entry in "${missing[@]}"; do
        for package in ${entry//|/ }; do
            mitoka_available "$package" && break
        done
        install+=("$package")
    done
    echo "Installing: ${install[*]}"
    # A fresh machine may still be installing its own updates: wait for the
    # package manager instead of failing.
    mitoka_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        -o DPkg::Lock::Timeout=600 --no-install-recommends "${install[@]}"
}

# Installs the web page tests' npm packages (package-lock.json) into
# tests/web/node_modules when they are missing or the lock file changed.
mitoka_npm_install() {
    local dir=$MITOKA_ROOT/tests/web
    if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
        [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        # Node trusts its own list of certificate authorities; the system's,
        # which may hold one the local network needs, are added to it.
        local extra=${NODE_EXTRA_CA_CERTS:-}
        [ -z "$extra" ] && [ -f /etc/ssl/certs/ca-certificates.crt ] &&
            extra=/etc/ssl/certs/ca-certificates.crt
        (cd "$dir" && env ${extra:+NODE_EXTRA_CA_CERTS=$extra} \
            npm ci --no-audit --no-fund --prefer-offline)
    fi
}

# Configures the build directory; on later runs this only refreshes the cache
# (it picks up packages installed since) and the build stays incremental.
mitoka_configure() {
    if [ -f "$MITOKA_BUILD/CMakeCache.txt" ]; then
        cmake "$MITOKA_BUILD" "$@" >/dev/null
    else
        cmake -S "$MITOKA_ROOT" -B "$MITOKA_BUILD" -G Ninja "$@"
    fi
}
