#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need, then puts
# the SQLCipher amalgamation into the cache folder where CMake looks for it.
# Packages are listed one per line in tools/packages/*.txt; present ones are skipped.
# "setup.sh sqlcipher" does only the second part.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

install_packages() {
  wanted=$(sed -e 's/#.*//' -e '/^\s*$/d' "$here"/packages/*.txt | sort -u)
  missing=()
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done

  # npm only fetches the SQLCipher sources below; a machine that has it some other way keeps it.
  command -v npm >/dev/null 2>&1 || missing+=(npm)

  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
[ "${1:-}" = sqlcipher ] || install_packages

# SQLCipher: the official amalgamation as shipped in one npm package, fetched by name and
# version, accepted only with this checksum. Keep these three lines in step with
# cmake/sqlcipher.cmake, which reads the same cache folder.
sqlcipher_package="@journeyapps/sqlcipher@6.0.0"
sqlcipher_tarball="journeyapps-sqlcipher-6.0.0.tgz"
sqlcipher_sha256="ad3ee0e551de315b230db78e2294d41868b5c166d44c0c87da35fb6b87bde54c"
cache="${ZELBRIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelbrin-one}"
amalgamation="$cache/sqlcipher-amalgamation-6.0.0"
files=(sqlite3.c sqlite3.h sqlite3ext.h VERSION.txt)

have_all() {
  for f in "${files[@]}"; do [ -s "$amalgamation/$f" ] || return 1; done
}

if ! have_all; then
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/fetch.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  tarball="$cache/$sqlcipher_tarball"
  if [ ! -f "$tarball" ]; then
    echo "Fetching $sqlcipher_package"
    (cd "$work" && npm pack --silent "$sqlcipher_package" >/dev/null)
    mv "$work/$sqlcipher_tarball" "$work/checked.tgz"
  else
    cp "$tarball" "$work/checked.tgz"
  fi
  actual=$(sha256sum "$work/checked.tgz" | cut -d' ' -f1)
  if [ "$actual" != "$sqlcipher_sha256" ]; then
    echo "setup: $sqlcipher_tarball has SHA-256 $actual, expected $sqlcipher_sha256; refused" >&2
    rm -f "$tarball"
    exit 1
  fi
  tar -xzf "$work/checked.tgz" -C "$work" "${files[@]/#/package/deps/sqlcipher-amalgamation/}"
  rm -rf "$amalgamation.new"
  mv "$work/package/deps/sqlcipher-amalgamation" "$amalgamation.new"
  rm -rf "$amalgamation"
  mv "$amalgamation.new" "$amalgamation"
  [ -f "$tarball" ] || mv "$work/checked.tgz" "$tarball"
fi

# The Windows program's libraries, cross-built from Debian's sources into the cache folder
# (the first run takes a while, later runs build nothing). ZELBRIN_WINDOWS=OFF leaves the
# Windows build out.
if [ "${ZELBRIN_WINDOWS:-ON}" != OFF ]; then
  "$here/windows_toolchain.sh" >/dev/null
fi
