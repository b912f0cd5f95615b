# Shared set-up of ./run and ./test: installs the Debian packages that are missing,
# then configures the build named by $1 (a CMake preset). Sourced, not run.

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

qv_install_packages() {
    local missing
    missing=$(qv_missing_packages | tr '\n' ' ')
    [ -z "${missing// }" ] && return 0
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
    cmake --preset "$preset" -S "$qv_root" -DQV_WERROR=$werror >/dev/null
}

# Bass recordings rendered into the build's resource folder, next to the executable;
# quick when they are already there.
qv_render_samples() {
    "$qv_root/tools/render-samples.sh" "$qv_root/build/$1/Quorvalen/resources/bass-samples"
}

qv_setup() {
    qv_install_packages
    qv_configure "$1"
    qv_render_samples "$1"
}
