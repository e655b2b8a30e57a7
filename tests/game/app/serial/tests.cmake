# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})
# The program itself is run by the process tests.
add_dependencies(APP_Program_test quorvane3)
# Its clean-exit case preloads the library that keeps the OpenGL driver mapped for the leak check.
if(TARGET qv_keeploaded)
  add_dependencies(APP_Program_test qv_keeploaded)
endif()
# The bad-files road makes its save with the headless runner and its mod archive with zlib.
add_dependencies(APP_BadFiles_test qv_runner)
target_link_libraries(APP_BadFiles_test PRIVATE ZLIB::ZLIB)
