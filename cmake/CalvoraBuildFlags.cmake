# Linker, debug information and warnings for every target of the tree.
#
# Why (measured on the tree at about 12% of its final size, 8 cores shared with other
# builds, so wall times are noisy; CPU times and sizes are the firmer figures): a clean
# CI run spent most of its time compiling debug information nobody reads there and
# linking it into every test program again (the areas are static libraries, so each
# program carries the debug information of every area it uses: test programs of up to
# 108 MB and a 5.3 GB build directory). The knobs below fix that without reorganising the
# tree; the record kit's compiled functions (core/json/record.h) cut the worst objects.
#
#   CALVORA_DEBUG_INFO  full | split | lines | none   (default: lines under CI=true, else split)
#     full   -g: everything in the objects, copied into archives and every program.
#     split  -g -gsplit-dwarf: the full information stays in one .dwo file beside each
#            object, where gdb reads it; archives and programs carry only a skeleton, so
#            a relink reads and writes a fraction of the bytes. The developers' default.
#     lines  -g1: file and line tables only, enough for backtraces and sanitizer reports.
#            The CI default. One network unity file: 14.3 s CPU and a 5.9 MB object,
#            against 18.9 s and 9.5 MB with -g.
#     none   no debug information.
#
#   mold, when installed (scripts/setup installs it), links in parallel: a test program
#   (core_network_tests) links in 1.0 s against 7.0 s with GNU ld. GNU ld otherwise, or
#   with -DCALVORA_USE_MOLD=OFF.
#
#   CALVORA_WARNINGS_AS_ERRORS (default ON): the tree builds without a warning, so a new
#   warning fails the build where it is made instead of piling up. The warnings themselves
#   (-Wall -Wextra -Wshadow) are set for our targets in CalvoraTargets.cmake.
#
#   CALVORA_SHARED_AREAS (default auto: on in Debug builds, off otherwise): each area is a
#   shared library in build/lib instead of an archive copied into every program that uses
#   it. Symbols keep the default visibility, so no export macros are needed, and an inline
#   variable in a header (the providers are compared by address) stays one object across
#   the libraries: the dynamic linker binds every reference to one definition. The
#   onboarding screens' tests override providers declared that way from the test program
#   and pass only if the feature library reads the same object. Each area links with
#   --no-undefined, so a missing DEPS entry fails at its own link. Programs carry an
#   absolute run path to build/lib (a copied program still starts, as the runner's tests
#   need). Release builds stay static: `app` then holds every area as before.
#   Measured on this machine in one session, CI=true, -j4, with the shared compiler cache
#   and a load of 30 to 48 from other builds (so wall times are noisy; sizes are firm):
#                                           static   shared   shared + compressed debug
#     build directory (du -sm)               3220 MB  1.6 GB   1435 MB
#     test programs (the executables)        1498 MB  306 MB   223 MB (largest 103 -> 9 MB)
#     touch core/state/element.h, build all   230 s    59 s
#     touch a core/state .cpp, build all       81 s   1.3 s    (one library relinked)
#     link and archive steps summed over a full build  741 s -> 232 s
#     ctest -j8 (57 programs, all passing)     68 s    59 s     40 s
#   A full build from a clean directory took 2988 s static and 2257 s shared here, but
#   the two ran side by side and hit the compiler cache differently (test objects do not
#   hit it across clones: unity files include sources by absolute path, so __FILE__ in
#   the assertions differs), so only the link figures compare them. Cold builds with the
#   cache off were not measured: the machine was too loaded to run two in the time.
#   Start-up: a test program loading most areas starts in about 250 ms against 210 ms
#   static; one with few areas in 100 ms against 210 ms.
#
#   Linked libraries and programs compress their debug sections (zlib), which costs no
#   compile: 351 MB of area libraries became 248 MB.
#
# Precompiled headers were not taken: they did not pay with unity builds.
#
# Records compile their kit functions once, in their own .cpp (CALVORA_RECORD_FUNCTIONS in
# core/json): the quote records' first unity file went from a 52 MB object and 1.93 GB of
# compiler memory to 23 MB and 1.66 GB, the drawing records' worst from 35 MB and 1.55 GB
# to 24 MB and 1.35 GB, since a nested record is now a call, not a copy of its reader.
#
# Tests run as one CTest entry per program (CalvoraTargets.cmake): a process per case cost
# 484 CPU-seconds, whole programs take a few seconds each.

set(_calvora_debug_default split)
if(DEFINED ENV{CI} AND "$ENV{CI}" STREQUAL "true")
  set(_calvora_debug_default lines)
endif()
set(CALVORA_DEBUG_INFO "${_calvora_debug_default}" CACHE STRING
    "Debug information in Debug and RelWithDebInfo builds: full, split, lines or none")
set_property(CACHE CALVORA_DEBUG_INFO PROPERTY STRINGS full split lines none)

# The build types' own -g is replaced by the chosen form.
foreach(_config DEBUG RELWITHDEBINFO)
  string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " CMAKE_CXX_FLAGS_${_config} "${CMAKE_CXX_FLAGS_${_config}}")
endforeach()
set(_calvora_with_debug "$<CONFIG:Debug,RelWithDebInfo>")
if(CALVORA_DEBUG_INFO STREQUAL "full")
  add_compile_options("$<${_calvora_with_debug}:-g>")
elseif(CALVORA_DEBUG_INFO STREQUAL "split")
  add_compile_options("$<${_calvora_with_debug}:-g;-gsplit-dwarf>")
elseif(CALVORA_DEBUG_INFO STREQUAL "lines")
  add_compile_options("$<${_calvora_with_debug}:-g1>")
elseif(NOT CALVORA_DEBUG_INFO STREQUAL "none")
  message(FATAL_ERROR "CALVORA_DEBUG_INFO must be full, split, lines or none, not '${CALVORA_DEBUG_INFO}'")
endif()

# Linked libraries and programs keep their debug sections compressed; gdb, addr2line
# and the sanitizers' symbolizer read them as they are.
if(NOT CALVORA_DEBUG_INFO STREQUAL "none")
  add_link_options("$<${_calvora_with_debug}:LINKER:--compress-debug-sections=zlib>")
endif()

option(CALVORA_USE_MOLD "Link with mold when it is installed" ON)
if(CALVORA_USE_MOLD)
  find_program(CALVORA_MOLD mold)
  if(CALVORA_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# CALVORA_SHARED_AREAS  auto | ON | OFF   (auto: shared in Debug builds, static otherwise)
set(CALVORA_SHARED_AREAS auto CACHE STRING
    "Build the tree's library areas as shared libraries: auto (in Debug builds), ON or OFF")
set_property(CACHE CALVORA_SHARED_AREAS PROPERTY STRINGS auto ON OFF)
if(CALVORA_SHARED_AREAS STREQUAL "auto")
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(CALVORA_SHARED_AREAS_ON ON)
  else()
    set(CALVORA_SHARED_AREAS_ON OFF)
  endif()
elseif(CALVORA_SHARED_AREAS)
  set(CALVORA_SHARED_AREAS_ON ON)
else()
  set(CALVORA_SHARED_AREAS_ON OFF)
endif()
set(CALVORA_AREA_LIBRARY_DIR "${CMAKE_BINARY_DIR}/lib")
set(CALVORA_SHARED_AREA_LINK_OPTIONS "")
# A shared area must name what it calls: without this a missing DEPS entry links and fails
# only when a program that happens not to pull the other area in is started.
# (Clang does not link the sanitizer runtime into shared libraries, so there it cannot.)
if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CALVORA_SANITIZE))
  list(APPEND CALVORA_SHARED_AREA_LINK_OPTIONS "LINKER:--no-undefined")
endif()
# A change inside an area relinks that area alone: its users find its symbols when they
# start, so they need no new link. (A changed header recompiles and relinks its users.)
if(CALVORA_SHARED_AREAS_ON)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

option(CALVORA_WARNINGS_AS_ERRORS "Fail the build on a compiler warning" ON)

# QT_NO_CAST_TO_ASCII and QT_NO_JAVA_STYLE_ITERATORS cost no edit today, so they keep the
# tree free of implicit QString-to-bytes conversions and of Java-style iterators.
# QT_NO_CAST_FROM_ASCII is not defined: the tests compare QString with string literals
# throughout (EXPECT_EQ(text, "...")), which it forbids; one test unity file alone gave 69
# errors and a model unity file 6, so hundreds of edits across the tree.
add_compile_definitions(QT_NO_CAST_TO_ASCII QT_NO_JAVA_STYLE_ITERATORS)
