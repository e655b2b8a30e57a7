// The advisor's message box: picture, title, text typed out, Next and Quit.
#include "GUI_TutorialWindow.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kVerticesPerGlyph = 4; // one queued glyph
} // namespace

GUI_TutorialWindow* GUI_TutorialWindow::PTheWindow = nullptr;
bool GUI_TutorialWindow::BClosingInTurn = false;

// On a 1920 by 1080 screen, x -420, y -100, width 400 and text height 150.2 give left 1500 and top
// 980. The height is 151 + 94 = 245, which would end at 1225, so the top moves up to 835. Text up
// to 104 pixels high gets the minimum height of 198.
RECT GUI_TutorialWindow::Placement(float x, float y, int width, float textHeight, int screenWidth,
                                   int screenHeight)
{
    if (x < 0) x += static_cast<float>(screenWidth);
    if (y < 0) y += static_cast<float>(screenHeight);
    const int height = std::max(kMinHeight, static_cast<int>(std::ceil(textHeight)) + kTextRoom);
    if (y + height > screenHeight) y = static_cast<float>(screenHeight - height);
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    return {left, top, left + width, top + height};
}

GUI_TutorialWindow::GUI_TutorialWindow(GUI_TutorialEvent* event) : PEvent(event)
{
    PTheWindow = this;
    // A copy, so the message keeps its token and the title is filled in afresh each time it is
    // shown. The replacement precedes the measuring because it changes the text's length.
    Text = event->Text;
    const SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    GTranslation::ReplaceToken(Text, "<PRESIDENT>", mission ? mission->jobtitle.c_str() : "");

    const GEngine* engine = GEngine::GetEngine();
    APP_Game* game = GetGame();
    // The font and the wrapping width must be those Draw uses for the text, or the measured height
    // would not fit what is drawn.
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float textHeight =
        GetTextEngine()->GetWrappedHeight(Text.c_str(), static_cast<float>(event->Width - kTextMargin));
    const RECT r = Placement(event->X, event->Y, event->Width, textHeight, engine->CurrentMode.Width,
                             engine->CurrentMode.Height);
    SetPosition(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                static_cast<float>(r.bottom));

    Picture.SetTexture("advisor.dds");
    Picture.Width = Picture.Height = kPictureSize;
    Picture.PlaceLocal(r.left + 74.0f, r.top + 94.0f);

    PNext = new GUI_ButtonText("TUTORIAL_NEXT", Next, 0);
    PNext->SetPosition((r.left + r.right) / 2.0f, r.bottom - 40.0f, r.right - 10.0f, r.bottom - 10.0f);
    // The name the tutorial compares with in Notify and NextEvent; the two must stay the same.
    PNext->SetName("TUTORIAL_NEXT");
    PNext->BRespondsAlways = true;
    if (!event->BShowNext) PNext->BVisible = PNext->BEnabled = false;
    AddButton(PNext);
    PQuit = new GUI_ButtonText("TUTORIAL_QUIT", Quit, 0);
    // In a window narrower than 410 pixels the button ends 10 pixels short of Next's left edge.
    const float quitRight = std::min(r.left + 200.0f, (r.left + r.right) / 2.0f - 10.0f);
    // At a width of 400 Quit ends at left + 190 and Next begins at left + 200.
    PQuit->SetPosition(r.left + 10.0f, r.bottom - 40.0f, quitRight, r.bottom - 10.0f);
    PQuit->BRespondsAlways = true;
    AddButton(PQuit);

    AddToGUI();
    if (event->BModal) SetModal(true);
    Frame.AddShadow();
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(r, 20, true);
}

GUI_TutorialWindow::~GUI_TutorialWindow()
{
    // Cleared before the end script and CancelTutorial run, so that a Close reached from either
    // finds no window and does not delete this one again. The test spares a newer window's
    // pointer.
    if (PTheWindow == this) PTheWindow = nullptr;
    if (PEvent) PEvent->Finish();
    // Escape, or the game screen closing its dialogs: nothing is left to quit from.
    if (!BClosingInTurn) GUI_GetTutorial()->CancelTutorial();
}

void GUI_TutorialWindow::Create(GUI_TutorialEvent* event)
{
    Close();
    // The constructor stores the pointer in PTheWindow, through which Close later deletes the
    // window.
    new GUI_TutorialWindow(event);
}

void GUI_TutorialWindow::Close()
{
    if (!PTheWindow) return;
    GUI_TutorialWindow* window = PTheWindow;
    // Forgotten before the delete, so a Close called from the end script returns at once. The flag
    // keeps the destructor from ending the sequence that the caller may be about to continue.
    PTheWindow = nullptr;
    BClosingInTurn = true;
    delete window;
    BClosingInTurn = false;
}

void GUI_TutorialWindow::Next(unsigned long)
{
    // This deletes the window the click came from, so nothing here may use it afterwards.
    GUI_GetTutorial()->NextEvent();
}

void GUI_TutorialWindow::Quit(unsigned long)
{
    GUI_GetTutorial()->CancelTutorial();
}

void GUI_TutorialWindow::Draw()
{
    if (!BVisible) return;
    if (BModal) GUI_GetWindowManager()->MakeModalTopmost(this);
    // Typing starts with the first visible frame, not when the window is made.
    if (TypingTimer.BPaused) TypingTimer.StartTimer();
    Frame.Draw();
    Picture.Draw();
    // A button handled in DrawButtons may delete this window. The serial is kept in a local so
    // that the check after it touches no member.
    const uint64_t self = Token.Serial();
    DrawButtons();
    if (!GUI_LiveToken::IsLive(self)) return;

    TypingTimer.Update();
    // After 250 ms this is 25, shared by the title and the text.
    CharactersShown = static_cast<int>(TypingTimer.Total / kMsPerCharacter);
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const float pictureRight = Rect.left + 138.0f;
    const float width = static_cast<float>(Rect.right - Rect.left - kTextMargin);
    // Each font flushes its own glyphs; the title's count comes off the text's share.
    game->SetFont(APP_Game::FONT_BOLD_24);
    const int before = text->QueueCount;
    text->AddQueueString(PEvent->Title, pictureRight + 10.0f, Rect.top + 15.0f, game->ColourBlack, width,
                         LibTextEngine::CENTRE);
    // A 12-glyph title adds 48 to the queue count, giving 12. With 25 characters allowed the title
    // shows whole and the text gets 13.
    const int titleGlyphs = (text->QueueCount - before) / kVerticesPerGlyph;
    text->ProcessTextQueue(CharactersShown);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Text, pictureRight + 20.0f, Rect.top + 44.0f, width, game->ColourBlack, -1);
    // While the title is still typing the difference is negative, for example 5 - 12; the text
    // then gets 0.
    text->ProcessTextQueue(std::max(0, CharactersShown - titleGlyphs));
}
