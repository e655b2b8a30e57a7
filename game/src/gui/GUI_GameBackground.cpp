// The shared backdrop picture drawn behind the front-end screens and the full-screen windows.
#include "GUI_GameBackground.h"

#include "GEngine.h"

GUI_GameBackground::GUI_GameBackground()
{
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    Sprite.SetTexture("ui_mainmenu_backdrop.jpg");
    Sprite.Width = Sprite.Height = static_cast<float>(SideFor(mode.Width));
    Sprite.PlaceLocal(static_cast<float>(mode.Width / 2), static_cast<float>(mode.Height / 2));
}

void GUI_GameBackground::Draw()
{
    GEngine::GetEngine()->ClearScreen(0xFFFFFFFFu);
    Sprite.Draw();
}

GUI_GameBackground* GUI_GetGameBackground()
{
    static GUI_GameBackground background;
    return &background;
}
