// The voting-intentions window: the share of the whole electorate that would vote for the player now, the
// highest share of this game and the last twenty turns of it as a line over the 50% mark.
#include "GUI_VotingIntentions.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_IconButton.h"
#include "GUI_Polls.h"
#include "GUI_SpriteLine.h"
#include "GUI_TextContainer.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "SIM_PollsManager.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>

// Shows two poll figures and a line graph in a single window that its static methods open and
// close through PTheWindow. The constructor sets that pointer, formats the texts once and builds
// the buttons and the description; the destructor clears it. On each frame Draw paints the frame,
// title, children and figures, then calls DrawGraph, which takes its points from GraphPoints. Both
// graph methods work within GraphRect, so grid and line stay aligned.
GUI_VotingIntentions* GUI_VotingIntentions::PTheWindow = nullptr;
int GUI_VotingIntentions::Opened = 0;
const void* GUI_VotingIntentions::PSubject = nullptr;

namespace
{
// GraphPoints has the count written out, as an array of 20 and a division by 19, so a change of
// kPollHistory must change those too.
static_assert(kPollHistory == 20, "the graph shows twenty turns");

// The share is a fraction, shown in percent. A label too long for the buffer is cut short by
// snprintf, not written past its end.
std::string Figure(const char* key, float share)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s: %.2f%%", GTranslation::GetString(key),
                  static_cast<double>(share * 100.0f));
    return buffer;
}
} // namespace

// An open window is replaced, not reused, so the figures are read afresh. The result of new isn't
// stored here because the constructor puts it in PTheWindow, through which Close or the next
// Create deletes it.
void GUI_VotingIntentions::Create()
{
    delete PTheWindow;
    ++Opened;
    PSubject = nullptr;
    new GUI_VotingIntentions;
}

void GUI_VotingIntentions::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_VotingIntentions::Polls(unsigned long)
{
    // The button belongs to this window: nothing of it is used once it is gone.
    Close(0);
    GUI_Polls::Create();
}

GUI_VotingIntentions::GUI_VotingIntentions()
{
    PTheWindow = this;
    const SIM_PollsManager* polls = SIM_GetPollsManager();
    Description = GTranslation::GetString("VOTE_INTENT_DESC");
    Title = GTranslation::GetString("VOTE_INTENT_TITLE");
    CurrentLine = Figure("VOTE_INTENT_CURR", polls->VoteRate);
    PeakLine = Figure("VOTE_INTENT_PEAK", polls->Peak);

    // Size and place come first: the frame, both buttons and the description take their
    // coordinates from Rect.
    SetSize(kWidth, kHeight);
    PlaceCentral();
    AddToGUI();
    SetModal(true);
    const float L = static_cast<float>(Rect.left), T = static_cast<float>(Rect.top);
    const float R = static_cast<float>(Rect.right), B = static_cast<float>(Rect.bottom);

    PCloseButton = GUI_IconButton::CornerClose(Close, 0, R, T);
    AddButton(PCloseButton);

    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(Rect, 32, true);

    PPollsButton = new GUI_ButtonText("VOTING_INTENTIONS_POLLS", Polls, 0);
    const float middle = (L + R) / 2;
    PPollsButton->SetPosition(middle - 150, B - 60, middle + 150, B - 30);
    AddButton(PPollsButton);

    SetName("VOTINGINTENTIONS");
    GUI_GetTutorial()->StartTutorial("Polls");

    PDescription = new GUI_TextContainer;
    PDescription->TextColour = GetGame()->ColourGrey;
    AddChild(PDescription);
    PDescription->Initialise(Description,
                             RECT{Rect.left + 20, Rect.top + 84, Rect.right - 20, Rect.top + 180});
}

GUI_VotingIntentions::~GUI_VotingIntentions()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

// In the window of 650 by 510 the graph is 590 wide and 220 high, and ends 10 above the polls
// button.
RECT GUI_VotingIntentions::GraphRect() const
{
    return RECT{Rect.left + 30, Rect.top + 220, Rect.right - 30, Rect.bottom - 70};
}

// History[0] is the newest turn and lands on the right edge; older ones go left. Twenty points
// have 19 gaps, so a width of 590 gives steps of about 31 and the oldest turn lands on the left
// edge. At a height of 220, a share of 0.25 lies 55 above the bottom.
void GUI_VotingIntentions::GraphPoints(V2 (&points)[20]) const
{
    const RECT g = GraphRect();
    const float step = static_cast<float>(g.right - g.left) / 19;
    const float height = static_cast<float>(g.bottom - g.top);
    const SIM_PollsManager* polls = SIM_GetPollsManager();
    float x = static_cast<float>(g.right);
    for (int i = 0; i < kPollHistory; ++i, x -= step)
        points[i] = V2{x, g.bottom - std::clamp(polls->History[i], 0.0f, 1.0f) * height};
}

void GUI_VotingIntentions::DrawGraph()
{
    const RECT g = GraphRect();
    GridDrawer.DrawGrid(g, 10);
    // The middle of the graph is where GraphPoints puts a share of 0.5, so the line above this
    // mark means more than half the vote.
    const float half = static_cast<float>((g.top + g.bottom) / 2);
    GEngine::GetEngine()->RenderLine(static_cast<float>(g.left), half, static_cast<float>(g.right), half,
                                     static_cast<unsigned int>(BaseSprite::PackColor(255, 32, 32, 212)));
    V2 points[kPollHistory];
    GraphPoints(points);
    // Screen y grows downwards, so a full share is at g.top and none at g.bottom. The clamp in
    // GraphPoints is what keeps these checks true; starting at 1 still covers point 0, as the
    // previous point.
    for (int i = 1; i < kPollHistory; ++i)
    {
        const float val = points[i].y, prevval = points[i - 1].y;
        GAssert(val >= g.top, __FILE__, __LINE__, "val >= rct.top");
        GAssert(val <= g.bottom, __FILE__, __LINE__, "val <= rct.bottom");
        GAssert(prevval >= g.top, __FILE__, __LINE__, "prevval >= rct.top");
        GAssert(prevval <= g.bottom, __FILE__, __LINE__, "prevval <= rct.bottom");
    }
    GUI_SpriteLine::Draw(points, kPollHistory, BaseSprite::PackColor(64, 64, 255, 255), 3);
}

void GUI_VotingIntentions::Draw()
{
    if (!BVisible) return;
    Frame.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, Rect.left + 20.0f, Rect.top + 25.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // The queue is processed before each change of font in this method, so no text of its own is
    // still waiting when the next font is set.
    text->ProcessTextQueue(-1);
    const uint64_t self = Token.Serial();
    DrawChildren();
    // A child may have closed the window while drawing; the lines, Rect and the buttons would then
    // be gone, so the frame stops here.
    if (!GUI_LiveToken::IsLive(self)) return;
    game->SetFont(APP_Game::FONT_BOLD_24);
    text->AddQueueString(CurrentLine, Rect.left + 30.0f, Rect.top + 180.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // The text area runs from 200 to 30 short of the right edge, so the peak ends flush with the
    // graph's right side, as the current figure starts flush with its left.
    text->AddQueueString(PeakLine, Rect.right - 200.0f, Rect.top + 180.0f, game->ColourBlack, 170,
                         LibTextEngine::RIGHT);
    DrawGraph();
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawButtons();
    text->ProcessTextQueue(-1);
}
