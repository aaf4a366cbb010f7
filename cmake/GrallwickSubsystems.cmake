# The module graph, declared once in CMakeLists.txt: each module is one folder of
# src/ (a subsystem, src/<name>/, or one of its sub-folders, src/<name>/<dir>/ for the
# module <name>_<dir>) and becomes an object library gw_<module>, so that a module that
# fails to build does not stop the others. gw_add_subsystem(NAME DEPENDS ...) names
# the modules NAME builds on; they must be declared before it, so the graph has no
# cycle. A module's sources may include only its own headers and those of the modules
# it builds on, directly or through them (the include_directions test checks it),
# and its test program links exactly that set. Sources are globbed so that a new file
# needs no edit here; a new folder needs its declaration. Tests live in
# tests/<module>/ (a CMakeLists.txt there calls gw_add_tests); every module's objects
# also go into the one grallwick library.
set_property(GLOBAL PROPERTY GW_BUILT_MODULES "")
set_property(GLOBAL PROPERTY GW_MODULES "")

# Unity builds: each module and test program compiles its sources in batches, which
# parses the shared headers and instantiates the templates they share once per batch
# instead of once per file (the build is a few times faster on a small machine). The
# batches are large, so that today every module and test program is one batch; the
# app passes its own size. A file that cannot share a batch says so with a first line
# "// Built on its own: ..." (it replaces global allocation functions, or needs types
# with linkage that a batch would take away).
option(GRALLWICK_UNITY_BUILD "Compile sources in batches" ON)
set(GRALLWICK_UNITY_BATCH_SIZE 40 CACHE STRING "Sources per unity batch of a module or test program")
function(gw_unity target sources)
  if(NOT GRALLWICK_UNITY_BUILD)
    return()
  endif()
  set(_size ${GRALLWICK_UNITY_BATCH_SIZE})
  if(ARGC GREATER 2)
    set(_size ${ARGV2})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_size})
  foreach(src IN LISTS sources)
    file(STRINGS ${src} _first LIMIT_COUNT 1)
    if(_first MATCHES "^// Built on its own")
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One precompiled header for every module, compiled once: the heavy standard and
# JSON headers. Every module is built with the same flags, so they can share it.
# Written only when its text changes, so that a second configure rebuilds nothing.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/gw_pch.cpp CONTENT "// Carries the shared precompiled header.\n")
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
  set_property(GLOBAL APPEND PROPERTY GW_BUILT_MODULES ${lib})
endfunction()

# The folder of a module, relative to src/: src/<name> when it exists, else the
# sub-folder <subsystem>/<dir> of <subsystem>_<dir>.
function(gw_module_dir name out)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${name})
    set(${out} ${name} PARENT_SCOPE)
  else()
    string(REGEX REPLACE "^([a-z0-9]+)_" "\\1/" _rel ${name})
    set(${out} ${_rel} PARENT_SCOPE)
  endif()
endfunction()

function(gw_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  gw_module_dir(${name} _rel)
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${_rel})
    message(FATAL_ERROR "gw_add_subsystem(${name}): there is no folder src/${_rel}")
  endif()
  get_property(_known GLOBAL PROPERTY GW_MODULES)
  if(name IN_LIST _known)
    message(FATAL_ERROR "gw_add_subsystem(${name}): declared twice")
  endif()
  set(_closure "")
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT dep IN_LIST _known)
      message(FATAL_ERROR "gw_add_subsystem(${name}): ${dep} must be declared before the "
                          "modules that depend on it")
    endif()
    get_property(_depclosure GLOBAL PROPERTY GW_CLOSURE_${dep})
    list(APPEND _closure ${dep} ${_depclosure})
  endforeach()
  list(REMOVE_DUPLICATES _closure)
  set_property(GLOBAL APPEND PROPERTY GW_MODULES ${name})
  set_property(GLOBAL PROPERTY GW_CLOSURE_${name} "${_closure}")
  set_property(GLOBAL PROPERTY GW_DIR_${name} ${_rel})
  gw_add_module(${name} ${PROJECT_SOURCE_DIR}/src/${_rel})
endfunction()

# After the declarations: every folder of src/ must be a declared module, and the
# graph is written for the include-direction check.
function(gw_finish_module_graph)
  get_property(_modules GLOBAL PROPERTY GW_MODULES)
  file(GLOB _top LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
  foreach(_d IN LISTS _top)
    if(NOT IS_DIRECTORY ${_d})
      continue()
    endif()
    get_filename_component(_sub ${_d} NAME)
    file(GLOB _inner LIST_DIRECTORIES true ${_d}/*)
    set(_folders ${_sub})
    foreach(_i IN LISTS _inner)
      if(IS_DIRECTORY ${_i})
        get_filename_component(_in ${_i} NAME)
        list(APPEND _folders ${_sub}_${_in})
      endif()
    endforeach()
    foreach(_m IN LISTS _folders)
      if(NOT _m IN_LIST _modules)
        gw_module_dir(${_m} _rel)
        message(FATAL_ERROR "src/${_rel} is not declared: add gw_add_subsystem(${_m} DEPENDS ...) "
                            "to CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
  set(_graph "# Written by CMake from the gw_add_subsystem declarations.\n")
  string(APPEND _graph "set(GW_MODULES ${_modules})\n")
  foreach(_m IN LISTS _modules)
    get_property(_rel GLOBAL PROPERTY GW_DIR_${_m})
    get_property(_closure GLOBAL PROPERTY GW_CLOSURE_${_m})
    string(APPEND _graph "set(GW_DIR_${_m} ${_rel})\nset(GW_MODULE_OF_${_rel} ${_m})\n"
                         "set(GW_ALLOWED_${_m} ${_m} ${_closure})\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/module_graph.cmake "${_graph}")
endfunction()

# A test executable for one module: the tests/<module>/*.cpp files, the objects of
# the module and of every module it builds on (from its declaration), the modules
# named in ALSO (a test scene that needs a module built on top, with what that one
# builds on), and the shared test support. A test program that is no module (e2e)
# names its modules in ALSO.
function(gw_add_tests name)
  cmake_parse_arguments(ARG "" "" "ALSO" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  get_property(_modules GLOBAL PROPERTY GW_MODULES)
  set(_deps "")
  foreach(m IN ITEMS ${name} ${ARG_ALSO})
    if(m IN_LIST _modules)
      get_property(_closure GLOBAL PROPERTY GW_CLOSURE_${m})
      list(APPEND _deps ${m} ${_closure})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _deps)
  # The engine core comes with the test support.
  list(REMOVE_ITEM _deps platform)
  set(_objects "")
  foreach(dep IN LISTS _deps)
    if(TARGET gw_${dep})
      list(APPEND _objects $<TARGET_OBJECTS:gw_${dep}>)
    endif()
  endforeach()
  add_executable(${name}_tests ${_sources} ${_objects})
  target_link_libraries(${name}_tests PRIVATE gw_test_support gw_warnings gw_test_flags GTest::gtest GTest::gmock
                        GTest::gtest_main glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name}_tests REUSE_FROM gw_test_pch)
  gw_unity(${name}_tests "${_sources}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
