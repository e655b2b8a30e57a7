// The strip across the top of the game screen.
#include "GUI_TopStrip.h"

#include "GEngine.h"

int GUI_TopStrip::TOPSTRIPHEIGHT = 62;

void GUI_TopStrip::SetScale(int screenWidth)
{
    TOPSTRIPHEIGHT = screenWidth <= 1024 ? 46 : 62;
}

void GUI_TopStrip::Open()
{
    SetScale(static_cast<int>(GEngine::GetEngine()->CurrentMode.Width));
}

void GUI_TopStrip::Close() {}
