# SQLCipher built with the program from its amalgamation, which tools/setup.sh puts into the
# cache folder (nothing of it is in the repository). One static C library with its symbols
# hidden, so no other SQLite in the process can stand in for it; OpenSSL's libcrypto is its
# crypto provider.
enable_language(C)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)

if(DEFINED ENV{ZELBRIN_CACHE_DIR})
  set(zelbrin_cache "$ENV{ZELBRIN_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(zelbrin_cache "$ENV{XDG_CACHE_HOME}/zelbrin-one")
else()
  set(zelbrin_cache "$ENV{HOME}/.cache/zelbrin-one")
endif()
set(ZELBRIN_SQLCIPHER_DIR "${zelbrin_cache}/sqlcipher-amalgamation-6.0.0" CACHE PATH
  "Folder with the SQLCipher amalgamation (sqlite3.c, sqlite3.h), filled by tools/setup.sh")
if(NOT EXISTS "${ZELBRIN_SQLCIPHER_DIR}/sqlite3.c" OR NOT EXISTS "${ZELBRIN_SQLCIPHER_DIR}/sqlite3.h")
  message(FATAL_ERROR "No SQLCipher amalgamation in ${ZELBRIN_SQLCIPHER_DIR}: run tools/setup.sh first")
endif()

add_library(zelbrin_sqlcipher STATIC "${ZELBRIN_SQLCIPHER_DIR}/sqlite3.c")
target_include_directories(zelbrin_sqlcipher SYSTEM PUBLIC "${ZELBRIN_SQLCIPHER_DIR}")
# sqlite3_key and sqlite3_rekey are declared only with the codec defined.
target_compile_definitions(zelbrin_sqlcipher
  PUBLIC SQLITE_HAS_CODEC
  PRIVATE
    SQLITE_EXTRA_INIT=sqlcipher_extra_init
    SQLITE_EXTRA_SHUTDOWN=sqlcipher_extra_shutdown
    SQLCIPHER_CRYPTO_OPENSSL
    # The engine keeps temporary data in memory only.
    SQLITE_TEMP_STORE=2
    SQLITE_THREADSAFE=1
    HAVE_STDINT_H=1
    # Its own log would print on a failed key; failures reach the caller as errors.
    SQLCIPHER_OMIT_LOG
    # Nothing here loads extensions.
    SQLITE_OMIT_LOAD_EXTENSION)
# Third-party code: its warnings are not ours. The sanitizer tree builds the same target at
# a lower optimisation, and no tree needs debug information for it.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_C_FLAGS MATCHES "-fsanitize" OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(zelbrin_sqlcipher_optimisation -O1)
else()
  set(zelbrin_sqlcipher_optimisation -O2)
endif()
target_compile_options(zelbrin_sqlcipher PRIVATE -w -g0 ${zelbrin_sqlcipher_optimisation} -fvisibility=hidden)
set_target_properties(zelbrin_sqlcipher PROPERTIES C_VISIBILITY_PRESET hidden POSITION_INDEPENDENT_CODE ON)
target_link_libraries(zelbrin_sqlcipher PUBLIC OpenSSL::Crypto Threads::Threads m)
