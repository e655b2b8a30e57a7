# The synthesiser's tests: its building blocks (the same sources as the tool, built here with
# the sanitizers), the decoded sound files of the resource folder, and the sound names that
# the code and the data ask for.
add_library(qv_soundgen_checked STATIC ${QV_SOUNDGEN_SOURCES})
target_include_directories(qv_soundgen_checked PUBLIC ${CMAKE_SOURCE_DIR}/tools/soundgen)
target_link_libraries(qv_soundgen_checked PUBLIC PkgConfig::VORBISENC)

foreach(name SG_Blocks_test SG_Sources_test SoundFiles_test SoundNames_test)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE qv_soundgen_checked GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_RES_DATA="${CMAKE_BINARY_DIR}/res/data"
    QV_SOUNDGEN_DIR="${CMAKE_SOURCE_DIR}/tools/soundgen")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS sound TIMEOUT 300)
endforeach()
# The file and name checks read what the build synthesised.
add_dependencies(SoundFiles_test qv_sounds)
add_dependencies(SoundNames_test qv_sounds)
