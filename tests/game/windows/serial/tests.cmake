# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The details windows show their picture from 1280 pixels wide and their change markers from
# 900 high: every case once more on a 1920 x 1080 server, named "1920.<case>".
file(GLOB details_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${details_tests})
  get_filename_component(name ${src} NAME_WE)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "1920."
    PROPERTIES LABELS serial TIMEOUT 300 ENVIRONMENT QV_SCREEN=1920x1080x24)
endforeach()
