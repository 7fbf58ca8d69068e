# Shared by scripts/run and scripts/test: install what is missing, configure once, build.
set -euo pipefail

CALVORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CALVORA_BUILD="${CALVORA_BUILD_DIR:-$CALVORA_ROOT/build}"
# The compiler cache lives outside the clone so later clones on this machine reuse it.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/calvora-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# Paths differ between clones; let the cache match on what is compiled, not where.
export CCACHE_BASEDIR="$CALVORA_ROOT"
export CCACHE_NOHASHDIR=1

CALVORA_CMAKE_ARGS=()

calvora_build() {
  bash "$CALVORA_ROOT/scripts/setup"
  if [ ! -f "$CALVORA_BUILD/build.ninja" ]; then
    cmake -S "$CALVORA_ROOT" -B "$CALVORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      ${CALVORA_CMAKE_ARGS[@]+"${CALVORA_CMAKE_ARGS[@]}"} >/dev/null
  fi
  cmake --build "$CALVORA_BUILD" "$@"
}

# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in a directory of its own
# and makes every leak and every undefined behaviour fail the program that shows it.
# What the platform and Qt allocate once and keep to the end is in lsan.supp.
calvora_use_sanitizers() {
  CALVORA_BUILD="${CALVORA_SANITIZE_BUILD_DIR:-$CALVORA_ROOT/build-sanitize}"
  CALVORA_CMAKE_ARGS=(-DCALVORA_SANITIZE=ON -DCALVORA_BUILD_BENCHMARKS=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="exitcode=23:suppressions=$CALVORA_ROOT/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
}
