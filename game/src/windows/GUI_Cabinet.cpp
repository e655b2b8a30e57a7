// The cabinet screen: the row of posts, the selected minister, the way to the hiring list and the
// political capital the cabinet earns.
#include "GUI_Cabinet.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_CoverScreen.h"
#include "GUI_GameBackground.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_IconButton.h"
#include "GUI_Minister.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_SelectedMinister.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Script.h"
#include "SIM_SimulationConfig.h"
#include "app_game.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kWindowTexture = "window_background.dds";
constexpr const char* kAtlas = "ui_atlas1.dds";
constexpr int kCloseCell = 27, kCloseHighlightCell = 28, kCapitalCell = 22; // of the 4 x 8 atlas
constexpr int kTooltipDelay = 60;                                           // still frames
constexpr float kIconSide = 28;
constexpr uint32_t kNameStripColour = 0xFF2B2B2Bu;    // (43, 43, 43)
constexpr uint32_t kCapitalStripColour = 0xFFC6C6C6u; // (198, 198, 198)

// Asks the options at each call, whereas GUI_CabinetPost and the screen settle the answer when
// they are built.
bool CapitalInPlay()
{
    return APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
}

RECT PanelRectFor(int width, int height)
{
    // Centres a panel of 1024 by 768. On a 1920 by 1080 screen it runs from 448, 156 to 1472, 924;
    // on a screen smaller than the panel, left or top turns negative.
    const int left = width / 2 - 512, top = height / 2 - 384;
    return RECT{left, top, left + 1024, top + 768};
}
} // namespace

// ---- One post ----

GUI_CabinetPost::GUI_CabinetPost()
{
    // The picture starts without a minister; Initialise supplies the one in office.
    PPicture = new GUI_Minister(nullptr);
    AddChild(PPicture);
    CapitalIcon.SetTexture(kAtlas);
    CapitalIcon.SetUV(4, 8, kCapitalCell);
    CapitalIcon.SetVertexColor(static_cast<unsigned long>(GetGame()->ColourDarkGrey));
    CapitalIcon.Width = CapitalIcon.Height = kIconSide;
    // Kept for the life of the post, so Draw does not ask the options each frame.
    BCapital = CapitalInPlay();
}

// Lays everything out from Rect, so SetPosition must come first. Both a null group and a group
// without a minister are allowed.
void GUI_CabinetPost::Initialise(SIM_PolicyGroup* group)
{
    PGroup = group;
    PMinister = group ? group->PMinister : nullptr;
    PPicture->SetMinister(PMinister);
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), width = right - left;
    // The picture is square: its height is the width of the post, so a wider column also pushes
    // the strips below it down.
    PPicture->SetPosition(left, top, right, top + width);
    PPicture->Initialise();

    // The font is chosen before cropping so that the name is measured in the one Draw uses.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    NameText = group ? GetTextEngine()->GetCroppedToDots(static_cast<int>(width) - 10, group->GUIName) : "";
    char capital[12];
    // A minister worth 2.5 shows "+2.5"; a vacant post shows "+0".
    if (PMinister)
        std::snprintf(capital, sizeof(capital), "+%.1f",
                      static_cast<double>(PMinister->GetPoliticalCapital()));
    else
        std::snprintf(capital, sizeof(capital), "+0");
    CapitalText = capital;

    // The strips are stacked under the picture: if it ends at 200, the name strip covers 205 to
    // 236 and the capital strip 236 to 267.
    const int pictureBottom = PPicture->Rect.bottom;
    NameStrip = RECT{Rect.left, pictureBottom + 5, Rect.right, pictureBottom + 36};
    CapitalStrip = RECT{Rect.left, NameStrip.bottom, Rect.right, NameStrip.bottom + 31};
    // The icon's centre sits 12 pixels left of the middle, which leaves room for the figure that
    // Draw puts to its right.
    CapitalIcon.PlaceLocal((CapitalStrip.left + CapitalStrip.right) / 2.0f - 12, CapitalStrip.top + 15.0f);
}

void GUI_CabinetPost::Draw()
{
    if (!BVisible) return;
    if (MouseInside()) SetCursorClickable();
    DrawChildren();
    GEngine* engine = GEngine::GetEngine();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    engine->FillRect(&NameStrip, kNameStripColour);
    game->SetFont(APP_Game::FONT_BOLD_24);
    text->AddQueueString(NameText, static_cast<float>(Rect.left), static_cast<float>(NameStrip.top),
                         0xFFFFFFFFu, static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    // Without political capital the post ends at its name strip.
    if (!BCapital) return;
    engine->FillRect(&CapitalStrip, kCapitalStripColour);
    CapitalIcon.Draw();
    const float iconRight = CapitalIcon.GetCenterX() + kIconSide / 2;
    const float iconTop = CapitalIcon.GetCenterY() - kIconSide / 2;
    text->AddQueueString(CapitalText, iconRight + 5, iconTop + 2, game->ColourBlack, 200,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// A click on a post goes to the open cabinet screen, which shows that department in the selected
// minister panel. True tells the caller the click was taken.
bool GUI_CabinetPost::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->SetGroup(PGroup);
    return true;
}

// ---- The posts row ----

GUI_CurrentCabinet::GUI_CurrentCabinet()
{
    // The label stays empty here because it depends on the cost and the options; InitButton writes
    // it.
    PReshuffleButton = new GUI_ButtonText("", &GUI_CurrentCabinet::Reshuffle, 0);
    PReshuffleButton->SetTooltip("CABINET_RESHUFFLE_TT", kTooltipDelay);
    PReshuffleButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PReshuffleButton);
    Background.SetTexture(kWindowTexture);
}

int GUI_CurrentCabinet::ColumnWidth(int rowWidth, int departments)
{
    // With few departments the posts keep the width of kMinColumns columns instead of stretching.
    // Whole-number division leaves a remainder unused at the right end of the row.
    return rowWidth / std::max(kMinColumns, departments);
}

int GUI_CurrentCabinet::ReshuffleCost()
{
    // A fraction in the configured cost is dropped, so the label, the check and the spending all
    // use the same whole number.
    return static_cast<int>(SIM_GetSimConfig()->Get("CABINET_RESHUFFLE_COST"));
}

// Builds the row anew from the policy groups, so it can be called again on the same panel. Rect
// must be set before.
void GUI_CurrentCabinet::Initialise()
{
    Background.SetPosition(Rect, 32, true);
    for (GUI_CabinetPost* post : Posts)
        delete post; // leaves the children by itself
    // The pointers left after the deletions are dropped before new posts are added.
    Posts.clear();
    const auto& groups = SIM_GetPolicyGroupManager()->Groups;
    const int w = ColumnWidth(Rect.right - Rect.left, static_cast<int>(groups.size()));
    float x = static_cast<float>(Rect.left);
    for (SIM_PolicyGroup* group : groups)
    {
        GUI_CabinetPost* post = new GUI_CabinetPost;
        // Two pixels off each side leave a gap of four between neighbours. The 40 pixels kept free
        // below hold the reshuffle button, which is 30 high.
        post->SetPosition(x + 2, static_cast<float>(Rect.top), x + w - 2,
                          static_cast<float>(Rect.bottom) - 40);
        // Comes after SetPosition, since the post places its picture and strips from its Rect.
        post->Initialise(group);
        AddChild(post);
        Posts.push_back(post);
        x += static_cast<float>(w);
    }
    InitButton();
    const float centre = (Rect.left + Rect.right) / 2.0f;
    PReshuffleButton->SetPosition(centre - 200, static_cast<float>(Rect.bottom) - 30, centre + 200,
                                  static_cast<float>(Rect.bottom));
}

void GUI_CurrentCabinet::InitButton()
{
    const std::string label = GTranslation::GetString("CABINET_RESHUFFLE");
    if (!CapitalInPlay())
    {
        // With no capital in play a reshuffle costs nothing on the label and the button is open at
        // once.
        PReshuffleButton->SetRawText(label);
        PReshuffleButton->BEnabled = true;
        return;
    }
    const int cost = ReshuffleCost();
    char text[128];
    // Gives the label, then the cost and its unit in brackets, cut to 127 characters.
    std::snprintf(text, sizeof(text), "%s (%d %s)", label.c_str(), cost,
                  GTranslation::GetString("CABINET_RESHUFFLE_CAPITAL"));
    PReshuffleButton->SetRawText(text);
    // Having exactly the cost is enough: 10 points allow a reshuffle that costs 10.
    PReshuffleButton->BEnabled = SIM_GetPoliticalCapital()->CurrentPoints >= cost;
}

// Keeps the existing posts and updates them in place. The button is redone as well, because the
// points it was judged by may have changed.
void GUI_CurrentCabinet::Refresh()
{
    for (GUI_CabinetPost* post : Posts)
        post->Refresh();
    InitButton();
}

// Does not check the points itself; InitButton does that beforehand by disabling the button. As a
// static button callback it has no panel at hand and reaches the screen through PTheWindow.
void GUI_CurrentCabinet::Reshuffle(unsigned long)
{
    // Vacant posts have no minister to reshuffle and are passed over.
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        if (group->PMinister) group->PMinister->Reshuffle();
    SIM_GetIssueManager()->PruneInvalidWarnings();
    SIM_GetScript()->RunScript("data/simulation/scripts/reshuffle.txt");
    SIM_GetPoliticalCapital()->SpendPoints(ReshuffleCost());
    // Comes last, so the posts, the capital figures and the button show the state after the script
    // and the spending.
    if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->Refresh();
}

void GUI_CurrentCabinet::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    // Both values are copied to locals before the children draw, because this panel may be
    // destroyed during that call and its members could not be read afterwards.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    // An unchanged epoch settles the matter without a lookup. If it changed, the drawing goes on
    // only while this panel's own serial is still live.
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
}

// ---- The capital box ----

GUI_CabinetCapital::GUI_CabinetCapital()
{
    Background.SetTexture(kWindowTexture);
    // The texts are translated once, here, and not at each frame.
    Title = GTranslation::GetString("CABCAP_TITLE");
    Description = GTranslation::GetString("CABCAP_DESC");
    PerTurnLabel = GTranslation::GetString("CABCAP_PERTURN");
    CurrentLabel = GTranslation::GetString("CABCAP_CURRENT");
    MaxLabel = GTranslation::GetString("CABCAP_MAX");
}

int GUI_CabinetCapital::ShownMaximum()
{
    // A cap of 0 is taken to mean that none has been computed.
    const int cap = SIM_GetPoliticalCapital()->Cap;
    if (cap != 0) return cap;
    // Before the first turn the cap is not computed yet.
    return static_cast<int>(static_cast<float>(SIM_PoliticalCapital::CalcNewPoints()) *
                            SIM_GetSimConfig()->Get("POLITICAL_CAPITAL_MAX_MULTIPLIER"));
}

// The figures are turned into text here and Draw just prints them, so a change in points stays
// unseen until they are set again.
void GUI_CabinetCapital::Initialise()
{
    PerTurnValue = std::to_string(SIM_PoliticalCapital::CalcNewPoints());
    CurrentValue = std::to_string(SIM_GetPoliticalCapital()->CurrentPoints);
    MaxValue = std::to_string(ShownMaximum());
    Background.SetPosition(Rect, 32, true);
}

void GUI_CabinetCapital::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float width = static_cast<float>(Rect.right - Rect.left);
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, left + 20, top + 10, game->ColourDarkGrey, width - 40, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The returned bottom edge places the figures, so a longer translation pushes them down
    // instead of running into them. If the text ends at 200, the rows stand at 215 and 235.
    const float bottom =
        text->AddWrappedString(Description, left + 20, top + 45, width - 40, game->ColourGrey, -1);
    const float y = bottom + 15;
    const uint32_t black = game->ColourBlack;
    text->AddQueueString(PerTurnLabel, left + 50, y, black, 300, LibTextEngine::LEFT);
    text->AddQueueString(PerTurnValue, left + 350, y, black, 150, LibTextEngine::LEFT);
    text->AddQueueString(MaxLabel, left + 500, y, black, 300, LibTextEngine::LEFT);
    text->AddQueueString(MaxValue, left + 800, y, black, 150, LibTextEngine::LEFT);
    text->AddQueueString(CurrentLabel, left + 50, y + 20, black, 300, LibTextEngine::LEFT);
    text->AddQueueString(CurrentValue, left + 350, y + 20, black, 150, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// ---- The screen ----

GUI_Cabinet* GUI_Cabinet::PTheWindow = nullptr;
// Goes up with each Create, also when that replaces a screen already open.
int GUI_Cabinet::Opened = 0;

void GUI_Cabinet::Create()
{
    ++Opened;
    // The old screen must go before the new one is built, so that two never exist side by side.
    // Deleting null does nothing when none is open.
    delete PTheWindow;
    PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
    // The result is not stored here because the constructor sets PTheWindow itself.
    new GUI_Cabinet;
}

void GUI_Cabinet::StaticCreate(unsigned long)
{
    Create();
}

void GUI_Cabinet::Close(unsigned long)
{
    // The destructor starts the transition and refreshes the top strip, so every way of closing
    // the screen does both.
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_Cabinet::ShowPotentialMinisters(unsigned long)
{
    Close(0); // deletes the button that called: nothing of the screen is touched after this
    GUI_PotentialMinisters::Create(nullptr);
}

GUI_Cabinet::GUI_Cabinet()
{
    // Set at the start, so the window can be reached through the pointer while the rest is being
    // built.
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width, h = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);

    PanelRect = PanelRectFor(w, h);
    const float left = static_cast<float>(PanelRect.left), top = static_cast<float>(PanelRect.top);
    const float right = static_cast<float>(PanelRect.right), bottom = static_cast<float>(PanelRect.bottom);

    PCloseButton = new GUI_IconButton(kAtlas, &GUI_Cabinet::Close, 0);
    PCloseButton->SetHighlightTexture(kAtlas);
    PCloseButton->SetAtlasUVs(4, 8, kCloseCell, kCloseHighlightCell);
    PCloseButton->SetPosition(right - 74, top + 10, right - 10, top + 74);
    PCloseButton->PlaceSprite();
    AddButton(PCloseButton);

    // Two bands of equal height hold the posts and the selected minister: (768 - 60) / 3 = 236
    // each. With the panel's top at 156 they cover 171 to 407 and 407 to 643, the button 653 to
    // 683, and the capital box 693 to 924.
    const float third = static_cast<float>((PanelRect.bottom - 60 - PanelRect.top) / 3);
    PCurrentCabinet = new GUI_CurrentCabinet;
    // The row stops 76 pixels short of the right edge to clear the close button, which begins 74
    // pixels from it.
    PCurrentCabinet->SetPosition(left + 15, top + 15, right - 76, top + 15 + third);
    AddChild(PCurrentCabinet);
    PSelectedMinister = new GUI_SelectedMinister;
    PSelectedMinister->SetPosition(left + 15, top + 15 + third, right - 15, top + 15 + 2 * third);
    AddChild(PSelectedMinister);
    // Both panels are positioned before this, as the row computes its columns from its Rect.
    PCurrentCabinet->Initialise();
    PSelectedMinister->Initialise();

    const float centre = static_cast<float>(w / 2);
    const float listTop = static_cast<float>(PSelectedMinister->Rect.bottom) + 10;
    PShowPotentialButton = new GUI_ButtonText("CAB_SHOWPOT", &GUI_Cabinet::ShowPotentialMinisters, 0);
    PShowPotentialButton->SetPosition(centre - 200, listTop, centre + 200, listTop + 30);
    AddButton(PShowPotentialButton);

    // Without political capital the box is not made, which is why Refresh tests PCapital.
    if (CapitalInPlay())
    {
        PCapital = new GUI_CabinetCapital;
        PCapital->SetPosition(left + 15, static_cast<float>(PShowPotentialButton->Rect.bottom) + 10,
                              right - 15, bottom);
        AddChild(PCapital);
        PCapital->Initialise();
    }

    // Opens on a vacant post if there is one, since that needs a decision, and otherwise on the
    // first one filled. This needs PSelectedMinister, so it follows the building of the panels.
    if (!SelectEmpty()) SelectFirst();

    Background.AddShadow();
    Background.SetTexture(kWindowTexture);
    Background.SetPosition(PanelRect, 32, true);
    GUI_GetTutorial()->StartTutorial("Cabinet");
}

GUI_Cabinet::~GUI_Cabinet()
{
    // The test keeps a screen from clearing the pointer when it already belongs to another one.
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
    GUI_GetGameScreenHooks()->RefreshTopStrip();
}

// Selects the first vacant post in group order and reports whether there was one, so the call has
// an effect beyond its answer.
bool GUI_Cabinet::SelectEmpty()
{
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        if (!group->PMinister)
        {
            SetGroup(group);
            return true;
        }
    return false;
}

// Leaves the selection untouched when no post is filled.
void GUI_Cabinet::SelectFirst()
{
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        if (group->PMinister)
        {
            SetGroup(group);
            return;
        }
}

// Changes what the middle panel shows; the post itself is not altered.
void GUI_Cabinet::SetGroup(SIM_PolicyGroup* group)
{
    PSelectedMinister->SetGroup(group);
}

void GUI_Cabinet::Refresh()
{
    PCurrentCabinet->Refresh();
    if (PCapital) PCapital->Refresh();
    PSelectedMinister->Refresh();
}

// Paints from back to front: the game background, the panel, the child panels, then the screen's
// own buttons.
void GUI_Cabinet::Draw()
{
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The same guard as in GUI_CurrentCabinet::Draw: a child may bring about the deletion of this
    // screen while it draws, so the serial is saved first.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    // Returns without touching a member or the buttons once the screen is gone.
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    // Flushes text still waiting in the queue, so that it appears with this screen.
    GetTextEngine()->ProcessTextQueue(-1);
}
