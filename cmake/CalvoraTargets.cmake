# Helpers that declare the tree's targets, so an area or a test suite takes a few lines.
#
#   calvora_add_library(<name> SOURCES <files...> [DEPS <targets...>] [NO_APP])
#     A static library area. Unless NO_APP is given it is linked into the shared
#     library `app`. Its include root is src/, so headers are included as
#     "core/json/json.h".
#
#   calvora_add_test(<name> SOURCES <files...> [DEPS <targets...>] [ENVIRONMENT <VAR=value...>])
#     A GoogleTest program with the shared test main (a QApplication on the offscreen
#     platform), run by CTest as one test, labelled with its area (the first folder under
#     tests/: core, data, presentation, tools, ...), so `ctest -L core` runs one area.
#
#   calvora_add_benchmark(<name> SOURCES <files...> [DEPS <targets...>])
#     A Google Benchmark program; built, never run by the tests.
#
#   calvora_add_subdirectories()
#     Adds every immediate subdirectory that has a CMakeLists.txt, so a new area
#     needs no edit of its parent.

set(CALVORA_WARNINGS -Wall -Wextra)
# CALVORA_WARNINGS_AS_ERRORS: see CalvoraBuildFlags.cmake. GCC's flow-analysis warnings
# change with optimisation and sanitizers and give false alarms there, so they stay
# warnings.
if(CALVORA_WARNINGS_AS_ERRORS)
  list(APPEND CALVORA_WARNINGS -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND CALVORA_WARNINGS -Wno-error=maybe-uninitialized -Wno-error=array-bounds
         -Wno-error=stringop-overflow -Wno-error=free-nonheap-object -Wno-error=dangling-pointer)
  endif()
endif()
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
  # The shared test main sets QT_QPA_PLATFORM=offscreen and CALVORA_SOURCE_DIR /
  # CALVORA_BINARY_DIR. ENVIRONMENT adds variables, set before main() by a generated
  # file, so the program run by hand (with --gtest_filter) sees them as CTest's run does.
  if(ARG_ENVIRONMENT)
    set(_env_cpp "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp")
    set(_env_body "#include <cstdlib>\nnamespace {\nconst bool calvoraTestEnvironmentSet = [] {\n")
    foreach(_pair IN LISTS ARG_ENVIRONMENT)
      string(FIND "${_pair}" "=" _eq)
      string(SUBSTRING "${_pair}" 0 ${_eq} _var)
      math(EXPR _valpos "${_eq} + 1")
      string(SUBSTRING "${_pair}" ${_valpos} -1 _val)
      string(APPEND _env_body "    setenv(\"${_var}\", \"${_val}\", 0);\n")
    endforeach()
    string(APPEND _env_body "    return true;\n}();\n}  // namespace\n")
    file(GENERATE OUTPUT "${_env_cpp}" CONTENT "${_env_body}")
    target_sources(${name} PRIVATE "${_env_cpp}")
    set_source_files_properties("${_env_cpp}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # One CTest entry per program, not one process per case: starting a program (a
  # QApplication, the offscreen platform, fonts) costs far more than most cases, and a
  # process per case took 484 CPU-seconds where whole programs take a few. A failing run
  # still names its cases: GoogleTest ends with a "[  FAILED  ]" line per failed case,
  # which `ctest --output-on-failure` prints.
  file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "^tests/" "" _rel "${_rel}")
  string(REGEX REPLACE "/.*" "" _area "${_rel}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${_area}" TIMEOUT 300)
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
