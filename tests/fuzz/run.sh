#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own tree and runs each for a while on the
# committed seed corpus (new inputs go to the build tree, never to the sources).
# Usage: tests/fuzz/run.sh [build-dir] [seconds-per-target]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../../build/fuzz}
seconds=${2:-5}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" >/dev/null
for target in backup_file workspace_json preferences_json; do
  mkdir -p "$build/corpus/$target"
  echo "fuzz_$target: ${seconds}s"
  # A failing input is written into the build tree, not the current folder.
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$build/" \
    "$build/corpus/$target" "$here/corpus/$target" 2>"$build/fuzz_$target.log" \
    || { tail -n 60 "$build/fuzz_$target.log"; exit 1; }
done
echo "fuzzing: no failures"
