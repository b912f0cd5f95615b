# Shared set-up of ./run and ./test: installs the Debian packages that are missing,
# configures the build named by $1 (a CMake preset) and renders the bass recordings and
# the backing instruments, saying which step it is at. Sourced, not run.

qv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

qv_missing_packages() {
    local package
    grep -Ev '^[[:space:]]*(#|$)' "$qv_root/tools/packages.txt" | while read -r package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || echo "$package"
    done
}

# Announces a step, so that a first run that takes minutes is not silent, and keeps how
# long each step took for qv_times.
qv_step_names=()
qv_step_seconds=()
qv_step_started=
qv_step_finish() {
    [ -n "$qv_step_started" ] || return 0
    qv_step_seconds+=($((SECONDS - qv_step_started)))
    qv_step_started=
}
qv_step() {
    qv_step_finish
    qv_step_names+=("$*")
    qv_step_started=$SECONDS
    printf '\n==> %s\n' "$*"
}

# Prints how long each step took, the step under way included.
qv_times() {
    local i
    qv_step_finish
    printf '\n==> Time taken\n'
    for i in "${!qv_step_seconds[@]}"; do
        printf '%4dm%02ds  %s\n' $((qv_step_seconds[i] / 60)) $((qv_step_seconds[i] % 60)) "${qv_step_names[i]}"
    done
    printf '%4dm%02ds  in all\n' $((SECONDS / 60)) $((SECONDS % 60))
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

# Configures the build named by $1; further arguments go to CMake.
qv_configure() {
    local preset=$1 werror=OFF debug_info=-g
    shift
    # CI turns warnings into errors and keeps only the line tables its stack traces need.
    if [ "${CI:-}" = "true" ]; then
        werror=ON
        debug_info=-g1
    fi
    qv_step "Configuring build/$preset"
    # Whole builds compile in batches (QV_UNITY_BUILD=0 turns that off, for a file-by-file build).
    # What ./test may have set in the same build is set back unless asked again: the app that
    # ./run starts is never the sanitized one.
    cmake --preset "$preset" -S "$qv_root" -DQV_WERROR=$werror -DQV_DEBUG_INFO=$debug_info \
        -DQV_UNITY_BUILD="${QV_UNITY_BUILD:-ON}" -DQV_SANITIZE_PLAIN_MODULES=OFF -DQV_TEST_SHARDS=0 \
        -DQV_PLAIN_MODULE_TESTS=ON "$@"
}

# Bass recordings and backing instruments rendered by the build into its resource
# folder, next to the executable; quick when they are already there.
qv_render_samples() {
    qv_step "Rendering the bass recordings and the backing instruments (a minute or two the first time)"
    cmake --build "$qv_root/build/$1" --target bass-samples backing-samples
}

# Builds `$2` (everything when absent) of the build named by $1.
qv_build() {
    qv_step "Building ${2:-everything}"
    cmake --build "$qv_root/build/$1" ${2:+--target "$2"}
}

qv_setup() {
    qv_install_packages
    qv_configure "$@"
    qv_render_samples "$1"
}
