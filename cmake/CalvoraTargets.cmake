# Helpers that declare the tree's targets, so an area or a test suite takes a few lines.
#
#   calvora_add_library(<name> SOURCES <files...> [DEPS <targets...>] [NO_APP])
#     A static library area. Unless NO_APP is given it is linked into the shared
#     library `app`. Its include root is src/, so headers are included as
#     "core/json/json.h".
#
#   calvora_add_test(<name> SOURCES <files...> [DEPS <targets...>] [ENVIRONMENT <VAR=value...>])
#     A GoogleTest program with the shared test main (a QApplication on the offscreen
#     platform), each test discovered by CTest.
#
#   calvora_add_benchmark(<name> SOURCES <files...> [DEPS <targets...>])
#     A Google Benchmark program; built, never run by the tests.
#
#   calvora_add_subdirectories()
#     Adds every immediate subdirectory that has a CMakeLists.txt, so a new area
#     needs no edit of its parent.

set(CALVORA_WARNINGS -Wall -Wextra)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

function(calvora_apply_common target)
  target_compile_options(${target} PRIVATE ${CALVORA_WARNINGS})
endfunction()

function(calvora_add_library name)
  cmake_parse_arguments(ARG "NO_APP" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  calvora_apply_common(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if(NOT ARG_NO_APP)
    set_property(GLOBAL APPEND PROPERTY CALVORA_APP_AREAS ${name})
  endif()
endfunction()

function(calvora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(NOT CALVORA_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} calvora_test_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  calvora_apply_common(${name})
  set_target_properties(${name} PROPERTIES
    UNITY_BUILD ON
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # The shared test main sets QT_QPA_PLATFORM=offscreen and the CALVORA_SOURCE_DIR /
  # CALVORA_BINARY_DIR variables; ENVIRONMENT adds more (joined with "\;" by the caller
  # when there are several).
  set(_props TIMEOUT 120)
  if(ARG_ENVIRONMENT)
    list(JOIN ARG_ENVIRONMENT "\\;" _env)
    list(APPEND _props ENVIRONMENT "${_env}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${_props})
  set_property(GLOBAL APPEND PROPERTY CALVORA_TEST_TARGETS ${name})
endfunction()

function(calvora_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT CALVORA_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  calvora_apply_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

macro(calvora_add_subdirectories)
  file(GLOB _calvora_children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _calvora_children)
  foreach(_child IN LISTS _calvora_children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt")
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
