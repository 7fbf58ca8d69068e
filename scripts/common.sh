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

calvora_build() {
  bash "$CALVORA_ROOT/scripts/setup"
  if [ ! -f "$CALVORA_BUILD/build.ninja" ]; then
    cmake -S "$CALVORA_ROOT" -B "$CALVORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  fi
  cmake --build "$CALVORA_BUILD" "$@"
}
