#!/usr/bin/env bash
# Renders every registered scene into a temporary folder: a scene that crashes or fails
# fails the run.
set -euo pipefail
tool=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" --out "$out" "$@"
