// The modal OK / cancel question: one open at a time.
#include "GUI_ConfirmDialog.h"

#include "GDebugEngine.h"
#include "GUI_ButtonText.h"
#include "app_game.h"
#include "LibTextEngine.h"

namespace
{
// Builds a modal question and answers it through two static handlers. The buttons carry no pointer
// to the dialog, so Confirm and Close find it through PTheWindow, run its stored callback and then
// delete it. A callback may delete the dialog or open another, so both handlers and Draw note the
// token's serial first and touch the object afterwards only while that serial is live.
constexpr float kWidth = 420;
constexpr float kTextWidth = 380; // less the margins: where the text wraps
constexpr float kButtonBand = 60; // under the text: the buttons and their gap
} // namespace

GUI_ConfirmDialog* GUI_ConfirmDialog::PTheWindow = nullptr;

void GUI_ConfirmDialog::Create(std::string text, std::string title, Callback confirm, Callback cancel)
{
    // Deleting null does nothing, so the first question needs no test. An open one goes without
    // either callback being run.
    delete PTheWindow;
    new GUI_ConfirmDialog(text, title, confirm, cancel);
}

GUI_ConfirmDialog::GUI_ConfirmDialog(const std::string& text, const std::string& title, Callback confirm,
                                     Callback cancel)
    : GUI_Dialog(true), Text(text), PFunc(confirm), PCancelFunc(cancel)
{
    PTheWindow = this;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The font is set first because the height is measured with it. The width must match the one
    // Draw wraps at: 380 - 32 = 348 here, and 420 - 32 - 40 = 348 there.
    const float textHeight = GetTextEngine()->GetWrappedHeight(text.c_str(), kTextWidth - 2 * MarginX);
    SetSize(kWidth, textHeight + MarginTop + MarginBottom + kButtonBand);
    PlaceCentral();
    // The buttons below are placed from ClientArea, which still holds zeros until this call.
    UpdateClientArea();
    SetTitle(title);
    SetModal(true);
    GAssert(PFunc != nullptr, __FILE__, __LINE__, "PFunc");

    const RECT& c = ClientArea;
    POKButton = new GUI_ButtonText("CONFIRM_OK", Confirm, 0);
    POKButton->SetPosition(c.right - 160.0f, c.bottom - 40.0f, c.right - 15.0f, c.bottom - 10.0f);
    POKButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(POKButton);
    PCancelButton = new GUI_ButtonText("CONFIRM_CANCEL", Close, 0);
    PCancelButton->SetPosition(c.left + 15.0f, c.bottom - 40.0f, c.left + 160.0f, c.bottom - 10.0f);
    AddButton(PCancelButton);
}

GUI_ConfirmDialog::~GUI_ConfirmDialog()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_ConfirmDialog::Confirm(unsigned long)
{
    GUI_ConfirmDialog* clicked = PTheWindow;
    if (!clicked) return;
    // Copied before the callback, since clicked may be freed by the time it returns.
    const uint64_t serial = clicked->Token.Serial();
    if (clicked->PFunc) clicked->PFunc(0);
    if (GUI_LiveToken::IsLive(serial)) delete clicked;
}

void GUI_ConfirmDialog::Close(unsigned long)
{
    GUI_ConfirmDialog* clicked = PTheWindow;
    if (!clicked) return;
    const uint64_t serial = clicked->Token.Serial();
    if (clicked->PCancelFunc) clicked->PCancelFunc(0);
    if (GUI_LiveToken::IsLive(serial)) delete clicked;
}

void GUI_ConfirmDialog::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddWrappedString(Text.c_str(), ClientArea.left + 20.0f, ClientArea.top + 10.0f,
                           static_cast<float>(ClientArea.right - ClientArea.left - 40),
                           GetGame()->ColourBlack, -1);
    text->ProcessTextQueue(-1);
}
