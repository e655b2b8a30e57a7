// The modal "please wait" strip shown while the update check runs: a text and a running bar.
#include "GUI_PleaseWait.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "app_game.h"
#include "LibTextEngine.h"

namespace
{
constexpr float kWidth = 660;
constexpr float kHeight = 128;
constexpr int kBottomGap = 20;                      // above the bottom of the screen
constexpr unsigned int kCellColour = 0xFF2A2020;    // (32, 32, 42)
constexpr unsigned int kCurrentColour = 0xFFFF9E2C; // (44, 158, 255)

// Holds the mutex for the length of a scope, so early returns and exceptions release it too.
// Copying is disabled because a copy would unlock a second time.
class Held
{
public:
    explicit Held(Mutex& m) : M(m) { M.Lock(); }
    ~Held() { M.Unlock(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    Mutex& M;
};
} // namespace

GUI_PleaseWait* GUI_PleaseWait::PTheWindow = nullptr;
Mutex GUI_PleaseWait::Crit1;

void GUI_PleaseWait::Create()
{
    GAssert(PTheWindow == nullptr, __FILE__, __LINE__, "!PTheWindow");
    Close();
    // The pointer is not kept here, because the constructor stores it in PTheWindow.
    new GUI_PleaseWait;
}

void GUI_PleaseWait::SetText(std::string text)
{
    Held lock(Crit1);
    // With no window open the text is dropped.
    if (PTheWindow) PTheWindow->Text = std::move(text);
}

void GUI_PleaseWait::Close()
{
    GUI_PleaseWait* open = nullptr;
    {
        Held lock(Crit1);
        // The window is detached under the lock and deleted after it is released, since the
        // destructor takes the same lock. Once the pointer is null, SetText can no longer reach
        // the window.
        open = PTheWindow;
        PTheWindow = nullptr;
    }
    delete open;
}

GUI_PleaseWait::GUI_PleaseWait() : GUI_Dialog(false)
{
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    SetSize(kWidth, kHeight);
    // On a 1920 by 1080 screen the strip runs from x 630 to 1290 and from y 932 to 1060.
    const float left = static_cast<float>(screen.Width / 2 - static_cast<int>(kWidth) / 2);
    const float bottom = static_cast<float>(screen.Height - kBottomGap);
    SetPosition(left, bottom - kHeight, left + kWidth, bottom);
    BarTimer.StartTimer();
    {
        // The default text is set in the same locked step that publishes the window, so it cannot
        // overwrite a text sent by the worker afterwards.
        Held lock(Crit1);
        Text = GTranslation::GetString("GUI_PLEASEWAIT");
        PTheWindow = this;
    }
    AddToGUI();
    UpdateClientArea();
    BarRect = {ClientArea.left + 20, ClientArea.bottom - 32, ClientArea.right - 20, ClientArea.bottom};
    // Cell widths are whole pixels: a bar 620 px wide gives 17 px a cell and leaves 8 px unused at
    // the right. The 1 px taken off each side below makes a 2 px gap between cells.
    const int w = (BarRect.right - BarRect.left) / kCells;
    for (int i = 0; i < kCells; ++i)
        Cells[i] = {BarRect.left + i * w + 1, BarRect.top + 2, BarRect.left + (i + 1) * w - 1,
                    BarRect.bottom - 2};
    CurrentCell = 0;
    SetModal(true);
}

GUI_PleaseWait::~GUI_PleaseWait()
{
    Held lock(Crit1);
    // This covers deletion by a route other than Close. The pointer is cleared before Text is
    // destroyed, and only if it still names this window.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PleaseWait::Draw()
{
    // The serial is copied to a local because the object may already be gone when the base Draw
    // returns, and no member may be read then.
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    BarTimer.Update();
    // A draw moves the bar by one cell at most, however long the frame took, so a full run takes
    // at least 36 times 30 ms, or 1080 ms.
    if (BarTimer.Total > kCellMs)
    {
        CurrentCell = (CurrentCell + 1) % kCells;
        BarTimer.StartTimer();
    }
    GEngine* engine = GEngine::GetEngine();
    for (int i = 0; i < kCells; ++i)
        engine->FillRect(&Cells[i], i == CurrentCell ? kCurrentColour : kCellColour);
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    LibTextEngine* text = GetTextEngine();
    {
        // The lock covers only the queueing, the one place where drawing reads Text.
        Held lock(Crit1);
        text->AddQueueString(Text, static_cast<float>(Rect.left), Rect.top + 30.0f, GetGame()->ColourBlack,
                             static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    }
    text->ProcessTextQueue(-1);
}
