// The country's flag as one full-screen sprite behind the start screen, the reports and the game-over window.
#include "GUI_Flag.h"

#include "GEngine.h"

void GUI_Flag::SetFlag(std::string textureName)
{
    FlagName = textureName;
    GEngine* engine = GEngine::GetEngine();
    if (!engine->PState) return; // no window: nothing to load into
    engine->LockRenderer(__FILE__, __LINE__);
    Sprite.SetTexture(textureName);
    engine->UnlockRenderer();
    const float width = float(engine->CurrentMode.Width), height = float(engine->CurrentMode.Height);
    Sprite.Width = width;
    Sprite.Height = width;
    Sprite.PlaceLocal(width / 2.0f, height / 2.0f);
}

void GUI_Flag::Draw()
{
    if (Sprite.Texture.PRecord) Sprite.Draw();
}

GUI_Flag* GUI_GetFlag()
{
    static GUI_Flag instance;
    return &instance;
}
