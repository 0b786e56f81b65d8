# Shared compile settings: every target links zelbrin_settings.
add_library(zelbrin_settings INTERFACE)
target_compile_options(zelbrin_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
  $<$<BOOL:${ZELBRIN_WERROR}>:-Werror>)
target_compile_definitions(zelbrin_settings INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_URL_CAST_FROM_STRING)
target_include_directories(zelbrin_settings INTERFACE
  ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)

configure_file(${PROJECT_SOURCE_DIR}/cmake/zelbrin_version.h.in
  ${PROJECT_BINARY_DIR}/generated/zelbrin_version.h @ONLY)

# Sources of a layer: every .cpp below the given folders, so that a new file needs no edit here.
function(zelbrin_glob_sources out)
  set(result)
  foreach(pattern IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A second build tree for CI runs the tests with the address and undefined-behaviour
# sanitizers. The flags go into the compilers' and linkers' flag variables, so that every
# target of the project, third-party code built here too, gets them and can see them.
option(ZELBRIN_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(ZELBRIN_SANITIZE)
  # GCC's flow analysis sees the sanitizers' checks as paths that leave values unset.
  set(zelbrin_sanitize_flags "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
  string(APPEND CMAKE_CXX_FLAGS " ${zelbrin_sanitize_flags} -Wno-maybe-uninitialized")
  string(APPEND CMAKE_C_FLAGS " ${zelbrin_sanitize_flags}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " -fsanitize=address,undefined")
  endforeach()
endif()
