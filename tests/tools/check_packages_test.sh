#!/usr/bin/env bash
# The package check names what a fresh machine would lack: given lists that leave out the
# packages of a header, a library and a program the build and its tests really use, it fails
# and names each file with its package.
# Usage: check_packages_test.sh <build tree>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tree=$1
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
left_out='nlohmann-json3-dev|libargon2-dev|poppler-utils'
for list in "$root"/tools/packages/*.txt; do
  grep -vxE "$left_out" "$list" >"$lists/$(basename "$list")" || true
done

status=0
output=$(/usr/bin/python3 "$root/tools/check_packages.py" --lists "$lists"/*.txt --tree "$tree") || status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
  echo "FAILED: the check ended with $status, not 1, without $left_out"
  exit 1
fi
for expected in \
  "/usr/include/nlohmann/adl_serializer.hpp: header of package nlohmann-json3-dev," \
  "/usr/lib/x86_64-linux-gnu/libargon2.so: linked library of package libargon2-dev," \
  "/usr/bin/pdftotext: test program of package poppler-utils,"; do
  if ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAILED: no line \"$expected\""
    status=2
  fi
done
[ "$status" -eq 1 ]
