// The framed text button, and the text button with an icon left of its text.
#include "GUI_ButtonText.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "app_game.h"
#include "LibTextEngine.h"

namespace
{
// Draws a label over a frame whose colours follow the button's state, with an optional icon beside
// the label. DrawFrame must run before the label is queued, since it also picks TextColour for
// that frame. Both Draw methods flush the text queue themselves and leave the tooltip and the end
// of the highlight to the base class. The cropping methods measure against Width, so the button
// needs its position first.
constexpr LibColor kWhiteFrame{255, 255, 255, 255};
constexpr LibColor kHighlightFrame{44, 158, 255, 255};
constexpr LibColor kSelectedFrame{149, 206, 255, 255};
constexpr unsigned long kDisabledText = 0x80808080; // grey at half alpha
constexpr unsigned long kWhiteText = 0xFFFFFFFF;
constexpr float kTextRise = 13; // the label's top above the button's middle
constexpr float kFrameBorder = 8;
} // namespace

GUI_ButtonText::GUI_ButtonText(const std::string& key, Callback callback, unsigned long arg)
    : GUI_ButtonBase(callback, arg), Text(GTranslation::GetString(key.c_str()))
{
    Background.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
}

void GUI_ButtonText::SetText(const std::string& key)
{
    Text = GTranslation::GetString(key.c_str());
}

void GUI_ButtonText::SetRawText(const std::string& text)
{
    Text = text;
}

void GUI_ButtonText::Init()
{
    Background.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
    BSelected = false;
}

void GUI_ButtonText::CropTextToDots()
{
    GAssert(Width > 0, __FILE__, __LINE__, "Width > 0");
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The cropped label replaces Text, so widening the button later does not bring the lost
    // characters back; set the text again first.
    Text = GetTextEngine()->GetCroppedToDots(Width - 10, Text);
}

void GUI_ButtonText::DrawBG()
{
    Background.Draw();
}

void GUI_ButtonText::DrawFrame()
{
    LibColor frame = kWhiteFrame;
    // Disabled wins over highlighted and selected: the frame stays white and only the text greys.
    if (!BEnabled)
        TextColour = kDisabledText;
    else if (State == 1)
    {
        frame = kHighlightFrame;
        TextColour = kWhiteText;
    }
    else
    {
        // Selection shows only while the button is not highlighted, as the hover colour takes
        // precedence.
        if (BSelected) frame = kSelectedFrame;
        TextColour = GetGame()->ColourDarkGrey;
    }
    Background.SetColor(frame);
    Background.SetPosition(Rect, kFrameBorder, true);
    Background.Draw();
}

void GUI_ButtonText::Draw()
{
    DrawFrame();
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    LibTextEngine* text = GetTextEngine();
    // With top 100 and bottom 140 the label's top lies at 120 - 13 = 107.
    text->AddQueueString(Text, static_cast<float>(Rect.left), (Rect.top + Rect.bottom) / 2.0f - kTextRise,
                         TextColour, static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    GUI_ButtonBase::Draw();
}

GUI_IconTextButton::GUI_IconTextButton(const char* key, const char* icon, const char* hoverIcon,
                                       Callback callback, int arg)
    : GUI_ButtonText(key ? key : "", callback, static_cast<unsigned long>(arg))
{
    const char* names[2] = {icon, hoverIcon};
    CTexturedSprite* sprites[2] = {&Icon, &HoverIcon};
    for (int i = 0; i < 2; ++i)
    {
        // A null name leaves that sprite without a texture, but its size and UV are still set.
        if (names[i]) sprites[i]->SetTexture(names[i]);
        sprites[i]->Width = sprites[i]->Height = kIconSize;
        // Only the top left part of the texture is shown; 40 pixels are 0.625 of 64, so a texture
        // 64 wide maps one texel to one pixel.
        sprites[i]->SetUV(0, 0, kIconUV, kIconUV);
    }
}

void GUI_IconTextButton::Initialise()
{
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    Text = GetTextEngine()->GetCroppedToDots(Width - 57, Text);
}

void GUI_IconTextButton::Draw()
{
    DrawFrame();
    GEngine* engine = GEngine::GetEngine();
    // The filter is engine state that outlasts this draw, so linear is put back right after the
    // icon.
    engine->SetPointFilter();
    CTexturedSprite& icon = (BEnabled && State == 1) ? HoverIcon : Icon;
    // The sprite keeps its vertex colour between frames, so full white has to be written again
    // once the button is enabled; disabled, the icon has a quarter of its opacity.
    if (&icon == &Icon) Icon.SetVertexColor(BEnabled ? 0xFFFFFFFFul : 0x40FFFFFFul);
    icon.PlaceLocal(Rect.left + 26.0f, (Rect.top + Rect.bottom) / 2.0f);
    icon.ClampTexelsToPixels();
    icon.Draw();
    engine->SetLinearFilter();
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    LibTextEngine* text = GetTextEngine();
    // The label is centred in the room right of the icon: on a button 200 wide it runs from 52 to
    // 52 + 142 = 194, leaving 6 pixels at the right.
    text->AddQueueString(Text, Rect.left + 52.0f, (Rect.top + Rect.bottom) / 2.0f - kTextRise, TextColour,
                         static_cast<float>(Rect.right - Rect.left - 58), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    GUI_ButtonBase::Draw();
}
