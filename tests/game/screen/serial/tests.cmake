# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The top strip is laid out by the screen's width: its cases once more on 1280 x 1024 and
# 1920 x 1080 servers, named "1280.<case>" and "1920.<case>".
foreach(size 1280x1024 1920x1080)
  string(REGEX REPLACE "x.*" "" width ${size})
  gtest_discover_tests(GUI_TopStripLoop_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${width}."
    PROPERTIES LABELS serial TIMEOUT 300 ENVIRONMENT QV_SCREEN=${size}x24)
endforeach()
