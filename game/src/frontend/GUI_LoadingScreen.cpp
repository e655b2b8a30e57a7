// The loading screen (game mode 7): shown while a worker job runs, and the job's hand-over to the main
// thread.
#include "GUI_LoadingScreen.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "SIM_Notices.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Runs one frame of the wait at a time from Draw: collect the job if its flag is up, then paint
// the backdrop, gears and messages, and the prompt once the job is collected. Initialise has to
// precede each job, since it replaces the callbacks and resets the timers and typing counters left
// by the last one. BReady steers the rest: while it is false the gears turn and new messages
// arrive, and once it is true the gears stand still and a click is passed on.
constexpr float kFullTurn = 360.0f; // gear angles are degrees
constexpr float kBackdropSide = 2048.0f;
constexpr float kBigGearSide = 224.0f;
constexpr float kSmallGearSide = 128.0f;
constexpr int kGearTint = 32; // black at alpha 32
constexpr int kPromptBufferSize = 2048;

// Brings an angle into the range from 0 up to, but not including, 360: 360.44 becomes 0.44 and
// -0.34 becomes 359.66. The second loop also catches a tiny negative angle that rounds to exactly
// 360 when the turn is added.
float KeepInTurn(float degrees)
{
    while (degrees < 0.0f)
        degrees += kFullTurn;
    while (degrees >= kFullTurn)
        degrees -= kFullTurn;
    return degrees;
}
} // namespace

GUI_LoadingScreen::GUI_LoadingScreen()
{
    IniLoader ini;
    ini.FillVectorFromSection(&Messages, "loading_messages", "data/strings.ini");
}

void GUI_LoadingScreen::Initialise(Callback finish, Callback onContinue)
{
    // The shuffle has to come before CharactersToShow is set below, which takes the length of
    // whichever message is now first.
    SIM_Notices::DrawLoadingScreenRandoms(Messages, SmallGearAngle, BigGearAngle);
    BReady.store(false, std::memory_order_release);
    PFinishFunc = finish;
    PContinueFunc = onContinue;
    MessageIndex = 0;
    MessageTimer.StartTimer();
    CharactersShown = 0;
    CharactersToShow = Messages.empty() ? 0 : static_cast<int>(Messages[0].size());
    TypingTimer.StartTimer();
}

void GUI_LoadingScreen::HandOver()
{
    if (!BFinished.load(std::memory_order_acquire)) return;
    GetDebug()->DebugOut("Thread finish detected by loading screen");
    // Lowered before the callbacks run, so each job is collected once and a flag raised by a job
    // started from the finish callback is not wiped out.
    BFinished.store(false, std::memory_order_relaxed);
    SIM_GetThreadManager()->EndThread();
    if (PFinishFunc) PFinishFunc(0);
    // Raised only after the job has ended and the finish callback has returned, so a click cannot
    // go on with a job half handed over.
    BReady.store(true, std::memory_order_release);
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    GetDebug()->DebugOut("Setting loading screen ready");
}

void GUI_LoadingScreen::PrepareSprites()
{
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    const float width = static_cast<float>(mode.Width);
    Backdrop.SetTexture("cityscape.jpg");
    // A square as wide as the screen but never under 2048: a 1920 wide screen gets 2048, a 2560
    // wide one gets 2560.
    Backdrop.Width = Backdrop.Height = width > kBackdropSide ? width : kBackdropSide;
    Backdrop.PlaceLocal(static_cast<float>(mode.Width / 2), static_cast<float>(mode.Height / 2));
    GearX = static_cast<float>(mode.Width / 2 - 250);
    GearY = static_cast<float>(mode.Height - 120);
    BigGear.SetTexture("loading_gear.dds");
    BigGear.Width = BigGear.Height = kBigGearSide;
    SmallGear.SetTexture("loading_gear.dds");
    SmallGear.Width = SmallGear.Height = kSmallGearSide;
    BigGear.SetVertexColor(0, 0, 0, kGearTint);
    SmallGear.SetVertexColor(0, 0, 0, kGearTint);
    BSpritesReady = true;
}

int GUI_LoadingScreen::GetTotalText() const
{
    int total = 0;
    // MessageIndex keeps counting past the last message, hence the clamp. With lengths 10, 20 and
    // 15, index 1 gives 30 and index 7 gives 45; an empty list makes last -1 and the total 0.
    const int last = std::min(MessageIndex, static_cast<int>(Messages.size()) - 1);
    for (int i = 0; i <= last; ++i)
        total += static_cast<int>(Messages[static_cast<std::size_t>(i)].size());
    return total;
}

void GUI_LoadingScreen::Animate()
{
    SmallGearAngle = KeepInTurn(SmallGearAngle + kGearStep);
    BigGearAngle = KeepInTurn(BigGearAngle - kGearStep);
}

void GUI_LoadingScreen::DrawGears()
{
    SmallGear.Rotation = SmallGearAngle;
    BigGear.Rotation = BigGearAngle;
    SmallGear.PlaceLocal(GearX, GearY);
    BigGear.PlaceLocal(GearX, GearY);
    SmallGear.Draw();
    BigGear.Draw();
}

void GUI_LoadingScreen::DrawMessages()
{
    const bool ready = BReady.load(std::memory_order_acquire);
    // Only the arrival of messages stops when the job is collected; the typing below runs on until
    // it reaches its target.
    if (!ready)
    {
        MessageTimer.Update();
        if (MessageTimer.Total > kMessageMs)
        {
            ++MessageIndex;
            CharactersToShow = GetTotalText();
            MessageTimer.StartTimer();
        }
    }
    TypingTimer.Update();
    if (CharactersShown < CharactersToShow && TypingTimer.Total > kCharacterMs)
    {
        ++CharactersShown;
        TypingTimer.StartTimer();
    }

    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const int first = std::max(0, MessageIndex - (kVisibleMessages - 1));
    const int last = std::min(MessageIndex, static_cast<int>(Messages.size()) - 1);
    if (last >= first)
    {
        int widest = 0;
        for (int i = first; i <= last; ++i)
            widest = std::max(widest, text->GetStringLength(Messages[static_cast<std::size_t>(i)].c_str()));
        const int left = static_cast<int>(GearX) + 140, top = static_cast<int>(GearY) - 90;
        RECT plate{left - kPlateMargin, top - kPlateMargin / 2, left + widest + kPlateMargin,
                   top + static_cast<int>(kLineSpacing) * (last - first + 1) + kPlateMargin / 2};
        GEngine::GetEngine()->FillRect(&plate, kPlateColour);
    }
    float y = GearY - 90.0f;
    for (int i = first; i <= last; ++i)
    {
        text->AddQueueString(Messages[static_cast<std::size_t>(i)], GearX + 140.0f, y, kMessageColour, 0.0f,
                             LibTextEngine::LEFT);
        y += kLineSpacing;
    }
    // The count runs from the job's first message, so lines left after the oldest dropped
    // off appear whole.
    text->ProcessTextQueue(CharactersShown);
}

void GUI_LoadingScreen::Draw()
{
    HandOver();
    GEngine* engine = GEngine::GetEngine();
    if (!engine->BShaderSupport) return; // no device: the runner and headless tests
    if (!BSpritesReady) PrepareSprites();

    // Read after HandOver, so the frame that collects the job already shows the prompt.
    const bool ready = BReady.load(std::memory_order_acquire);
    const int width = engine->CurrentMode.Width;
    const int height = engine->CurrentMode.Height;
    engine->ClearScreen(0xFFFFFFFFu);
    Backdrop.Draw();
    if (!ready)
    {
        GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_WAIT);
        Animate();
    }
    DrawGears();
    DrawMessages();
    if (ready)
    {
        RECT band{0, height / 2 - 40, width, height / 2};
        engine->FillRect(&band, 0xFF000000u);
        GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
        char prompt[kPromptBufferSize];
        // The translation goes in as an argument, not as the format, so a percent sign in it is
        // printed as it stands; text beyond the buffer is cut off.
        std::snprintf(prompt, sizeof(prompt), "%s", GTranslation::GetString("CLICK_TO_CONTINUE"));
        LibTextEngine* text = GetTextEngine();
        const float textWidth = static_cast<float>(text->GetStringLength(prompt));
        text->AddQueueString(prompt, static_cast<float>(width / 2) - textWidth / 2.0f,
                             static_cast<float>(height / 2 - 36), 0xFFFFFFFFu, 0.0f, LibTextEngine::LEFT);
    }
    // DrawMessages has already processed its own lines with the typing count, so the prompt needs
    // this separate call.
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_LoadingScreen::CheckClick()
{
    if (BReady.load(std::memory_order_acquire) && PContinueFunc) PContinueFunc(0);
}

GUI_LoadingScreen* GUI_GetLoadingScreen()
{
    static GUI_LoadingScreen screen;
    return &screen;
}
