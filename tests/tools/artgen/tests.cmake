# The game's own art: the name checks on the build's resource folder (every texture the data
# and the code ask for is made once), the generator's refusals of bad data, its image library,
# and under Xvfb the loading of every texture, the two effects and a scene drawn from the art.
set(dir ${CMAKE_CURRENT_LIST_DIR})
foreach(name ArtNames ImageWriter Raster ArtgenFailures)
  qv_add_test(${dir}/${name}_test.cpp LABELS art)
  target_include_directories(${name}_test PRIVATE ${dir})
endforeach()
target_link_libraries(ImageWriter_test PRIVATE qv_imaging)
target_link_libraries(Raster_test PRIVATE qv_imaging)
# The name checks read the assembled resource folder.
add_dependencies(ArtNames_test qv_resources)
add_dependencies(ArtgenFailures_test artgen)
target_compile_definitions(ArtgenFailures_test PRIVATE "QV_ARTGEN=\"$<TARGET_FILE:artgen>\""
  "QV_FA_TTF=\"${QV_FA_TTF}\"" "QV_FA_NAMES=\"${QV_FA_NAMES}\"" "QV_FONT_DIR=\"${QV_FONT_DIR}\"")

qv_add_test(${dir}/display/ArtDisplay_test.cpp LABELS display)
target_include_directories(ArtDisplay_test PRIVATE ${dir})
target_compile_definitions(ArtDisplay_test PRIVATE "QV_ART_MANIFEST=\"${CMAKE_BINARY_DIR}/res-manifests/art.txt\"")
