# Drawing-device tests of other shapes than one process per test case under the default screen.

# Start-up on drivers with less OpenGL than usual: Mesa reads its override variables once per
# process, so each driver is a test of its own. Mesa hides the EXT framebuffer blit only
# together with the EXT framebuffer objects ("nofbo").
add_executable(GEngineExtensions_test ${CMAKE_CURRENT_LIST_DIR}/GEngineExtensions_test.cpp)
target_link_libraries(GEngineExtensions_test PRIVATE qv_enginetestsupport GTest::gtest_main)
set(qv_driver_gl15 "MESA_GL_VERSION_OVERRIDE=1.5")
set(qv_driver_nofbo "MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object")
set(qv_driver_extfbo "MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object")
foreach(driver gl15 nofbo extfbo)
  add_test(NAME GEngineExtensions.${driver} COMMAND GEngineExtensions_test)
  set_tests_properties(GEngineExtensions.${driver} PROPERTIES LABELS display TIMEOUT 300
    ENVIRONMENT "QV_DRIVER=${driver};${qv_driver_${driver}}")
endforeach()

# Screenshots of a window 1366 pixels wide, whose rows are not a multiple of four bytes; run
# under a 1366 x 768 screen.
add_test(NAME GEngineScreenshot.Wide COMMAND GEngine_test --gtest_filter=GEngineScreenshotTest.*)
set_tests_properties(GEngineScreenshot.Wide PROPERTIES LABELS display1366 TIMEOUT 300
  ENVIRONMENT "QV_EXPECT_WIDTH=1366")

# Buffers on a driver without range mapping and base-vertex draws: the whole buffer is mapped
# and the arrays start at the base vertex themselves.
add_test(NAME OGLBuffer.OlderDriver COMMAND OGLBuffer_test)
set_tests_properties(OGLBuffer.OlderDriver PROPERTIES LABELS display TIMEOUT 300
  ENVIRONMENT "MESA_EXTENSION_OVERRIDE=-GL_ARB_map_buffer_range -GL_ARB_draw_elements_base_vertex")
