# Each subsystem folder src/<name>/ becomes an object library gw_<name>; its tests in
# tests/<name>/ become one test executable <name>_tests. Sources are globbed so that a
# new file needs no edit here.
set(GW_BUILT_SUBSYSTEMS "")

function(gw_add_subsystem name)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${name}/*/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_library(gw_${name} OBJECT ${_sources})
  target_include_directories(gw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(gw_${name} PUBLIC glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3
                        PRIVATE gw_warnings)
  set(GW_BUILT_SUBSYSTEMS ${GW_BUILT_SUBSYSTEMS} ${name} PARENT_SCOPE)
endfunction()

# A test executable for one subsystem; it links the subsystem objects it needs
# (DEPENDS, in addition to platform) and the shared test support.
function(gw_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  set(_objects $<TARGET_OBJECTS:gw_platform>)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(TARGET gw_${dep})
      list(APPEND _objects $<TARGET_OBJECTS:gw_${dep}>)
    endif()
  endforeach()
  add_executable(${name}_tests ${_sources} ${_objects})
  target_link_libraries(${name}_tests PRIVATE gw_test_support gw_warnings GTest::gtest GTest::gmock
                        GTest::gtest_main glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <nlohmann/json.hpp>)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
