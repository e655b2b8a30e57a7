# qv_add_own_display_tests(<folder>): every *_test.cpp of the folder becomes one GoogleTest
# executable whose cases each run under an X server of their own (own-xvfb.sh), labelled
# "serial", once on a 1024 x 768 screen and once, named "1366.<case>", on 1366 x 768 (a game
# test; an engine test's 2D fixture wants a window of exactly 1024 x 768, which a larger screen
# would replace by its own, so it runs on 1024 x 768 only). Such cases may move the pointer and
# rely on the window's focus, yet run in parallel with everything else. Each executable also runs once whole ("<name>.whole", label "whole"): all
# its cases in one process under one X server of 1024 x 768, so a start-up after a shut-down
# in the same process keeps working and no case depends on a fresh process.
# Every folder named "serial" gets it: from tests/CMakeLists.txt, or from its own tests.cmake
# where it adds more (sizes, leak checks, dependencies):
#   include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
#   qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})
include_guard(GLOBAL)
function(qv_add_own_display_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    # An engine test stands on the engine's support alone, as the engine's other tests do.
    set(engine_test FALSE)
    if(folder MATCHES "/tests/engine/")
      set(engine_test TRUE)
      target_link_libraries(${name} PRIVATE qv_enginetestsupport GTest::gtest_main)
    else()
      target_link_libraries(${name} PRIVATE qv_testsupport GTest::gtest_main)
    endif()
    add_dependencies(${name} qv_resources)
    # The launcher wraps the listing of the cases and every case's run.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS serial TIMEOUT 900)
    if(NOT engine_test)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "1366."
        PROPERTIES LABELS serial TIMEOUT 900 ENVIRONMENT QV_SCREEN=1366x768x24)
    endif()
    add_test(NAME ${name}.whole COMMAND ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.whole PROPERTIES LABELS whole TIMEOUT 900 ENVIRONMENT QV_SCREEN=1024x768x24)
  endforeach()
endfunction()

# qv_own_display_sizes(<test executable> <WIDTHxHEIGHT>...): the test's cases once more on
# servers of those sizes, each case named "<width>.<case>" (a height other than the common
# one for that width is named by the height instead, e.g. "1200." for 1920 x 1200; "900." for
# 1600 x 900, as "1600." names 1600 x 1200).
function(qv_own_display_sizes name)
  foreach(size ${ARGN})
    string(REGEX REPLACE "x.*" "" width ${size})
    string(REGEX REPLACE ".*x" "" height ${size})
    set(prefix ${width})
    if(size STREQUAL "1920x1200" OR size STREQUAL "1600x900")
      set(prefix ${height})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}."
      PROPERTIES LABELS serial TIMEOUT 900 ENVIRONMENT QV_SCREEN=${size}x24)
  endforeach()
endfunction()

# The library preloaded into leak-checked runs (QVKeepLoaded.c), beside the test executables:
# it keeps every library loaded to the end, so LeakSanitizer can name the OpenGL driver's
# frames for leaks.supp.
if(NOT TARGET qv_keeploaded)
  add_library(qv_keeploaded SHARED ${CMAKE_CURRENT_LIST_DIR}/QVKeepLoaded.c)
  set_target_properties(qv_keeploaded PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Without the sanitizers of the rest: it is loaded before their runtime.
  target_compile_options(qv_keeploaded PRIVATE -fno-sanitize=all)
  target_link_options(qv_keeploaded PRIVATE -fno-sanitize=all)
endif()

# qv_own_display_leak_check(<test executable> <gtest filter>): the cases the filter picks once
# more, named "leaks.<case>", under LeakSanitizer with leaks.supp: a case that ends the program
# (its release and SDL_Quit) fails on any leak of ours. Only sanitizer builds check leaks.
function(qv_own_display_leak_check name filter)
  if(NOT QV_SANITIZE)
    return()
  endif()
  add_dependencies(${name} qv_keeploaded)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "leaks."
    TEST_FILTER "${filter}"
    PROPERTIES LABELS serial TIMEOUT 900 ENVIRONMENT QV_LEAK_CHECK=1)
endfunction()
