// The four frame textures shared by dialogs, text buttons, check boxes and panels.
#pragma once

// Loaded once when the drawing device starts (and again when it is rebuilt), before any
// frame chooses its texture by id. One instance through GUI_GetTextureCache(). Main thread
// only, under the renderer lock.

#include "CLoadedTexture.h"

#include <string>

class GUI_TextureCache
{
public:
    enum TEXTURECACHE_ID
    {
        TEXTURE_HIGHLIGHT = 0,  // "19px_highlight.dds"
        TEXTURE_GREY = 1,       // "19px_grey.dds"
        TEXTURE_TEXTBUTTON = 2, // "ui_general_textbutton.dds"
        TEXTURE_WINDOW = 3,     // "window_background.dds"
        TEXTURE_COUNT = 4,
    };

    void Preload();
    static const char* FileName(TEXTURECACHE_ID id);
    SmartTexture& Get(TEXTURECACHE_ID id) { return Textures[id]; }

    SmartTexture Textures[TEXTURE_COUNT];
};

GUI_TextureCache* GUI_GetTextureCache();
