#!/usr/bin/env bash
# Times the start with a ready workspace as a new user would meet it: a fresh home folder,
# a keyring holding the database key, a window on Qt's offscreen platform (under Xvfb the
# keyring daemon waits for a prompt window that nobody answers). Builds build-bench/ (Release)
# like bench/run.sh, or the tree named by ZELBRIN_BENCH_BUILD with the benchmarks switched
# on; prepares the workspace once, then spawns the program's start-up ZELBRIN_STARTUP_RUNS
# times (default 9) and prints each run and the medians.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -n "${ZELBRIN_BENCH_BUILD:-}" ]; then
  build=$ZELBRIN_BENCH_BUILD
  cmake -S "$root" -B "$build" -DZELBRIN_BUILD_BENCH=ON >/dev/null
else
  build=$root/build-bench
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZELBRIN_BUILD_BENCH=ON -DZELBRIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${ZELBRIN_JOBS:-4}" --target zelbrin_startup_bench
bench="$build/bin/zelbrin_startup_bench"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" TZ=Europe/Warsaw LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
support="$home/.local/share/Zelbrin/Zelbrin One"
mkdir -p "$support"
runs=${ZELBRIN_STARTUP_RUNS:-9}
dbus-run-session -- bash -c '
  set -euo pipefail
  printf "pw\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  # The daemon writes its new login keyring in the background.
  sleep 2
  timeout 300 "$0" prepare "$1" >/dev/null
  for i in $(seq "$2"); do
    timeout 60 "$0" measure "$1" "$(date +%s%N)"
  done' "$bench" "$support" "$runs" | tee "$home/runs.txt"
median() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$home/runs.txt" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: inspect $(median inspect_ms) ms, first frame $(median first_frame_ms) ms, dashboard figures $(median figures_ms) ms"
