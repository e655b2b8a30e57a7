// Buttons drawn as a picture: the icon button, the hold-to-repeat button, the help icon and a dialog's close
// icon.
#include "GUI_IconButton.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_FeatureManager.h"
#include "GUI_WindowBase.h"

#include <cstring>

namespace
{
constexpr unsigned long kWhite = 0xFFFFFFFF;
constexpr unsigned long kDimmed = 0x80808080; // grey at half alpha
} // namespace

GUI_IconButton::GUI_IconButton(const char* texture, Callback callback, unsigned long arg)
    : GUI_ButtonBase(callback, arg)
{
    // The null test comes first because strlen must not be given a null pointer.
    if (texture && std::strlen(texture) >= 2)
    {
        NormalSprite.SetTexture(texture);
        HighlightSprite.SetTexture(texture);
    }
}

void GUI_IconButton::SetTexture(const char* name)
{
    // Only the normal picture changes; the highlight keeps its texture until SetHighlightTexture
    // is called.
    NormalSprite.SetTexture(name);
}

void GUI_IconButton::SetHighlightTexture(const char* name)
{
    HighlightSprite.SetTexture(name);
}

void GUI_IconButton::SetAtlasUVs(int rows, int columns, int normalCell, int highlightCell)
{
    NormalSprite.SetUV(rows, columns, normalCell);
    HighlightSprite.SetUV(rows, columns, highlightCell);
}

void GUI_IconButton::SetAtlasUVs(int cells, int normalCell, int highlightCell)
{
    NormalSprite.SetUV(cells, normalCell);
    HighlightSprite.SetUV(cells, highlightCell);
}

void GUI_IconButton::PlaceSprite()
{
    const float w = static_cast<float>(Rect.right - Rect.left),
                h = static_cast<float>(Rect.bottom - Rect.top);
    // Dividing by a float keeps half pixels: edges at 10 and 35 give a centre of 22.5.
    const float cx = (Rect.left + Rect.right) / 2.0f, cy = (Rect.top + Rect.bottom) / 2.0f;
    for (CTexturedSprite* s : {&NormalSprite, &HighlightSprite})
    {
        s->Width = w;
        s->Height = h;
        s->PlaceLocal(cx, cy);
    }
}

GUI_IconButton* GUI_IconButton::CornerClose(Callback callback, unsigned long arg, float right, float top,
                                            float size)
{
    auto* button = new GUI_IconButton("ui_atlas1.dds", callback, arg);
    button->SetAtlasUVs(4, 8, 27, 28);
    // With right 800, top 0 and size 64 the icon spans x 726 to 790 and y 10 to 74.
    button->SetPosition(right - 10.0f - size, top + 10.0f, right - 10.0f, top + 10.0f + size);
    button->PlaceSprite();
    return button;
}

void GUI_IconButton::Draw()
{
    // Placing the sprites on every draw makes them follow a button that was moved or resized since
    // the last frame.
    PlaceSprite();
    // The disabled state is tested first, so a dimmed button shows no highlight and ignores
    // BDrawNormal.
    if (!BEnabled)
    {
        NormalSprite.SetVertexColor(kDimmed);
        NormalSprite.Draw();
    }
    else if (MouseInside())
    {
        // With BDrawHighlight off, no sprite is drawn under the mouse; the normal picture does not
        // stand in.
        if (BDrawHighlight)
        {
            HighlightSprite.SetVertexColor(kWhite);
            HighlightSprite.Draw();
        }
    }
    else if (BDrawNormal)
    {
        NormalSprite.SetVertexColor(kWhite);
        NormalSprite.Draw();
    }
    GUI_ButtonBase::Draw();
}

void GUI_IconHoldButton::Click()
{
    // Only a click the road lets through starts the repeats, which skip the road.
    const bool passes = BEnabled && GUI_GetFeatureManager()->IsButtonAllowed(Name);
    // The serial is copied to a local because the click's callback may delete this button, after
    // which no member may be read, BHeld included.
    const uint64_t self = Token.Serial();
    GUI_ButtonBase::Click();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (passes) BHeld = true;
}

void GUI_IconHoldButton::Draw()
{
    if (BHeld)
    {
        // The release test runs before the repeat, so the frame that sees the button up or the
        // mouse outside makes no further call.
        if (!MouseInside() || !GetInput()->BLeftDown)
            BHeld = false;
        else if (PCallback)
        {
            const uint64_t self = Token.Serial();
            PCallback(CallbackArg);
            if (!GUI_LiveToken::IsLive(self)) return; // the callback deleted this button
        }
    }
    GUI_IconButton::Draw();
}

// A null key is stored as an empty string, since std::string cannot be built from null.
GUI_HelpButton::GUI_HelpButton(const char* key)
    : GUI_IconButton("smallbuttons.dds", nullptr, 0), HelpKey(key ? key : "")
{
    SetAtlasUVs(16, 6, 7);
}

GUI_CloseButton::GUI_CloseButton() : GUI_IconButton("ui_atlas1.dds", nullptr, 0)
{
    SetAtlasUVs(4, 8, 27, 28);
}

// This replaces the base click entirely, so no callback is needed. Callers must check the button's
// serial before using it again.
void GUI_CloseButton::Click()
{
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GAssert(POwner != nullptr, __FILE__, __LINE__, "POwner");
    if (POwner) delete POwner; // this button goes with it
}
