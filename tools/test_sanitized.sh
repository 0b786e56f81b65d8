#!/usr/bin/env bash
# Builds the project a second time with the address and undefined-behaviour sanitizers in
# build-sanitize/ and runs the tests there; the first report ends the test that made it.
# Not run here: the Windows build and its tests under wine, and the fuzzing run, which have
# trees of their own.
# Warnings are the first tree's business (it builds with -Werror in CI): the sanitizers' code
# makes GCC warn where nothing is wrong.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree="$root/build-sanitize"
# Cheap when everything is there already, as after tools/test.sh.
"$root/tools/setup.sh"
cmake -S "$root" -B "$tree" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBRIN_SANITIZE=ON -DZELBRIN_WINDOWS=OFF \
  -DZELBRIN_WERROR=OFF >/dev/null
cmake --build "$tree" ${ZELBRIN_BUILD_JOBS:+-j "$ZELBRIN_BUILD_JOBS"}
# Leak checks stay off: Qt keeps its caches until the process ends.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$tree"
ctest --output-on-failure -j "$(nproc)" -E '^fuzz_' "$@"
