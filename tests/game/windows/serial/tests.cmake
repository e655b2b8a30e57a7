# Cases that drive the game's windows through the program's loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})
