// The parties screen: the player's party above the opposition, each with its members and activists over
// the last ten turns.
#include "GUI_PartyManager.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_SpriteLine.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Lower limit for the peak the scale is built on. It keeps the scale above zero for a history of
// zeros (10 * 1.2 = 12) and stops a handful of members from filling the graph.
constexpr float kMinScale = 10;
// Room above the peak: a highest count of 50 gives a scale of 60, so the line tops out at about
// 0.83 of the height.
constexpr float kHeadroom = 1.2f;

// Without a mission the factor is 1, which leaves the simulated counts as they are.
float Population()
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    return mission ? mission->population : 1.0f;
}
} // namespace

// ---- A graph ----

GUI_PartyGraph::GUI_PartyGraph(TYPE type, SIM_Party* party, std::string label, std::string value)
    : Type(type), PParty(party), Label(std::move(label)), Value(std::move(value))
{
    // Both histories are read for kPoints entries, with the newest at index 0. The counts are
    // copied into Values as fractions, so later turns don't alter an open graph.
    const int* history = type == TYPE_MEMBERS ? party->MemberHistory : party->ActivistHistory;
    float largest = kMinScale;
    for (int i = 0; i < kPoints; ++i)
        largest = std::max(largest, static_cast<float>(history[i]));
    Scale = largest * kHeadroom;
    for (int i = 0; i < kPoints; ++i)
        Values[i] = static_cast<float>(history[i]) / Scale;
    Colour = party == SIM_GetPartyManager()->PPlayerParty ? kPlayerColour : kOppositionColour;
}

// Rect must be set before this call, and a moved graph needs it again, since the points are stored
// as final positions.
void GUI_PartyGraph::Initialise()
{
    const int centre = (Rect.left + Rect.right) / 2;
    // Width and height are rounded down to multiples of ten to suit the grid of 10, and the top 30
    // pixels are kept for the label and value. A graph 240 high leaves 210 for the plot.
    const int width = (Rect.right - Rect.left) / 10 * 10;
    const int height = (Rect.bottom - Rect.top - 30) / 10 * 10;
    GraphRect = RECT{centre - width / 2, Rect.top + 30, centre + width / 2, Rect.top + 30 + height};
    const float graphWidth = static_cast<float>(GraphRect.right - GraphRect.left);
    // Entry 0 lands 4 pixels inside the right edge and entry 9 the same distance inside the left,
    // with nine equal steps between. A value of 0 lies on the bottom line.
    for (int i = 0; i < kPoints; ++i)
        Points[i] = V2{GraphRect.right - 4 - i * (graphWidth - 8) / 9, GraphRect.bottom - height * Values[i]};
}

void GUI_PartyGraph::Draw()
{
    if (!BVisible) return;
    DrawGrid(GraphRect, 10);
    GUI_SpriteLine::Draw(Points, kPoints, Colour, 3);
    // No font is set here: the label and value rely on the one GUI_Party::Draw selects before it
    // draws its children.
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    text->AddQueueString(Label, static_cast<float>(Rect.left), static_cast<float>(Rect.top), black, 300,
                         LibTextEngine::LEFT);
    text->AddQueueString(Value, Rect.right - 200.0f, static_cast<float>(Rect.top), black, 190,
                         LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
}

// ---- A party ----

GUI_Party::GUI_Party(SIM_Party* party) : PParty(party)
{
    TurnoutLabel = GTranslation::GetString("PARTY_TURNOUT_ENCOURAGEMENT");
    char value[64];
    // Activism is a fraction and is rounded to a whole percentage: 0.347 shows as "35%".
    std::snprintf(value, sizeof(value), "%.0f%%", static_cast<double>(party->Activism * 100.0f));
    TurnoutValue = value;
    Background.SetTexture("window_background.dds");
    const bool player = party == SIM_GetPartyManager()->PPlayerParty;
    // The translated ending is joined straight onto the party's name, so any space between them
    // has to come from that string.
    Title = party->GUIName +
            GTranslation::GetString(player ? "PARTY_CHART_TITLE_PLAYER" : "PARTY_CHART_TITLE_OPPOSITION");
}

// A count of 123 with a population figure of 1000.5 gives 123061.5 and is shown as "123,061".
std::string GUI_Party::Figure(int count, float population)
{
    char text[64];
    NumToDelimitedChar(static_cast<long>(static_cast<float>(count) * population), text);
    return text;
}

// To be called once, after SetPosition: each call creates and adds two more graphs. Each graph
// likewise gets its position before its own Initialise.
void GUI_Party::Initialise()
{
    const float population = Population();
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);
    const float centre = static_cast<float>((Rect.left + Rect.right) / 2);
    PMembers =
        new GUI_PartyGraph(GUI_PartyGraph::TYPE_MEMBERS, PParty, GTranslation::GetString("PARTY_MEMBERS"),
                           Figure(static_cast<int>(PParty->Members.size()), population));
    PMembers->SetPosition(left + 20, top + 50, centre - 10, bottom - 20);
    PMembers->Initialise();
    AddChild(PMembers);
    PActivists =
        new GUI_PartyGraph(GUI_PartyGraph::TYPE_ACTIVISTS, PParty, GTranslation::GetString("PARTY_ACTIVISTS"),
                           Figure(PParty->Activists, population));
    PActivists->SetPosition(centre + 10, top + 50, right - 20, bottom - 20);
    PActivists->Initialise();
    AddChild(PActivists);
    Background.SetPosition(Rect, 16, true);
}

void GUI_Party::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right);
    const uint32_t black = game->ColourBlack;
    text->AddQueueString(Title, left, top + 5, black, right - left, LibTextEngine::CENTRE);
    // Under compulsory voting the turnout line is left out; the title and graphs keep their
    // places.
    if (!SIM_GetMissionOptions()->IsOptionActive("COMPULSORY_VOTING"))
    {
        // The label's box ends 240 from the right edge and the value's starts at 220, so the two
        // stay 20 apart.
        text->AddQueueString(TurnoutLabel, left + 20, top + 25, black, right - left - 260,
                             LibTextEngine::LEFT);
        text->AddQueueString(TurnoutValue, right - 220, top + 25, black, 200, LibTextEngine::RIGHT);
    }
    text->ProcessTextQueue(-1);
    DrawChildren();
}

// ---- The dialog ----

GUI_PartyManager* GUI_PartyManager::PTheWindow = nullptr;
int GUI_PartyManager::Opened = 0;
const void* GUI_PartyManager::PSubject = nullptr;

// Any open window is closed before the parties are checked, so a refusal leaves none on screen.
// The constructor stores the new window in PTheWindow, which is why the result of new isn't kept.
void GUI_PartyManager::Create()
{
    ++Opened;
    Close();
    SIM_PartyManager* parties = SIM_GetPartyManager();
    G_ASSERT(parties->PPlayerParty != nullptr, "pplayer");
    G_ASSERT(parties->POppositionParty != nullptr, "popp");
    if (!parties->PPlayerParty || !parties->POppositionParty) return;
    new GUI_PartyManager;
}

void GUI_PartyManager::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_PartyManager::GUI_PartyManager() : GUI_Dialog(true)
{
    PTheWindow = this;
    // Set before SetSize, whose height includes it. The 620 between the margins holds two panels
    // of 310, and the client area is updated after centring so that the panels are laid out from
    // the final position.
    MarginTop = 74;
    SetSize(800, MarginBottom + 620 + MarginTop);
    PlaceCentral();
    UpdateClientArea();
    SetTitle("PARTY_MANAGER_TITLE");
    AddToGUI();

    SIM_PartyManager* parties = SIM_GetPartyManager();
    const RECT c = ClientArea;
    PPlayer = new GUI_Party(parties->PPlayerParty);
    PPlayer->SetPosition(static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right),
                         c.top + 310.0f);
    PPlayer->Initialise();
    AddChild(PPlayer);
    POpposition = new GUI_Party(parties->POppositionParty);
    POpposition->SetPosition(static_cast<float>(c.left), c.top + 310.0f, static_cast<float>(c.right),
                             c.top + 620.0f);
    POpposition->Initialise();
    AddChild(POpposition);
    SetName("PARTIES");
    GUI_GetTutorial()->StartTutorial("Parties");
}

GUI_PartyManager::~GUI_PartyManager()
{
    // Close clears the pointer itself; this covers a dialog deleted by another route, and the test
    // spares a pointer that already names a different window.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PartyManager::Draw()
{
    // The base Draw can end with this dialog deleted, so both numbers are copied to locals first.
    // The serial is looked up only if the epoch has moved; a dead dialog must not go on to its
    // children.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    GUI_Dialog::Draw();
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    GetTextEngine()->ProcessTextQueue(-1);
}
