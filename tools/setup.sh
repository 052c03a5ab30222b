# Shared set-up for ./run and ./check: installs the Debian packages that are
# missing, then configures the build directory. Sourced, not run.

MITOKA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MITOKA_BUILD=${MITOKA_BUILD:-$MITOKA_ROOT/build}

# Packages to build and run the program.
MITOKA_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-tools-dev qt6-qpa-plugins
    libqt6opengl6-dev
    fonts-ipafont-gothic
    qt6-translations-l10n
)
# Packages the test suite needs besides: unit tests, a real X server with a
# clipboard client and input driver, a window manager that frames windows,
# the fuzzing and benchmark tools, a headless browser with a PDF reader to
# print the sheet of mitoka-calc, and the cross build of the Windows
# programs with Wine and a Japanese locale to test them.
MITOKA_CHECK_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang
    xvfb xauth xdotool xclip x11-utils imagemagick openbox
    desktop-file-utils appstream dpkg-dev fakeroot groff-base file
    jq
    chromium poppler-utils
    g++-mingw-w64-x86-64-posix googletest wine wine64 locales
)
# Packages that cross-build the Windows programs (./package --windows).
MITOKA_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix
)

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

# Installs the named packages that are not installed yet.
mitoka_install() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    mitoka_as_root apt-get update -qq
    mitoka_as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
