# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The top strip is laid out by the screen's width.
qv_own_display_sizes(GUI_TopStripLoop_test 1280x1024 1920x1080)
