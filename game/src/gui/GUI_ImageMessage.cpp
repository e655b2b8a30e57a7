// The modal message with a 200-pixel picture beside its text and an optional action button.
#include "GUI_ImageMessage.h"

#include "GUI_ButtonText.h"
#include "GUI_Sounds.h"
#include "app_game.h"
#include "LibTextEngine.h"

#include <algorithm>

namespace
{
constexpr float kTextGap = 20;   // between the picture and the text, and the text's right indent
constexpr float kTextBelow = 15; // the text starts this far into the client area
} // namespace

GUI_ImageMessage* GUI_ImageMessage::PTheWindow = nullptr;

void GUI_ImageMessage::Create(std::string image, std::string title, std::string text, std::string buttonKey,
                              Callback action)
{
    delete PTheWindow;
    new GUI_ImageMessage(image, title, text, buttonKey, action);
}

GUI_ImageMessage::GUI_ImageMessage(const std::string& image, const std::string& title,
                                   const std::string& text, const std::string& buttonKey, Callback action)
    : GUI_Dialog(true), Text(text), PAction(action)
{
    PTheWindow = this;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Measured at the width it is drawn at: from the picture's right edge + 20 to the client's.
    const float wrap = kWidth - 2 * MarginX - (110 + kPictureSize / 2 + kTextGap);
    const float textHeight = GetTextEngine()->GetWrappedHeight(text.c_str(), wrap);
    SetSize(kWidth, MarginTop + MarginBottom + std::max(kPictureSize, textHeight + kTextBelow) +
                        (action ? kActionBand : 0));
    PlaceCentral();
    SetModal(true);
    UpdateClientArea();
    Picture.Width = Picture.Height = kPictureSize;
    Picture.PlaceLocal(ClientArea.left + 110.0f, ClientArea.top + 110.0f);
    if (!image.empty()) Picture.SetTexture(image);
    SetRawTitle(title);
    if (action)
    {
        const float cx = (Rect.left + Rect.right) / 2.0f;
        PActionButton = new GUI_ButtonText(buttonKey, Action, 0);
        PActionButton->SetPosition(cx - 150, Rect.bottom - 40.0f, cx + 150, Rect.bottom - 10.0f);
        AddButton(PActionButton);
    }
}

GUI_ImageMessage::~GUI_ImageMessage()
{
    // However the message goes (its close icon, Escape, its action, a replacing message), its sound goes too.
    if (SoundSource != -1) GUI_GetSounds()->StopSound(SoundSource);
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_ImageMessage::Action(unsigned long arg)
{
    GUI_ImageMessage* clicked = PTheWindow;
    if (!clicked) return;
    const uint64_t serial = clicked->Token.Serial();
    if (clicked->PAction) clicked->PAction(arg);
    if (GUI_LiveToken::IsLive(serial)) delete clicked;
}

void GUI_ImageMessage::Close()
{
    delete PTheWindow;
}

void GUI_ImageMessage::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const float left = ClientArea.left + 110.0f + kPictureSize / 2 + kTextGap;
    text->AddWrappedString(Text.c_str(), left, ClientArea.top + kTextBelow, ClientArea.right - left,
                           GetGame()->ColourGrey, -1);
    Picture.Draw();
    text->ProcessTextQueue(-1);
}
