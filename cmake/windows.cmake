# The Windows program, cross-built with mingw-w64 and tested under wine, in two trees of
# their own that this build drives:
#   build/win32    the host with its test engine, and the host's tests (host/win32)
#   build/windows  this project for Windows against the libraries that tools/setup.sh builds
#                  (tools/windows_toolchain.sh): the program folder and its installer
# Only ZELBRIN_WINDOWS=OFF (environment or cache) leaves it out; anything missing otherwise
# stops the configuration.
if(DEFINED ENV{ZELBRIN_WINDOWS} AND "$ENV{ZELBRIN_WINDOWS}" STREQUAL "OFF")
  set(zelbrin_windows_default OFF)
else()
  set(zelbrin_windows_default ON)
endif()
option(ZELBRIN_WINDOWS "Cross-build the Windows program and test it under wine" ${zelbrin_windows_default})
if(NOT ZELBRIN_WINDOWS)
  return()
endif()

set(zelbrin_windows_missing "(tools/packages/host.txt lists them; ZELBRIN_WINDOWS=OFF leaves the Windows build out)")
find_program(ZELBRIN_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT ZELBRIN_MINGW_CXX)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++-posix is missing ${zelbrin_windows_missing}")
endif()
set(ZELBRIN_WIN32_TESTS OFF)
if(ZELBRIN_BUILD_TESTS)
  find_program(ZELBRIN_WINE wine)
  find_program(ZELBRIN_XVFB Xvfb)
  if(NOT ZELBRIN_WINE OR NOT ZELBRIN_XVFB)
    message(FATAL_ERROR "wine or Xvfb is missing ${zelbrin_windows_missing}")
  endif()
  set(ZELBRIN_WIN32_TESTS ON)
endif()

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/windows_toolchain.sh --prefix
  OUTPUT_VARIABLE ZELBRIN_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${ZELBRIN_WINDOWS_PREFIX}/.complete")
  message(FATAL_ERROR "The Windows libraries are not built (no ${ZELBRIN_WINDOWS_PREFIX}): run tools/setup.sh "
    "(ZELBRIN_WINDOWS=OFF leaves the Windows build out)")
endif()

include(ExternalProject)
ExternalProject_Add(win32_host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/host/win32
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/host/win32/mingw-toolchain.cmake
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DZELBRIN_WERROR=${ZELBRIN_WERROR}
    -DZELBRIN_WINE_TESTS=${ZELBRIN_WIN32_TESTS}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# mingw-toolchain.cmake sets the search root itself: a wrapper adds the libraries' prefix.
set(zelbrin_windows_toolchain ${CMAKE_BINARY_DIR}/generated/windows-toolchain.cmake)
file(WRITE ${zelbrin_windows_toolchain}
  "include(\"${PROJECT_SOURCE_DIR}/host/win32/mingw-toolchain.cmake\")\n"
  "list(APPEND CMAKE_FIND_ROOT_PATH \"${ZELBRIN_WINDOWS_PREFIX}\")\n")
# The inner build runs its own jobs: as many as the outer one may.
if(DEFINED ENV{ZELBRIN_BUILD_JOBS})
  set(zelbrin_windows_jobs $ENV{ZELBRIN_BUILD_JOBS})
else()
  cmake_host_system_information(RESULT zelbrin_windows_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
ExternalProject_Add(windows_program
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/windows
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${zelbrin_windows_toolchain}
    -DCMAKE_BUILD_TYPE=Release
    -DZELBRIN_WERROR=${ZELBRIN_WERROR}
    -DZELBRIN_BUILD_TESTS=OFF
    -DZELBRIN_SQLCIPHER_DIR=${ZELBRIN_SQLCIPHER_DIR}
    -DCMAKE_PREFIX_PATH=${ZELBRIN_WINDOWS_PREFIX}
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQt6_DIR=${ZELBRIN_WINDOWS_PREFIX}/lib/cmake/Qt6
    -DQCoro6_DIR=${ZELBRIN_WINDOWS_PREFIX}/lib/cmake/QCoro6
    -DQt6Keychain_DIR=${ZELBRIN_WINDOWS_PREFIX}/lib/cmake/Qt6Keychain
    -DOPENSSL_ROOT_DIR=${ZELBRIN_WINDOWS_PREFIX}
    -DOPENSSL_USE_STATIC_LIBS=TRUE
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${zelbrin_windows_jobs}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
set(ZELBRIN_WINDOWS_TREE ${CMAKE_BINARY_DIR}/windows)
