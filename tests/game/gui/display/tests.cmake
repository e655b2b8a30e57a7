# Drawing tests of the media: transitions and the flag backdrop at the usual 1024 x 768, and again
# at 1366 x 768 under a screen of that size (a target wider than the screen is rounded, rows that
# are not a multiple of four bytes). Each case runs in a process of its own, as elsewhere.
foreach(name GUI_Transition_test GUI_Flag_test)
  qv_add_test(${CMAKE_CURRENT_LIST_DIR}/${name}.cpp LABELS display)
  gtest_discover_tests(${name} TEST_SUFFIX .Wide DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS display1366 TIMEOUT 300 ENVIRONMENT "QV_EXPECT_WIDTH=1366")
endforeach()
