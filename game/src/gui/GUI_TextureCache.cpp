// The four frame textures shared by dialogs, text buttons, check boxes and panels.
#include "GUI_TextureCache.h"

namespace
{
constexpr const char* kNames[GUI_TextureCache::TEXTURE_COUNT] = {
    "19px_highlight.dds",
    "19px_grey.dds",
    "ui_general_textbutton.dds",
    "window_background.dds",
};
} // namespace

const char* GUI_TextureCache::FileName(TEXTURECACHE_ID id)
{
    return id >= 0 && id < TEXTURE_COUNT ? kNames[id] : "";
}

void GUI_TextureCache::Preload()
{
    // The window frame first: every dialog of the first screen shows it.
    for (TEXTURECACHE_ID id : {TEXTURE_WINDOW, TEXTURE_HIGHLIGHT, TEXTURE_GREY, TEXTURE_TEXTBUTTON})
        Textures[id].SetTexture(kNames[id]);
}

GUI_TextureCache* GUI_GetTextureCache()
{
    static GUI_TextureCache cache;
    return &cache;
}
