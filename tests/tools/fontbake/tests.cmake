# The font baker's atlases: the four the build bakes into the resource folder, and one baked
# here with cells as small as the glyphs, keep a transparent gutter round every cell.
set(dir ${CMAKE_CURRENT_LIST_DIR})
qv_add_test(${dir}/FontAtlas_test.cpp LABELS fonts)
add_dependencies(FontAtlas_test qv_resources fontbake)
target_compile_definitions(FontAtlas_test PRIVATE "QV_FONTBAKE=\"$<TARGET_FILE:fontbake>\""
  "QV_FONT_DIR=\"${QV_FONT_DIR}\"")
