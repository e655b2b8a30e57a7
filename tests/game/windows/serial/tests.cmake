# Cases that drive the game's windows through the program's loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The cabinet screens are centred panels on any screen: their cases once more on 1920 x 1080,
# named "1920.<case>".
gtest_discover_tests(GUI_CabinetLoop_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "1920."
  PROPERTIES LABELS serial TIMEOUT 300 ENVIRONMENT QV_SCREEN=1920x1080x24)
