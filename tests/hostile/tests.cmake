# Hostile files against the whole game (tests "hostile.*", label "player": the first ctest pass
# of tools/test.sh runs them): each case plays the real program, or the headless runner for a saved
# game's values, under an X server of its own (own-xvfb.sh) on a 1024 x 768 screen, once without
# the file and once with it. A case may start the program through a script of its own instead of
# making a file (full-disk.sh: the savegames folder on a full disk); it is skipped where the
# machine refuses what the script needs. QV_HOSTILE_FIGURES=<file> appends both runs' figures to
# the file as table rows (tools/hostile-figures.sh).
find_package(X11 REQUIRED)
add_executable(QVHostile_test ${CMAKE_CURRENT_LIST_DIR}/QVHostile_test.cpp ${CMAKE_SOURCE_DIR}/tests/player/QVPlayer.cpp)
target_include_directories(QVHostile_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/player /usr/include/stb)
# The picture files come from the image tests' builders (tests/engine/render), which encode JPEG.
target_include_directories(QVHostile_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/render)
target_link_libraries(QVHostile_test PRIVATE GTest::gtest_main X11::X11 X11::Xtst ${QV_STB_LIBRARY} ZLIB::ZLIB
  PkgConfig::TURBOJPEG)
target_sources(QVHostile_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/engine/QVZipWriter.cpp)
target_include_directories(QVHostile_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/engine)
target_compile_definitions(QVHostile_test PRIVATE
  QV_PLAYER_PROGRAM="$<TARGET_FILE:quorvane3>"
  QV_RUNNER_PROGRAM="$<TARGET_FILE:qv_runner>"
  QV_RESOURCE_FOLDER="${CMAKE_BINARY_DIR}/res"
  QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QV_PLAYER_OUTPUT="${CMAKE_BINARY_DIR}/hostile")
add_dependencies(QVHostile_test quorvane3 qv_runner qv_resources)
set_target_properties(QVHostile_test PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/own-xvfb.sh)
gtest_discover_tests(QVHostile_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "hostile."
  PROPERTIES LABELS player TIMEOUT 900 ENVIRONMENT QV_SCREEN=1024x768x24)
