# Shared settings for every target of the project.
function(morva_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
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
