// The quarterly report.
#include "GUI_NextTurn.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_CoverScreen.h"
#include "GUI_Flag.h"
#include "GUI_KeyIndicators.h"
#include "GUI_NextTurnItem.h"
#include "GUI_Quotes.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_ReportManager.h"
#include "app_game.h"

#include <algorithm>

// Builds the report window and keeps its grid of entries in step with the scroll bar and the
// notices. Populate deletes the entries and makes only those near the current scroll position,
// first from the issues and then from the report items. Draw repeats that when the bar has
// changed, then draws the children clipped to Content. PTheWindow is the one shared handle, set by
// the constructor and cleared by the destructor. Children can close the report during a draw or
// wheel call, so those methods check a live token before touching members again.
GUI_NextTurn* GUI_NextTurn::PTheWindow = nullptr;

GUI_NextTurn::GUI_NextTurn()
{
    PTheWindow = this;
    GEngine* engine = GEngine::GetEngine();
    const int w = static_cast<int>(engine->CurrentMode.Width),
              h = static_cast<int>(engine->CurrentMode.Height);
    GUI_CoverScreen(this, false);

    // Centred on the screen: at 1920 by 1080 the panel spans 448 to 1472 across and 160 to 920
    // down, and Content then ends at 815.
    Panel = {w / 2 - kPanelWidth / 2, h / 2 - kPanelHeight / 2, w / 2 + kPanelWidth / 2,
             h / 2 + kPanelHeight / 2};
    Content = Panel;
    Content.bottom -= 105;

    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    PScrollBar->SetPosition(static_cast<float>(Panel.right - 35), static_cast<float>(Panel.top + 290),
                            static_cast<float>(Panel.right - 20), static_cast<float>(Panel.bottom - 70));
    AddChild(PScrollBar);

    PIndicators = new GUI_KeyIndicators();
    PIndicators->SetPosition(static_cast<float>(Panel.left), static_cast<float>(Panel.top + 100),
                             static_cast<float>(Panel.right), static_cast<float>(Panel.top + 280));
    PIndicators->Initialise();
    AddChild(PIndicators);

    // Needs Panel, Content and the scroll bar, since it reads ScrollPos and places entries from
    // the panel's edges.
    Populate();

    PContinue = new GUI_ButtonText("NEXT_TURN_CONTINUE", &GUI_NextTurn::Continue, 0);
    PContinue->SetTooltip("NEXT_TURN_CONTINUE_TT", 60);
    const float mid = w / 2.0f;
    PContinue->SetPosition(mid - 100, static_cast<float>(Panel.bottom - 50), mid + 100,
                           static_cast<float>(Panel.bottom - 20));
    AddButton(PContinue);

    Title = GTranslation::GetString("QUARTERLY_REPORT");
    Description = GTranslation::GetString("QUARTERLY_REPORT_DESC");
    Frame.AddShadow();
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(Panel, 32, true);

    GUI_GetTutorial()->StartTutorial("Report");

    // Without a quotation file the line stays empty.
    if (const GUI_Quote* quote = GUI_GetQuotes()->GetNext())
        Quotation = "\"" + quote->Text + "\" - " + quote->Attribution;
}

GUI_NextTurn::~GUI_NextTurn()
{
    // Clears the handle only if it still names this window, so a later report's handle survives.
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_Transition* transition = GUI_GetTransition();
    // Continue starts a transition before it closes the report; the test keeps one that is already
    // running from being started again. Other ways of closing get theirs here.
    if (!transition->BRunning) transition->InitiateTransition();
}

void GUI_NextTurn::Create()
{
    // The old report goes first, because the constructor overwrites PTheWindow and the old pointer
    // would be lost. Deleting null does nothing.
    delete PTheWindow;
    GUI_NextTurn* report = new GUI_NextTurn();
    GUI_GetWindowManager()->MakeBottomFullscreen(report);
}

void GUI_NextTurn::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_NextTurn::Refresh()
{
    if (PTheWindow) PTheWindow->Populate();
}

void GUI_NextTurn::Continue(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    Close();
}

void GUI_NextTurn::Populate()
{
    SIM_IssueManager* issues = SIM_GetIssueManager();
    issues->PruneDuplicates();
    // A page built at a position above the new maximum is built again at the maximum, so
    // the first entries stay reachable after entries went away.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (GUI_NextTurnItem* entry : Entries)
            delete entry;
        Entries.clear();

        const int left = Panel.left + 20;
        // With a panel 1024 wide this is 477. The second column starts 487 further right and ends
        // 40 pixels inside the panel, just left of the scroll bar at 35.
        const int columnWidth = ((Panel.right - 70) - Panel.left) / 2;
        int x = left, y = Panel.top + 270, column = 0, index = 0;
        auto place = [&](auto make)
        {
            // A scroll position counts rows of two, so position 1 skips entries 0 and 1. Rows
            // start 270, 395, 520 and 645 pixels below the panel's top; the fourth is built as
            // well, but Content ends at 655 and clips it to a sliver.
            if (index >= 2 * PScrollBar->ScrollPos && y < Panel.bottom - 60)
            {
                GUI_NextTurnItem* entry = make();
                // The position comes before Initialise, which lays out the entry's frame, picture
                // and text from its Rect.
                entry->SetPosition(static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(x + columnWidth), static_cast<float>(y + kEntryHeight));
                entry->Initialise();
                Entries.push_back(entry);
                AddChild(entry);
                entry->SetClipRect(Content);
                if (column == 0)
                {
                    x += columnWidth + 10;
                    column = 1;
                }
                else
                {
                    x = left;
                    y += kEntryHeight;
                    column = 0;
                }
            }
            // Counts skipped entries too, since the total number of rows is taken from it below.
            ++index;
        };
        for (SIM_Issue* issue : issues->Issues)
            place([issue]() -> GUI_NextTurnItem* { return GUI_NextTurnItem::MakeFor(issue); });
        for (CReportableItem* item : SIM_GetReports()->Items)
            place([item]() -> GUI_NextTurnItem* { return new GUI_NextTurnItem(item); });

        // A page shows the rows that start above the quotation's band, whatever the position.
        int pageRows = 0;
        for (int rowTop = Panel.top + 270; rowTop < Panel.bottom - 140; rowTop += kEntryHeight)
            ++pageRows;
        // Rounds up for an odd last entry: 7 entries make 4 rows, and with 3 rows to a page the
        // highest position is 1.
        const int totalRows = (index + 1) / 2;
        const int visibleRows = std::min(totalRows, pageRows);
        PScrollBar->Setup(static_cast<float>(totalRows), static_cast<float>(visibleRows));
        PScrollBar->SetMaxScrollPos(totalRows - visibleRows);
        PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
        // If the bar stood at 2 when the list shrank to those 7 entries, the first pass sets it to
        // 1 and the second builds the page there.
        if (PScrollBar->ScrollPos <= PScrollBar->MaxScrollPos) break;
        PScrollBar->ScrollPos = PScrollBar->MaxScrollPos;
    }
}

void GUI_NextTurn::Draw()
{
    GUI_GetFlag()->Draw();
    Frame.Draw();
    if (PScrollBar->BChanged)
    {
        // Rebuilding deletes entries, so it is done here, before DrawChildren goes through them.
        Populate();
        PScrollBar->BChanged = false;
    }
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    GEngine* engine = GEngine::GetEngine();
    const float left = static_cast<float>(Panel.left + 20);

    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, left, static_cast<float>(Panel.top + 25), game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Description, left, static_cast<float>(Panel.top + 60),
                           static_cast<float>(Panel.right - Panel.left - 20), game->ColourGrey, -1);

    engine->ClipViewport(Content);
    // Kept in a local because a child may delete the report while drawing. After that only locals
    // may be used; the viewport is restored through the local engine pointer in either case.
    const uint64_t self = Token.Serial();
    DrawChildren();
    const bool alive = GUI_LiveToken::IsLive(self);
    // Flushed while the viewport is still clipped, so that the entries' queued text is cut at
    // Content like their frames.
    if (alive) text->ProcessTextQueue(-1);
    engine->RestoreViewport();
    if (!alive) return;

    if (!Quotation.empty())
    {
        game->SetFont(APP_Game::FONT_SEMIBOLD_22);
        text->AddWrappedString(Quotation, left, static_cast<float>(Content.bottom + 10),
                               static_cast<float>(Panel.right - Panel.left - 40), game->ColourGrey, -1);
        text->ProcessTextQueue(-1);
    }
    DrawButtons();
}

bool GUI_NextTurn::ScrollEaten()
{
    for (GUI_NextTurnItem* entry : Entries)
        if (entry->HasScrollBar() && entry->MouseInside()) return true;
    return false;
}

void GUI_NextTurn::MouseWheelUp()
{
    // Read before the base call, which may move the bar or delete this window. A hidden bar does
    // not count as being under the mouse.
    const bool overBar = PScrollBar->BVisible && PScrollBar->MouseInside(); // the bar steps itself
    const uint64_t self = Token.Serial();
    GUI_WindowBase::MouseWheelUp();
    if (!GUI_LiveToken::IsLive(self)) return;
    // The wheel moves the grid only when neither the bar nor an entry with overflowing text lies
    // under the mouse, so one notch does not scroll two things.
    if (!overBar && !ScrollEaten()) PScrollBar->ScrollUp();
}

void GUI_NextTurn::MouseWheelDown()
{
    const bool overBar = PScrollBar->BVisible && PScrollBar->MouseInside();
    const uint64_t self = Token.Serial();
    GUI_WindowBase::MouseWheelDown();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (!overBar && !ScrollEaten()) PScrollBar->ScrollDown();
}
