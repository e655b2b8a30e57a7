# The scripted player: the real program played through the X server, on a 1920 x 1080 screen
# ("1920."), on 1366 x 768 ("1366.") and on 1024 x 768 ("1024."), each under an X server of its own
# (own-xvfb.sh), labelled "player" (never "display": the shared-server runs leave it alone).
# It needs the program and its resource folder built. Screenshots and their index page go to
# <build>/player/<width>x<height>/<path>/, one folder for each test case (path).
find_package(X11 REQUIRED)
if(NOT X11_XTest_FOUND)
  message(FATAL_ERROR "the scripted player needs the XTEST library (Debian: libxtst-dev)")
endif()
# One program for every path: each *_test.cpp here holds paths (test cases) that start the game anew.
file(GLOB QV_PLAYER_PATHS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(QVPlayer_test ${QV_PLAYER_PATHS} ${CMAKE_CURRENT_LIST_DIR}/QVPlayer.cpp)
target_include_directories(QVPlayer_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} /usr/include/stb)
target_link_libraries(QVPlayer_test PRIVATE GTest::gtest_main X11::X11 X11::Xtst ${QV_STB_LIBRARY}) # stb: PNG writing
# The mod paths pack their fixture mod with the game's own packer.
target_link_libraries(QVPlayer_test PRIVATE qv_frontend)
target_compile_definitions(QVPlayer_test PRIVATE
  QV_PLAYER_PROGRAM="$<TARGET_FILE:quorvane3>"
  QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QV_PLAYER_OUTPUT="${CMAKE_BINARY_DIR}/player")
add_dependencies(QVPlayer_test quorvane3 qv_resources)
set_target_properties(QVPlayer_test PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh)
foreach(size 1920x1080 1366x768 1024x768)
  string(REGEX REPLACE "x.*" "" width ${size})
  gtest_discover_tests(QVPlayer_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${width}."
    PROPERTIES LABELS player TIMEOUT 1800 ENVIRONMENT QV_SCREEN=${size}x24)
endforeach()
