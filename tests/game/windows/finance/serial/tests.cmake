# The finance window through the program's loop, each case under an X server of its own: on
# 1024 x 768 and 1366 x 768, and once more on 1280 x 1024, 1500 x 1000 (three summary
# columns) and 1920 x 1080 (four columns, the wide tabs), named "<width>.<case>".
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})
file(GLOB finance_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${finance_tests})
  get_filename_component(name ${src} NAME_WE)
  foreach(screen 1280x1024 1500x1000 1920x1080)
    string(REGEX REPLACE "x.*" "" width ${screen})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${width}."
      PROPERTIES LABELS serial TIMEOUT 900 ENVIRONMENT QV_SCREEN=${screen}x24)
  endforeach()
endforeach()
