# CALVORA_SANITIZE builds every target, the tests and the tools with AddressSanitizer
# (with leak detection) and UndefinedBehaviorSanitizer. scripts/test --sanitize uses a
# build directory of its own for it, so the ordinary build is not recompiled.
option(CALVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(CALVORA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "CALVORA_SANITIZE needs GCC or Clang")
  endif()
  set(CALVORA_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's bounds instrumentation miscompiles calls through member-function
    # pointers taken in a structured-binding loop: the program then calls the wrong
    # getter (the catalogue test of every text getter fails only with it). The
    # address sanitizer still catches out-of-bounds reads and writes.
    list(APPEND CALVORA_SANITIZE_FLAGS -fno-sanitize=bounds)
  endif()
  add_compile_options(${CALVORA_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
