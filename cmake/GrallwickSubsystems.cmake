# Each subsystem folder src/<name>/ becomes an object library gw_<name>, and each of
# its sub-folders src/<name>/<dir>/ one more, gw_<name>_<dir>: a module that fails to
# build does not stop the others. Sources are globbed so that a new file needs no
# edit here. Tests live in tests/<module>/ (a CMakeLists.txt there calls
# gw_add_tests); every module's objects also go into the one grallwick library.
set(GW_BUILT_MODULES "")

# Unity builds: each module and test program compiles its sources in batches, which
# parses the shared headers once per batch instead of once per file (the build is a
# few times faster on a small machine). A file that cannot share a batch says so
# with a first line "// Built on its own: ..." (it replaces global allocation
# functions, or needs types with linkage that a batch would take away).
option(GRALLWICK_UNITY_BUILD "Compile sources in batches" ON)
function(gw_unity target sources)
  if(NOT GRALLWICK_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} _first LIMIT_COUNT 1)
    if(_first MATCHES "^// Built on its own")
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One precompiled header for every module, compiled once: the heavy standard and
# JSON headers. Every module is built with the same flags, so they can share it.
file(WRITE ${PROJECT_BINARY_DIR}/gw_pch.cpp "// Carries the shared precompiled header.\n")
add_library(gw_pch OBJECT ${PROJECT_BINARY_DIR}/gw_pch.cpp)
target_link_libraries(gw_pch PUBLIC glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3 PRIVATE gw_warnings)
target_precompile_headers(gw_pch PRIVATE <nlohmann/json.hpp> <string> <vector> <functional> <memory>
                          <map> <algorithm>)

function(gw_add_module lib dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_library(gw_${lib} OBJECT ${_sources})
  target_include_directories(gw_${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(gw_${lib} PUBLIC glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3
                        PRIVATE gw_warnings)
  target_precompile_headers(gw_${lib} REUSE_FROM gw_pch)
  gw_unity(gw_${lib} "${_sources}")
  set(GW_BUILT_MODULES ${GW_BUILT_MODULES} ${lib} PARENT_SCOPE)
endfunction()

macro(gw_add_subsystem name)
  gw_add_module(${name} ${PROJECT_SOURCE_DIR}/src/${name})
  file(GLOB _subdirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/${name}/*)
  foreach(_d IN LISTS _subdirs)
    if(IS_DIRECTORY ${_d})
      get_filename_component(_dn ${_d} NAME)
      gw_add_module(${name}_${_dn} ${_d})
    endif()
  endforeach()
endmacro()

# A test executable for one module: the tests/<module>/*.cpp files, the core engine
# objects, the modules named in DEPENDS (missing ones are skipped) and the shared
# test support.
function(gw_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  set(_objects "")
  foreach(dep IN LISTS ARG_DEPENDS)
    if(TARGET gw_${dep})
      list(APPEND _objects $<TARGET_OBJECTS:gw_${dep}>)
    endif()
  endforeach()
  add_executable(${name}_tests ${_sources} ${_objects})
  target_link_libraries(${name}_tests PRIVATE gw_test_support gw_warnings GTest::gtest GTest::gmock
                        GTest::gtest_main glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name}_tests REUSE_FROM gw_test_pch)
  gw_unity(${name}_tests "${_sources}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
