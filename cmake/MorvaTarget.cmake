# Shared settings for every target of the project.
function(morva_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 at -O3 reports std::string's own concatenations and assignments
  # as overlapping copies of some 2^63 bytes (GCC bug 105329): a false
  # warning about the library's own inlined code, not about ours.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict>)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A library made of every source below the calling folder (minus the ones given
# with EXCLUDE), so adding a class means adding its two files and nothing else.
function(morva_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;SOURCES_ROOT" ${ARGN})
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCES_ROOT)
    set(root ${ARG_SOURCES_ROOT})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  morva_target_defaults(${name})
endfunction()
