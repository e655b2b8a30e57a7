# Drawing tests of the toolkit, the widgets and the media, each case in a process of its own
# under the shared 1024 x 768 screen. A folder with its own tests.cmake is skipped by the
# generic rule, so every test of the folder is added here. Transitions and the flag backdrop run
# again at 1366 x 768 under a screen of that size (a target wider than the screen is rounded,
# rows that are not a multiple of four bytes).
file(GLOB qv_gui_display_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${qv_gui_display_tests})
  qv_add_test(${src} LABELS display)
endforeach()
foreach(name GUI_Transition_test GUI_Flag_test)
  gtest_discover_tests(${name} TEST_SUFFIX .Wide DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS display1366 TIMEOUT 300 ENVIRONMENT "QV_EXPECT_WIDTH=1366")
endforeach()
