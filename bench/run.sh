#!/usr/bin/env bash
# Builds the storage benchmark (Release, in build-bench/) and runs it. Extra arguments go to
# Google Benchmark (e.g. --benchmark_filter=earnings). ZELBRIN_BENCH_WORKSPACE=<file> keeps
# the generated workspace for later runs; ZELBRIN_BENCH_PLANS=1 prints the query plans.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZELBRIN_BUILD_BENCH=ON -DZELBRIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" -j "${ZELBRIN_JOBS:-4}" --target zelbrin_storage_bench
TZ=Europe/Warsaw LANG=C.UTF-8 "$root/build-bench/bin/zelbrin_storage_bench" "$@"
