# Sourced by the scripts that configure a build folder: sets `generator` to
# the arguments that choose CMake's generator for folder $1.
#
# Ninja starts each compile once its own inputs are ready, where make waits
# for whole targets in turn, so a fresh build takes about half the time. A
# folder configured before with another generator keeps it (CMake refuses
# to switch one).
choose_generator() {
  local cache=$1/CMakeCache.txt
  generator=()
  if [[ -f $cache ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then
    return 0
  fi
  if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
  fi
}
