# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The front end is laid out for the largest common screen too: every case once more on a
# 1920 x 1080 server, named "1920.<case>".
file(GLOB front_end_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${front_end_tests})
  get_filename_component(name ${src} NAME_WE)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "1920."
    PROPERTIES LABELS serial TIMEOUT 300 ENVIRONMENT QV_SCREEN=1920x1080x24)
endforeach()

# The achievements screen's tallest panel needs a screen of 1184 rows: its cases once more on
# 1920 x 1200, named "1200.<case>".
gtest_discover_tests(GUI_AchievementsLoop_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "1200."
  PROPERTIES LABELS serial TIMEOUT 300 ENVIRONMENT QV_SCREEN=1920x1200x24)
