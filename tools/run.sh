#!/usr/bin/env bash
# Sets up, builds and starts Zelbrin One.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh"
exec "$root/build/bin/zelbrin_one" "$@"
