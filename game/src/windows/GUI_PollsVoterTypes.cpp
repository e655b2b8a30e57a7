// Tab 0 of the polls window: the voter groups' happiness, their rows and the turns' markers.
#include "GUI_PollsVoterTypes.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_NeuronGraph.h"
#include "GUI_Polls.h"
#include "GUI_PollsVoterType.h"
#include "GUI_Sounds.h"
#include "GUI_TimelineCollection.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <algorithm>
#include <cmath>

// Draws a line for each voter group switched on and ties its end to the group's row beside the
// graph. Initialise fixes the graph area first, then loads the toggles, builds the rows that read
// them, and places the turn markers along the graph's foot. At each draw the hovered row is found
// first, then come the lines, then the children. Rows reach the panel through PTheWindow to read
// and store toggles. The order of the rows is set once, when they are built.
GUI_PollsVoterTypes* GUI_PollsVoterTypes::PTheWindow = nullptr;

namespace
{
constexpr int kGraphLeft = 30, kGraphTop = 60;
constexpr int kGridStep = 20;
constexpr int kMarkerHalf = 28;
constexpr int kFaintAlpha = 32;
constexpr float kLineWidth = 3, kHoveredLineWidth = 5, kKeyLineWidth = 2;
} // namespace

// Happiest first; the strict comparison is what std::sort requires for equal values.
bool SortPollsVoterTypes(GUI_PollsVoterType* a, GUI_PollsVoterType* b)
{
    return a->PType->Value > b->PType->Value;
}

GUI_PollsVoterTypes::GUI_PollsVoterTypes()
{
    PTheWindow = this;
    PGraph = new GUI_NeuronGraph;
    Title = GTranslation::GetString("GUI_POLLS_POLLING");
    KeyHeading = GTranslation::GetString("GUI_POLLS_KEY");
}

GUI_PollsVoterTypes::~GUI_PollsVoterTypes()
{
    if (PTheWindow == this) PTheWindow = nullptr;
    // The graph is not added as a child, so it is deleted here.
    delete PGraph;
}

int GUI_PollsVoterTypes::FullColourPoints(int turn)
{
    // Turn 0 gives 1 point and turn 5 gives 6, the current turn included, up to kPoints.
    return std::clamp(turn + 1, 1, kPoints);
}

void GUI_PollsVoterTypes::Initialise()
{
    const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
    // The 300, and 220 more in the large layout, leave room for the rows on the right. Sides are
    // cut to whole grid steps: a panel 1010 wide gives 710, cut to 700, or 490, cut to 480.
    int w = width - 300;
    if (GUI_Polls::PTheWindow && GUI_Polls::PTheWindow->BLargeLayout) w -= 220;
    GraphArea = RECT{Rect.left + kGraphLeft, Rect.top + kGraphTop,
                     Rect.left + kGraphLeft + (w / kGridStep) * kGridStep,
                     Rect.top + kGraphTop + ((height - 80) / kGridStep) * kGridStep};
    PGraph->SetPosition(static_cast<float>(GraphArea.left), static_cast<float>(GraphArea.top),
                        static_cast<float>(GraphArea.right), static_cast<float>(GraphArea.bottom));
    InitToggles();
    InitVoterButtons();
    InitPopups();
}

void GUI_PollsVoterTypes::InitToggles()
{
    APP_Options* options = APP_GetOptions();
    bool added = false;
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
    {
        const std::string key = kTogglePrefix + type->Name;
        bool shown = true;
        // A group with no stored choice starts shown, and the default is written back. The options
        // are saved once after the loop, and only if something was added.
        if (!options->Has(key))
        {
            options->Set(key, 1.0f);
            added = true;
        }
        else
            shown = options->GetBool(key);
        // Entries are appended without clearing, so this is meant to run once per panel.
        Toggles.push_back({type, shown, 0});
    }
    if (added) options->Save();
}

void GUI_PollsVoterTypes::InitVoterButtons()
{
    const std::vector<SIM_VoterType*>& types = SIM_GetVoterManager()->VoterTypes;
    for (SIM_VoterType* type : types)
    {
        GUI_PollsVoterType* row = new GUI_PollsVoterType(type);
        Rows.push_back(row);
        // Children are added in the manager's order; only Rows is sorted afterwards.
        AddChild(row);
    }
    if (Rows.empty()) return; // no groups: no rows, and no height to share out
    std::sort(Rows.begin(), Rows.end(), SortPollsVoterTypes);
    // Whole-pixel division leaves a remainder, and starting from the bottom puts it above the
    // first row. With 22 groups in 420 pixels each row is 19 high, the rows take 418 and the first
    // starts 2 below the graph's top.
    const int h = (GraphArea.bottom - GraphArea.top) / static_cast<int>(types.size());
    int y = GraphArea.bottom - static_cast<int>(Rows.size()) * h;
    for (GUI_PollsVoterType* row : Rows)
    {
        row->SetPosition(static_cast<float>(GraphArea.right + 20), static_cast<float>(y),
                         static_cast<float>(Rect.right - 30), static_cast<float>(y + h));
        // The label is cropped to the row's width, so the position has to be set before this call.
        row->Initialise();
        y += h;
    }
}

void GUI_PollsVoterTypes::InitPopups()
{
    // A panel too narrow for the rows' room gives a graph of negative width, which gets no
    // markers.
    if (GraphArea.right < GraphArea.left) return;
    const float d = (GraphArea.right - GraphArea.left) / static_cast<float>(kPoints - 1);
    const int turn = SIM_GetGameplay()->CurrentTurn;
    for (int k = 0; k < kPoints; ++k)
    {
        // Marker 0 is the current turn at the right edge and the last lies at the left edge. Each
        // place is rounded from the full product, so rounding errors do not add up along the axis.
        const float x = std::round(GraphArea.right - k * d);
        GUI_TimelineCollection* marker = new GUI_TimelineCollection;
        marker->SetPosition(x - kMarkerHalf, static_cast<float>(GraphArea.bottom - kMarkerHalf),
                            x + kMarkerHalf, static_cast<float>(GraphArea.bottom + kMarkerHalf));
        AddChild(marker);
        // Early in the game the number falls below zero: on turn 3 the marker with k = 5 gets -2.
        marker->Initialise(turn - k, nullptr);
        Markers.push_back(marker);
    }
}

bool GUI_PollsVoterTypes::GetToggle(SIM_VoterType* type)
{
    for (const Toggle& t : Toggles)
        if (t.PType == type) return t.BShown;
    // An unknown group is reported and counts as hidden; SetToggle ignores one without a report.
    GError("Invalid poll toggle", __FILE__, __LINE__);
    return false;
}

void GUI_PollsVoterTypes::SetToggle(SIM_VoterType* type, bool shown)
{
    for (Toggle& t : Toggles)
        if (t.PType == type)
        {
            t.BShown = shown;
            // Saved at once, under the key InitToggles reads when the panel is next built.
            APP_GetOptions()->Set(kTogglePrefix + type->Name, shown ? 1.0f : 0.0f);
            APP_GetOptions()->Save();
            return;
        }
}

GUI_PollsVoterType* GUI_PollsVoterTypes::GetByType(SIM_VoterType* type)
{
    for (GUI_PollsVoterType* row : Rows)
        if (row->PType == type) return row;
    GError("GUI_Polls Type not found", __FILE__, __LINE__);
    return nullptr;
}

void GUI_PollsVoterTypes::UpdateMouseover()
{
    // Chosen afresh at each draw; the first row in happiness order wins if more than one contains
    // the mouse.
    PHovered = nullptr;
    for (GUI_PollsVoterType* row : Rows)
        if (row->MouseInside())
        {
            PHovered = row;
            break;
        }
    // PLastHovered is kept when the mouse leaves the rows, so coming back to the same row makes no
    // sound, while a different row does.
    if (PHovered && PHovered != PLastHovered)
    {
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, 0.25f);
        PLastHovered = PHovered;
    }
}

void GUI_PollsVoterTypes::DrawKeyLine(SIM_VoterType* type)
{
    GUI_PollsVoterType* row = GetByType(type);
    GAssert(row != nullptr, __FILE__, __LINE__, "pwin");
    if (!row) return;
    const float graphHeight = static_cast<float>(GraphArea.bottom - GraphArea.top);
    // Clamped so that the line starts within the graph's edge: 0 is the bottom, 1 the top, and
    // 0.75 of a graph 400 high is 300 above the bottom. Draw sets the graph's range before this is
    // called.
    const float v = std::clamp(PGraph->GetEffectiveHeight(type->Value), 0.0f, 1.0f);
    const float x0 = static_cast<float>(GraphArea.right), y0 = GraphArea.bottom - v * graphHeight;
    const float x1 = row->Rect.left + 4.0f, y1 = (row->Rect.top + row->Rect.bottom) / 2.0f;
    BaseSprite line;
    // The line is a thin sprite placed by its midpoint and turned. With x1 - x0 = 24 and y1 - y0 =
    // -32 it is 40 long at about -53 degrees, negative because y grows downwards.
    line.Width = std::hypot(x1 - x0, y1 - y0);
    line.Height = kKeyLineWidth;
    line.Rotation = std::atan2(y1 - y0, x1 - x0) * 180.0f / 3.14159265f;
    line.SetVertexColor(type->Colour);
    line.PlaceLocal((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    GEngine::GetEngine()->SetTexture(0, nullptr);
    line.Draw();
}

void GUI_PollsVoterTypes::Draw()
{
    if (!BVisible) return;
    // Done before anything is drawn, so the thicker line and the highlighted row agree within the
    // frame.
    UpdateMouseover();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, Rect.left + 20.0f, Rect.top - 10.0f, game->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);

    PGraph->DrawGrid(GraphArea, static_cast<float>(kGridStep));
    PGraph->Minimum = -1;
    PGraph->Maximum = 1;
    const int turn = SIM_GetGameplay()->CurrentTurn;
    for (SIM_VoterType* type : SIM_GetVoterManager()->VoterTypes)
    {
        auto toggle =
            std::find_if(Toggles.begin(), Toggles.end(), [&](const Toggle& t) { return t.PType == type; });
        if (toggle == Toggles.end())
        {
            GError("Invalid poll toggle", __FILE__, __LINE__);
            continue;
        }
        // Zero marks a line not drawn this frame; the width is filled in again once it has been.
        toggle->LineWidth = 0;
        if (!toggle->BShown) continue;
        PGraph->SetNeuron(type, kPoints);
        const float width = PHovered && PHovered->PType == type ? kHoveredLineWidth : kLineWidth;
        LibColor colour = type->Colour;
        colour.a = 255;
        // In the early turns the line is drawn faint first, then its recent part over it in full
        // colour: on turn 3 that is FullColourPoints(3) = 4 points.
        if (turn <= kFaintUntilTurn)
        {
            LibColor faint = colour;
            faint.a = kFaintAlpha;
            PGraph->DrawLine(faint, GraphArea, type, width, GUI_NeuronGraph::kMaxPoints);
            PGraph->DrawLine(colour, GraphArea, type, width, FullColourPoints(turn));
        }
        else
            PGraph->DrawLine(colour, GraphArea, type, width, -1);
        toggle->LineWidth = width;
        DrawKeyLine(type);
    }

    // The rows queue their text without setting a font, and this is the one their labels were
    // cropped in.
    game->SetFont(APP_Game::FONT_BOLD_24);
    const uint64_t self = Token.Serial();
    DrawChildren();
    // A child's draw may destroy this panel; the serial was taken beforehand so that no member is
    // touched after that.
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    if (GUI_Polls::PTheWindow && GUI_Polls::PTheWindow->BLargeLayout)
        text->AddQueueString(KeyHeading, Rect.right - 200.0f, GraphArea.top - 15.0f, game->ColourDarkGrey,
                             170, LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
}
