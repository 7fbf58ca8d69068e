# Helpers that declare the tree's targets, so an area or a test suite takes a few lines.
#
#   calvora_add_library(<name> SOURCES <files...> [DEPS <targets...>] [NO_APP])
#     A library area: shared in Debug builds, static otherwise (CALVORA_SHARED_AREAS in
#     CalvoraBuildFlags.cmake). Unless NO_APP is given it is linked into the shared
#     library `app`. Its include root is src/, so headers are included as
#     "core/json/json.h". DEPS must name every area whose code it calls: a shared area
#     is linked with --no-undefined, so a missing one fails its own link.
#
#   calvora_add_feature(<name> SOURCES <files...> [DEPS <targets...>]
#                       [SCREENS <function> <header>] [ROUTES <function> <header>])
#     A feature's library (a calvora_add_library area), added in one place: the program
#     links it, and with SCREENS the program calls `void <function>(AppScreenRegistry&)`
#     declared in <header> (a path under src/) when it wires the route table, so the
#     feature's screens come with it. With ROUTES the feature owns rows of the route table:
#     `std::span<const AppRouteRow> <function>()` declared in <header> and defined in the
#     .cpp beside it, which becomes a small library of its own (<name>_routes, needing
#     only the row type) that the program's route table gathers, under the name of the
#     feature's folder. Nothing else needs an edit.
#
#   calvora_write_feature_screens(<target>)
#     Called once after every area is added: generates the program's
#     registerFeatureScreens() (app/feature_screens.h) from the features' SCREENS and
#     links every feature library into <target>.
#
#   calvora_write_feature_routes(<target>)
#     Called once after every area is added: generates featureRouteGroups()
#     (app/routes/app_route_table.h) from the features' ROUTES into <target> and links the
#     features' row libraries into it.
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

# -Wshadow: a parameter or local named like a member or an outer name is read for the wrong
# one too easily. Only our targets get it; Qt's and the other packages' headers come in as
# system headers, where warnings stay quiet.
set(CALVORA_WARNINGS -Wall -Wextra -Wshadow)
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
  if(CALVORA_SHARED_AREAS_ON)
    add_library(${name} SHARED ${ARG_SOURCES})
    # One directory for every area, so each program and library has one run path entry
    # and the loader looks in one place. The entry is absolute (CMake's build run path):
    # a program copied elsewhere, as the runner's tests do, still finds the areas.
    # No <name>_EXPORTS define: nothing reads it (symbols keep the default visibility),
    # and without it an area compiles with the static build's very command, so both
    # share the compiler cache's objects.
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${CALVORA_AREA_LIBRARY_DIR}"
      DEFINE_SYMBOL "")
    target_link_options(${name} PRIVATE ${CALVORA_SHARED_AREA_LINK_OPTIONS})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  calvora_apply_common(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if(NOT ARG_NO_APP)
    set_property(GLOBAL APPEND PROPERTY CALVORA_APP_AREAS ${name})
  endif()
endfunction()

function(calvora_add_feature name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SCREENS;ROUTES" ${ARGN})
  calvora_add_library(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY CALVORA_FEATURES ${name})
  if(ARG_ROUTES)
    list(LENGTH ARG_ROUTES _count)
    if(NOT _count EQUAL 2)
      message(FATAL_ERROR "calvora_add_feature(${name}): ROUTES takes <function> <header>")
    endif()
    list(GET ARG_ROUTES 0 _function)
    list(GET ARG_ROUTES 1 _header)
    string(REGEX REPLACE "\\.h$" ".cpp" _source "${_header}")
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${_header}" OR NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${_source}")
      message(FATAL_ERROR "calvora_add_feature(${name}): ROUTES needs src/${_header} and src/${_source}")
    endif()
    if(NOT _header MATCHES "^presentation/features/([^/]+)/")
      message(FATAL_ERROR "calvora_add_feature(${name}): ROUTES header src/${_header} is not in a feature folder")
    endif()
    set(_owner "${CMAKE_MATCH_1}")
    # The rows are plain data: their library needs the row type only, so the route table
    # and everything that links it stay clear of the feature's screens.
    calvora_add_library(${name}_routes
      SOURCES "${PROJECT_SOURCE_DIR}/src/${_source}" "${PROJECT_SOURCE_DIR}/src/${_header}"
      DEPS Qt6::Core)
    set_property(GLOBAL APPEND PROPERTY CALVORA_FEATURE_ROUTES "${_function}|${_header}|${_owner}|${name}_routes")
  endif()
  if(ARG_SCREENS)
    list(LENGTH ARG_SCREENS _count)
    if(NOT _count EQUAL 2)
      message(FATAL_ERROR "calvora_add_feature(${name}): SCREENS takes <function> <header>")
    endif()
    list(GET ARG_SCREENS 0 _function)
    list(GET ARG_SCREENS 1 _header)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${_header}")
      message(FATAL_ERROR "calvora_add_feature(${name}): no header src/${_header}")
    endif()
    set_property(GLOBAL APPEND PROPERTY CALVORA_FEATURE_SCREENS "${_function}|${_header}")
  endif()
endfunction()

function(calvora_write_feature_screens target)
  get_property(_features GLOBAL PROPERTY CALVORA_FEATURES)
  get_property(_screens GLOBAL PROPERTY CALVORA_FEATURE_SCREENS)
  set(_includes "")
  set(_calls "")
  foreach(_entry IN LISTS _screens)
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _function)
    list(GET _entry 1 _header)
    string(APPEND _includes "#include \"${_header}\"\n")
    string(APPEND _calls "    ${_function}(screens);\n")
  endforeach()
  set(_file "${CMAKE_BINARY_DIR}/generated/app/feature_screens.cpp")
  set(_body "// Generated by calvora_write_feature_screens from the features' SCREENS: do not edit.\n")
  string(APPEND _body "#include \"app/feature_screens.h\"\n\n${_includes}\n")
  string(APPEND _body "namespace calvora {\n\nvoid registerFeatureScreens(AppScreenRegistry& screens) {\n")
  string(APPEND _body "${_calls}}\n\n}  // namespace calvora\n")
  # Written only when it changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT "${_file}" CONTENT "${_body}" @ONLY)
  target_sources(${target} PRIVATE "${_file}")
  set_source_files_properties("${_file}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PUBLIC ${_features})
endfunction()

function(calvora_write_feature_routes target)
  get_property(_routes GLOBAL PROPERTY CALVORA_FEATURE_ROUTES)
  set(_includes "")
  set(_groups "")
  set(_libraries "")
  foreach(_entry IN LISTS _routes)
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _function)
    list(GET _entry 1 _header)
    list(GET _entry 2 _owner)
    list(GET _entry 3 _library)
    string(APPEND _includes "#include \"${_header}\"\n")
    string(APPEND _groups "    groups.push_back({QStringLiteral(\"${_owner}\"), ${_function}()});\n")
    list(APPEND _libraries ${_library})
  endforeach()
  set(_file "${CMAKE_BINARY_DIR}/generated/app/feature_routes.cpp")
  set(_body "// Generated by calvora_write_feature_routes from the features' ROUTES: do not edit.\n")
  string(APPEND _body "#include \"app/routes/app_route_table.h\"\n\n${_includes}\n")
  string(APPEND _body "namespace calvora {\n\nstd::vector<AppRouteGroup> featureRouteGroups() {\n")
  string(APPEND _body "    std::vector<AppRouteGroup> groups;\n${_groups}    return groups;\n}\n\n}  // namespace calvora\n")
  file(CONFIGURE OUTPUT "${_file}" CONTENT "${_body}" @ONLY)
  target_sources(${target} PRIVATE "${_file}")
  set_source_files_properties("${_file}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PUBLIC ${_libraries})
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
