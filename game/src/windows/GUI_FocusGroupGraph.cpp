// How each voter group a focus group's chosen voter belongs to pulls on the voter: a strip per group, joined
// by grey lines to a circle with the voter's overall approval.
#include "GUI_FocusGroupGraph.h"

#include "BaseSprite.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_FG_GraphStrip.h"
#include "LibTextEngine.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Voter.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace
{
// Shows why a voter approves or not: a strip for each group the voter is in, bracketed by lines
// that lead to a coloured circle with the total. SetVoter does the work, collecting the groups,
// choosing those that fit, building their strips and fixing the positions that Draw then reuses.
// The rectangle and PSampledGroup must therefore be set before SetVoter, and a later change to
// either needs another call. When groups are left out, a text line below the strips gives their
// number.
constexpr unsigned int kLineGrey = 0xFF808080u;
constexpr float kLinesInset = 12.5f;                  // the lines meet the strips' middles
constexpr float kStripsLeft = 10, kStripsRight = 160; // from the graph's sides; the approval right of them

// The voter group a membership link of the voter comes from, when the voter is in it: a strip.
SIM_VoterType* ShownGroup(const SIM_Voter* voter, const SIM_NeuralEffect* link)
{
    // The type test has to come before the static_cast, which checks nothing itself; links from
    // other kinds of neuron are skipped.
    if (!link->PHost || link->PHost->Type != NEURON_VOTERTYPE) return nullptr;
    auto* group = static_cast<SIM_VoterType*>(link->PHost);
    return voter->IsInGroup(group) ? group : nullptr;
}
} // namespace

// Returns indices into strengths. If all fit, all are returned; otherwise one row is given up for
// the line that counts the rest. Strengths 0.2, 0.9, 0.5, 0.7 with 3 rows and kept 2 rank as 2, 1,
// 3, 0; the first two stay and are returned as 1, 2.
std::vector<int> GUI_FocusGroupGraph::ShownMemberships(const std::vector<float>& strengths, int rows,
                                                       int kept)
{
    std::vector<int> shown(strengths.size());
    std::iota(shown.begin(), shown.end(), 0);
    if (static_cast<int>(shown.size()) <= rows) return shown;
    std::stable_sort(shown.begin(), shown.end(),
                     [&](int a, int b)
                     {
                         // Puts the kept index ahead of every strength; a kept of -1 matches
                         // nothing and leaves the order to strength alone.
                         if ((a == kept) != (b == kept)) return a == kept;
                         return strengths[a] > strengths[b];
                     });
    // With 0 rows or 1 the list becomes empty, the kept index included.
    shown.resize(static_cast<std::size_t>(std::max(0, rows - 1)));
    // Back to the incoming order, so strips appear in the order of the voter's links and not by
    // strength.
    std::sort(shown.begin(), shown.end());
    return shown;
}

GUI_FocusGroupGraph::GUI_FocusGroupGraph()
    : InfluenceHeading(GTranslation::GetString("FOCUS_GROUP_INFLUENCES")),
      OpinionHeading(GTranslation::GetString("FOCUS_GROUP_OPINIONS")),
      ApprovalLabel(GTranslation::GetString("GUI_FOCUSGROUP_APPROVAL"))
{
    BClaimsMouse = false;
    BSolid = false;
    Circle.SetTexture("blue_circicon.dds");
}

void GUI_FocusGroupGraph::SetVoter(SIM_Voter* voter)
{
    // Strips lists the same objects as the child list, so both are emptied together before new
    // strips are made.
    KillChildren();
    Strips.clear();
    Unshown = 0;
    MoreLine.clear();
    BHasVoter = voter != nullptr;
    float y = static_cast<float>(Rect.top + kFirstStrip);
    FirstStripY = y;
    std::vector<SIM_VoterType*> groups;
    std::vector<float> strengths;
    if (voter)
        for (SIM_NeuralEffect* link : voter->Inputs)
            if (SIM_VoterType* group = ShownGroup(voter, link))
            {
                groups.push_back(group);
                // Pushed in step with groups: one index serves both vectors below.
                strengths.push_back(std::clamp(link->Scale, 0.0f, 1.0f));
            }
    const int rows = Rows(Rect.bottom - Rect.top);
    const auto sampled = std::find(groups.begin(), groups.end(), PSampledGroup);
    // The group the crowd was drawn from is favoured however weak its pull; -1 when the voter is
    // not in it or none is set.
    const int kept = sampled == groups.end() ? -1 : static_cast<int>(sampled - groups.begin());
    const std::vector<int> shown = ShownMemberships(strengths, rows, kept);
    for (int i : shown)
    {
        SIM_VoterType* group = groups[static_cast<std::size_t>(i)];
        auto* strip = new GUI_FG_GraphStrip(group->GUIName, strengths[static_cast<std::size_t>(i)],
                                            std::clamp(group->Value, -1.0f, 1.0f));
        strip->SetPosition(Rect.left + kStripsLeft, y, Rect.right - kStripsRight, y + kStripHeight);
        strip->Initialise();
        Strips.push_back(strip);
        AddChild(strip);
        y += kStripHeight;
    }
    StripsEndY = y;
    // Six groups in four rows show three strips and "+3". With no row at all the count stays 0, as
    // there is no place for the line either.
    if (rows > 0) Unshown = static_cast<int>(groups.size() - shown.size());
    if (Unshown > 0)
    {
        char line[160];
        std::snprintf(line, sizeof(line), "+%d %s", Unshown, GTranslation::GetString("FOCUS_GROUP_MORE"));
        GetGame()->SetFont(APP_Game::FONT_BOLD_24); // the strips' labels' font
        MoreLine = GetTextEngine()->GetCroppedToDots(
            static_cast<int>(Rect.right - kStripsRight - (Rect.left + kStripsLeft)), line);
    }
    const float mid = (FirstStripY + StripsEndY) / 2;
    // A box 130 by 80, centred on the height of the strips, so the connecting line leaves the
    // bracket at its middle.
    ApprovalBox = {Rect.right - 140, static_cast<int>(mid - 40), Rect.right - 10, static_cast<int>(mid + 40)};
    Approval = voter ? voter->GetApproval() : 0.0f;
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.2f%%", static_cast<double>(Approval * 100.0f));
    ApprovalText = buffer;
}

void GUI_FocusGroupGraph::Draw()
{
    if (!BVisible) return;
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(InfluenceHeading, Rect.left + 190.0f, static_cast<float>(Rect.top),
                         game->ColourDarkGrey, 0, LibTextEngine::LEFT);
    text->AddQueueString(OpinionHeading, Rect.left + 330.0f, static_cast<float>(Rect.top),
                         game->ColourDarkGrey, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    // The headings above are drawn even when no voter is chosen; everything below needs the values
    // of one.
    if (!BHasVoter) return;
    game->SetFont(APP_Game::FONT_BOLD_24);
    // Taken before the children draw, since this panel may be gone afterwards and its members
    // unreadable.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (Unshown > 0)
        text->AddQueueString(MoreLine, Rect.left + kStripsLeft, StripsEndY - 2, game->ColourGrey, 0,
                             LibTextEngine::LEFT);
    GEngine* engine = GEngine::GetEngine();
    const float x = Rect.right - kStripsRight;
    const float boxMiddle = (ApprovalBox.top + ApprovalBox.bottom) / 2.0f;
    // The upright line runs from the first strip to the last along their right edge; the next one
    // joins it to the approval box.
    engine->RenderLine(x, FirstStripY + kLinesInset, x, StripsEndY - kLinesInset, kLineGrey);
    engine->RenderLine(x, boxMiddle, static_cast<float>(ApprovalBox.left), boxMiddle, kLineGrey);
    // Exactly 0.5 already counts as approval and is green.
    if (Approval >= 0.5f)
        Circle.SetVertexColor(32, 150, 32, 255);
    else
        Circle.SetVertexColor(150, 32, 32, 255);
    // The box's width serves as the diameter, so the circle reaches above and below the box, which
    // is only 80 high.
    Circle.Width = Circle.Height = static_cast<float>(ApprovalBox.right - ApprovalBox.left);
    Circle.PlaceLocal(static_cast<float>((ApprovalBox.left + ApprovalBox.right) / 2),
                      static_cast<float>((ApprovalBox.top + ApprovalBox.bottom) / 2));
    Circle.Draw();
    const float width = static_cast<float>(ApprovalBox.right - ApprovalBox.left);
    const unsigned long white = BaseSprite::PackColor(255, 255, 255, 255);
    text->AddQueueString(ApprovalLabel, static_cast<float>(ApprovalBox.left), boxMiddle - 28, white, width,
                         LibTextEngine::CENTRE);
    text->AddQueueString(ApprovalText, static_cast<float>(ApprovalBox.left), boxMiddle, white, width,
                         LibTextEngine::CENTRE);
    // The queued labels and the count line are drawn here, after the circle, so the white text
    // lies on top of it.
    text->ProcessTextQueue(-1);
}
