# Shared set-up of ./run and ./test: installs the Debian packages that are missing,
# configures the build named by $1 (a CMake preset) and renders the bass recordings,
# saying which step it is at. Sourced, not run.

qv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Let clones in other folders (CI's fresh checkout) share the compiler cache.
export CCACHE_BASEDIR="$qv_root"
export CCACHE_NOHASHDIR=1

qv_missing_packages() {
    local package
    grep -Ev '^[[:space:]]*(#|$)' "$qv_root/tools/packages.txt" | while read -r package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || echo "$package"
    done
}

# Announces a step of the set-up, so that a first run that takes minutes is not silent.
qv_step() {
    printf '\n==> %s\n' "$*"
}

qv_install_packages() {
    local missing
    qv_step "Checking the Debian packages (tools/packages.txt)"
    missing=$(qv_missing_packages | tr '\n' ' ')
    if [ -z "${missing// }" ]; then
        echo "All installed."
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root, then try again:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

qv_configure() {
    local preset=$1 werror=OFF
    [ "${CI:-}" = "true" ] && werror=ON
    qv_step "Configuring build/$preset"
    cmake --preset "$preset" -S "$qv_root" -DQV_WERROR=$werror
}

# Bass recordings rendered by the build into its resource folder, next to the
# executable; quick when they are already there.
qv_render_samples() {
    qv_step "Rendering the bass recordings (a minute or two the first time)"
    cmake --build "$qv_root/build/$1" --target bass-samples
}

# Builds `$2` (everything when absent) of the build named by $1.
qv_build() {
    qv_step "Building ${2:-everything}"
    cmake --build "$qv_root/build/$1" ${2:+--target "$2"}
}

qv_setup() {
    qv_install_packages
    qv_configure "$1"
    qv_render_samples "$1"
}
