// The crowd of a focus group: one or two rows of small figures, each a different voter of the group drawn at
// random, revealed one by one.
#include "GUI_FocusGroupPeople.h"

#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_FocusGroupMember.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <algorithm>

// Fills a strip with randomly drawn voters of one group and uncovers them over time. Initialise
// needs Rect and Rows set, and creates every figure hidden; Draw then starts the timer and makes
// figures visible in sampling order. Members serves both as that order and as the record of who is
// already shown.
GUI_FocusGroupPeople::GUI_FocusGroupPeople(SIM_VoterType* type, int rows)
    : Rows(rows), Title(GTranslation::GetString("GUI_FOCUSGROUP_TITLE")), PVoterType(type)
{
    BSolid = false;
}

// Each draw is checked against all of Members. A repeat or a null entry uses up a draw, so the
// search ends even when the whole group is shown: with 3 voters all placed, ten repeats give null.
SIM_Voter* GUI_FocusGroupPeople::GetUniqueRandomVoter() const
{
    if (!PVoterType || PVoterType->Members.empty()) return nullptr;
    const int count = static_cast<int>(PVoterType->Members.size());
    for (int draw = 0; draw < kDraws; ++draw)
    {
        SIM_Voter* voter = PVoterType->Members[static_cast<std::size_t>(GRandom::UIRandomChoice(count))];
        const bool shown = std::any_of(Members.begin(), Members.end(),
                                       [voter](const GUI_FocusGroupMember* m) { return m->PVoter == voter; });
        if (voter && !shown) return voter;
    }
    return nullptr;
}

void GUI_FocusGroupPeople::Initialise(GUI_FocusGroup* owner)
{
    if (Rows < 1) return;
    const int w = static_cast<int>(GUI_FocusGroupMember::kCellWidth),
              h = static_cast<int>(GUI_FocusGroupMember::kCellHeight);
    // A place must fit whole: in a Rect from 0 to 110, figures start at 0, 34 and 68, and the
    // remaining 8 pixels stay empty.
    int y = Rect.top + kTitleSpace;
    for (int row = 0; row < Rows; ++row, y += h)
        for (int x = Rect.left; x <= Rect.right - w; x += w)
        {
            SIM_Voter* voter = GetUniqueRandomVoter();
            if (!voter) return; // ten draws found nobody new: the rest stays empty
            auto* member = new GUI_FocusGroupMember(voter, PVoterType, owner);
            member->SetPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                                static_cast<float>(y + h));
            Members.push_back(member);
            AddChild(member);
            // Hidden figures neither draw nor take clicks until the reveal in Draw reaches them.
            member->BVisible = false;
        }
}

SIM_Voter* GUI_FocusGroupPeople::GetFirstVoter() const
{
    return Members.empty() ? nullptr : Members.front()->PVoter;
}

void GUI_FocusGroupPeople::UpdateMouseover()
{
    for (GUI_FocusGroupMember* member : Members)
        if (member->BVisible && member->MouseInside())
        {
            // The last figure that sounded is remembered, so a mouse resting on it does not repeat
            // the sound each frame.
            if (member != PLastHovered)
            {
                PLastHovered = member;
                GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseoverVolume);
            }
            return;
        }
}

void GUI_FocusGroupPeople::Draw()
{
    if (!BVisible) return;
    if (BTimerNotStarted)
    {
        RevealTimer.StartTimer();
        BTimerNotStarted = false;
    }
    if (!BAllRevealed)
    {
        RevealTimer.Update();
        // The first figure shows at once, since the loop includes index n: at 25 ms n is 2 and
        // figures 0 to 2 are visible.
        const auto n = static_cast<std::size_t>(RevealTimer.Total / kRevealStep);
        for (std::size_t i = 0; i < Members.size() && i <= n; ++i)
            Members[i]->BVisible = true;
        if (n > Members.size()) BAllRevealed = true;
    }
    UpdateMouseover();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Title, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         game->ColourDarkGrey, 0, LibTextEngine::LEFT);
    // Drawing the children can destroy this window, so the serial is copied to a local first and
    // no member is read afterwards unless it is still live.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}
