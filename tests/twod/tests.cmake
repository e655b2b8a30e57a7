# The 2D drawing tests draw with the fonts that the resource folder's assembly bakes.
foreach(test CTexturedSprite_test GVertexBuffer_test CLoadedTexture_test GUI_ShaderManager_test TextureHistory_test)
  if(TARGET ${test})
    add_dependencies(${test} qv_resources)
  endif()
endforeach()

# The hover test moves the one pointer of the X server, which the windows of other drawing
# tests would take from it: it runs alone.
add_executable(GUI_InputManagerHover_test ${CMAKE_CURRENT_LIST_DIR}/GUI_InputManagerHover_test.cpp)
target_link_libraries(GUI_InputManagerHover_test PRIVATE qv_testsupport GTest::gtest_main)
add_dependencies(GUI_InputManagerHover_test qv_resources)
gtest_discover_tests(GUI_InputManagerHover_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS display RUN_SERIAL TRUE TIMEOUT 300)
