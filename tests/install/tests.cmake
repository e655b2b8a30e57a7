# The installed game: this build installed into a temporary prefix, the program run from there
# under an X server of its own (label "install"). The install copies what the build made, so the
# test waits for the program and the resource folder.
add_executable(Install_test ${CMAKE_CURRENT_LIST_DIR}/Install_test.cpp)
target_link_libraries(Install_test PRIVATE qv_testsupport GTest::gtest_main)
target_compile_definitions(Install_test PRIVATE QV_CMAKE="${CMAKE_COMMAND}")
add_dependencies(Install_test quorvane3 qv_resources)
set_target_properties(Install_test PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh)
gtest_discover_tests(Install_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS install TIMEOUT 300)
