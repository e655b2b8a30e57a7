// The names of the textures bound during the current frame, shown as a panel for debugging.
#pragma once

#include "GEngine.h"

#include <string>
#include <vector>

class TextureHistory
{
public:
    // Records the texture's name, or "null" for none.
    void AddTexture(GEngine::ITexture* texture);
    // Called at the start of every frame.
    void Reset();
    // A half-transparent panel over the screen listing the names in columns.
    void Draw();

    std::vector<std::string> Names;
};

TextureHistory& GetTextureHistory();
