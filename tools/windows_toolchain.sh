#!/usr/bin/env bash
# Builds the libraries of the Windows program for x86_64-w64-mingw32 from Debian's source
# packages: Qt (qtbase), OpenSSL, argon2, QCoro and QtKeychain, all into one prefix in the
# cache folder. The prefix's name carries a hash of this script and of the mingw toolchain
# file, so a changed version or option builds a new prefix and an unchanged one builds
# nothing. Work happens in "<prefix>.build"; the prefix appears (by rename) only when every
# library is in it, so an interrupted build never leaves a prefix that looks finished.
#
#   windows_toolchain.sh            fetches and builds what is missing, prints the prefix
#                                   (progress goes to standard error)
#   windows_toolchain.sh --prefix   only prints where the prefix is (or will be)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
cache="${ZELBRIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelbrin-one}"
toolchain="$root/host/win32/mingw-toolchain.cmake"

qt_orig="qt6-base_6.4.2+dfsg.orig.tar.xz"
openssl_orig="openssl_3.0.20.orig.tar.gz"
argon2_orig="argon2_0~20190702+dfsg.orig.tar.xz"
qcoro_orig="qcoro_0.12.0.orig.tar.gz"
qtkeychain_orig="qtkeychain_0.15.0.orig.tar.gz"

recipe=$(cat "${BASH_SOURCE[0]}" "$toolchain" | sha256sum | cut -c1-12)
prefix="$cache/windows-$recipe"
if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

fail() { echo "windows_toolchain: $*" >&2; exit 1; }

jobs=${ZELBRIN_BUILD_JOBS:-6}
[ "$jobs" -gt 6 ] && jobs=6

for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-ar \
            x86_64-w64-mingw32-windres wine Xvfb makensis cmake ninja make perl flock apt-get; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is missing (install the packages in tools/packages/host.txt, or run tools/setup.sh;" \
         "ZELBRIN_WINDOWS=OFF leaves the Windows build out)"
done
[ -d /usr/lib/x86_64-linux-gnu/cmake/Qt6 ] || fail "the Linux Qt 6 (qt6-base-dev) is missing; Qt's cross build needs its host tools"

# Sources: apt with a private configuration (nothing in /etc/apt is touched); apt checks each
# file against the signed Sources index before it keeps it. Some suites serve only the orig
# tarball and not the dsc: apt then fails although the checked tarball arrived, so the file
# decides, not apt's exit code.
sources="$cache/windows-sources"
fetch() { # suite name orig-file
  local suite=$1 name=$2 file=$3 apt_dir="$sources/apt-$1"
  [ -s "$sources/$file" ] && return 0
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/parts/debian.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  if [ ! -f "$apt_dir/updated" ]; then
    "${apt[@]}" update >/dev/null || fail "apt-get update of the $suite sources failed"
    touch "$apt_dir/updated"
  fi
  local work
  work=$(mktemp -d "$sources/fetch.XXXXXX")
  (cd "$work" && "${apt[@]}" source --download-only "$name" >"$work/log" 2>&1) || true
  if [ ! -s "$work/$file" ]; then
    cat "$work/log" >&2
    rm -rf "$work"
    fail "the source package $name ($file, $suite) could not be fetched"
  fi
  mv "$work/$file" "$sources/$file"
  rm -rf "$work"
}

mkdir -p "$sources"
fetch bookworm qt6-base "$qt_orig"
fetch bookworm openssl "$openssl_orig"
fetch trixie argon2 "$argon2_orig"
fetch trixie qcoro "$qcoro_orig"
fetch trixie qtkeychain "$qtkeychain_orig"

# Each library is built once into the staged prefix; a stamp per library lets an interrupted
# run go on where it stopped. One build at a time: work trees sharing the cache wait here.
work="$prefix.build"
stage="$work/prefix"
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$work" "$stage"
rm -rf "$prefix"

unpack() { # orig-file folder
  rm -rf "$work/$2"
  mkdir -p "$work/$2"
  tar -xf "$sources/$1" -C "$work/$2" --strip-components=1
}

# CMake projects find mingw's own files and the staged prefix only.
cat >"$work/toolchain.cmake" <<EOF
include("$toolchain")
list(APPEND CMAKE_FIND_ROOT_PATH "$stage")
EOF

step() { # name command...
  local name=$1; shift
  [ -f "$work/$name.done" ] && return 0
  echo "windows_toolchain: building $name (log: $work/$name.log)" >&2
  local start=$SECONDS
  # In a process of its own, started apart: within "if" bash would ignore errexit in the
  # step's commands, and a failed command would go unnoticed.
  ( "$@" ) >"$work/$name.log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$work/$name.log" >&2
    fail "building $name failed; the log is $work/$name.log"
  fi
  echo "windows_toolchain: $name built in $((SECONDS - start)) s" >&2
  touch "$work/$name.done"
}

build_qt() {
  unpack "$qt_orig" qtbase-src
  rm -rf "$work/qtbase-build" && mkdir -p "$work/qtbase-build"
  cd "$work/qtbase-build"
  "$work/qtbase-src/configure" -xplatform win32-g++ -qt-host-path /usr -prefix "$stage" -release \
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -qt-zlib -qt-libpng -qt-libjpeg \
    -qt-freetype -qt-harfbuzz -qt-pcre -no-feature-sql -no-feature-tabletevent -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-}" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-}"
  cmake --build . --parallel "$jobs"
  cmake --install .
  rm -rf "$work/qtbase-src" "$work/qtbase-build"
}

build_openssl() {
  unpack "$openssl_orig" openssl-src
  cd "$work/openssl-src"
  ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- --prefix="$stage" --libdir=lib \
    no-tests no-shared
  make -j"$jobs"
  make install_sw
  rm -rf "$work/openssl-src"
}

build_argon2() {
  unpack "$argon2_orig" argon2-src
  cd "$work/argon2-src"
  local objects=()
  for src in argon2.c core.c blake2/blake2b.c thread.c encoding.c ref.c; do
    x86_64-w64-mingw32-gcc-posix -std=c89 -O2 -Iinclude -Isrc -c "src/$src" -o "${src//\//_}.o"
    objects+=("${src//\//_}.o")
  done
  mkdir -p "$stage/lib" "$stage/include"
  rm -f "$stage/lib/libargon2.a"
  x86_64-w64-mingw32-ar rcs "$stage/lib/libargon2.a" "${objects[@]}"
  cp include/argon2.h "$stage/include/"
  rm -rf "$work/argon2-src"
}

build_cmake_project() { # name orig options...
  local name=$1 orig=$2; shift 2
  unpack "$orig" "$name-src"
  install_cmake_project "$name" "$@"
}

install_cmake_project() { # name options...
  local name=$1; shift
  rm -rf "$work/$name-build"
  cmake -S "$work/$name-src" -B "$work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_PREFIX_PATH="$stage" -DQT_HOST_PATH=/usr -DQt6_DIR="$stage/lib/cmake/Qt6" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
  cmake --build "$work/$name-build" --parallel "$jobs"
  cmake --install "$work/$name-build"
  rm -rf "$work/$name-src" "$work/$name-build"
}

build_qtkeychain() {
  unpack "$qtkeychain_orig" qtkeychain-src
  # An MSVC option that mingw would read as a file name; mingw reads sources as UTF-8 anyway.
  sed -i 's|add_definitions( /utf-8 -DUNICODE )|add_definitions( -DUNICODE )|' "$work/qtkeychain-src/qtkeychain/CMakeLists.txt"
  install_cmake_project qtkeychain -DBUILD_WITH_QT6=ON -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF
}

step qtbase build_qt
step openssl build_openssl
step argon2 build_argon2
step qcoro build_cmake_project qcoro "$qcoro_orig" -DUSE_QT_VERSION=6 -DQCORO_BUILD_EXAMPLES=OFF \
  -DQCORO_WITH_QTNETWORK=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF -DQCORO_WITH_QTQUICK=OFF \
  -DQCORO_WITH_QML=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QTTEST=OFF
step qtkeychain build_qtkeychain

touch "$stage/.complete"
mv "$stage" "$prefix"
rm -rf "$work"
echo "$prefix"
