# qv_add_own_display_tests(<folder>): every *_test.cpp of the folder becomes one GoogleTest
# executable whose cases each run under an X server of their own (own-xvfb.sh), labelled
# "serial". Such cases may move the pointer and rely on the window's focus, yet run in
# parallel with everything else. A folder named "serial" uses it from its tests.cmake:
#   include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
#   qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})
include_guard(GLOBAL)
function(qv_add_own_display_tests folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE qv_testsupport GTest::gtest_main)
    add_dependencies(${name} qv_resources)
    # The launcher wraps the listing of the cases and every case's run.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS serial TIMEOUT 300)
  endforeach()
endfunction()
