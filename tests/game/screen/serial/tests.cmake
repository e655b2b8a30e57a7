# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The map is laid out for the largest common screen too, and the top strip by the screen's
# width: every case once more on 1920 x 1080, the strip's also on 1280 x 1024.
file(GLOB game_screen_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${game_screen_tests})
  get_filename_component(name ${src} NAME_WE)
  qv_own_display_sizes(${name} 1920x1080)
endforeach()
qv_own_display_sizes(GUI_TopStripLoop_test 1280x1024)
