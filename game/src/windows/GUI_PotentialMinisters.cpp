// The hiring list: every free minister, two to a row in a scrolling grid; with a post to fill, each panel
// has a hire button.
#include "GUI_PotentialMinisters.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_Cabinet.h"
#include "GUI_CoverScreen.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_Minister.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ValueBar.h"
#include "LibTextEngine.h"
#include "SIM_Hiring.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kAtlas = "ui_atlas1.dds";
constexpr float kIconSide = 32;
} // namespace

// ---- One panel ----

GUI_PotentialMinister::GUI_PotentialMinister(SIM_Minister* minister, bool hiring) : PMinister(minister)
{
    PPicture = new GUI_Minister(minister);
    AddChild(PPicture);
    BCapital = APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
    if (hiring)
    {
        PHireButton = new GUI_ButtonText("CABINET_HIRE", &GUI_PotentialMinister::Hire,
                                         reinterpret_cast<unsigned long>(this));
        PHireButton->ClickSound = SOUND_HEAVYCLICK;
        AddButton(PHireButton);
    }
    FullName = minister->FullName;
    DesiredLabel = GTranslation::GetString("CABSEL_DESIRED");
    ExperienceLabel = GTranslation::GetString("CABSEL_EXPERIENCE");
    SympathiesLabel = GTranslation::GetString("CABSEL_SYMPATHIES");
    LoyaltyLabel = GTranslation::GetString("CABSEL_LOYALTY");
    PExperience = new GUI_ValueBar;
    PLoyalty = new GUI_ValueBar;
    AddChild(PExperience);
    AddChild(PLoyalty);
    char capital[32];
    // One decimal with a leading plus, so a capital of 4 reads "+4.0".
    std::snprintf(capital, sizeof(capital), "+%.1f", static_cast<double>(minister->GetPoliticalCapital()));
    CapitalText = capital;
    Background.SetTexture("window_background.dds");
    CapitalIcon.SetTexture(kAtlas);
    CapitalIcon.SetUV(4, 8, 22);
    CapitalIcon.Width = CapitalIcon.Height = kIconSide;
    CapitalIcon.SetVertexColor(static_cast<unsigned long>(GetGame()->ColourDarkGrey));
}

// Needs the panel's rectangle, since the picture, bars, button and frame are all placed from it.
// ArrangeIcons calls it after each SetPosition, so it runs again whenever scrolling moves the
// panel and must stay repeatable.
void GUI_PotentialMinister::Initialise()
{
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const int right = Rect.right;
    PPicture->SetPosition(left + 20, top + 10, left + 148, top + 148);
    PPicture->Initialise();
    const int pictureRight = PPicture->Rect.right, pictureBottom = PPicture->Rect.bottom;
    // Centres the icon under the picture with its upper edge 5 pixels below it; half the icon's
    // side is added because the position is that of its centre.
    CapitalIcon.PlaceLocal((PPicture->Rect.left + pictureRight) / 2.0f, pictureBottom + 5 + kIconSide / 2);
    // Splits the room right of the picture so that the labels and the bars get equal widths. With
    // the picture ending at 306 and the panel at 620, the column starts at 620 - 324 / 2 = 458:
    // labels run from 316 to 458 and bars from 458 to 600, 142 pixels each.
    ValueX = static_cast<float>(right - (right + 10 - pictureRight) / 2);
    PExperience->SetPosition(ValueX, top + 95, right - 20.0f, top + 105);
    PExperience->SetPercentage(PMinister->Experience, false);
    PLoyalty->SetPosition(ValueX, top + 115, right - 20.0f, top + 125);
    PLoyalty->SetPercentage(PMinister->Loyalty, false);
    if (PHireButton)
        PHireButton->SetPosition(pictureRight + 10.0f, pictureBottom + 10.0f, pictureRight + 143.0f,
                                 pictureBottom + 30.0f);
    Background.SetPosition(Rect, 16, true);
}

void GUI_PotentialMinister::DrawJob(float x, float y, SIM_PolicyGroup* group)
{
    // An empty job slot leaves its line blank.
    if (!group) return;
    GetTextEngine()->AddQueueString(group->GUIName, x, y, GetGame()->ColourBlack,
                                    static_cast<float>(Rect.right) - x, LibTextEngine::LEFT);
}

// Text is only queued here, in whatever font the list has set. The list flushes the queue while
// its clip is still active, so the text of a half-visible panel is cut off with it.
void GUI_PotentialMinister::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    if (BCapital) CapitalIcon.Draw();
    DrawChildren();
    // A click on the hire button can delete the whole list, this panel included, from inside
    // DrawButtons. The serial and epoch are kept in locals so that the test afterwards reads no
    // member of a deleted panel; an unchanged epoch skips the lookup.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawButtons();
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    const float x = PPicture->Rect.right + 10.0f, top = static_cast<float>(Rect.top);
    const float width = ValueX - x;
    text->AddQueueString(FullName, x, top + 10, black, static_cast<float>(Rect.right) - x,
                         LibTextEngine::LEFT);
    text->AddQueueString(DesiredLabel, x, top + 30, black, width, LibTextEngine::LEFT);
    text->AddQueueString(ExperienceLabel, x, top + 90, black, width, LibTextEngine::LEFT);
    text->AddQueueString(LoyaltyLabel, x, top + 110, black, width, LibTextEngine::LEFT);
    text->AddQueueString(SympathiesLabel, x, top + 130, black, width, LibTextEngine::LEFT);
    if (BCapital)
        text->AddQueueString(CapitalText, CapitalIcon.GetCenterX() + kIconSide / 2 + 5,
                             CapitalIcon.GetCenterY() - 8, black, 100, LibTextEngine::LEFT);
    // Lines at 30, 50 and 70 fill the space between the desired label and the experience label at
    // 90.
    for (int i = 0; i < 3; ++i)
        DrawJob(ValueX, top + 30 + 20 * i, PMinister->TopJobs[i]);
    const float valueWidth = static_cast<float>(Rect.right) - ValueX;
    if (PMinister->PSympathyGroup1)
        text->AddQueueString(PMinister->PSympathyGroup1->GUIName, ValueX, top + 130, black, valueWidth,
                             LibTextEngine::LEFT);
    if (PMinister->PSympathyGroup2)
        text->AddQueueString(PMinister->PSympathyGroup2->GUIName, ValueX, top + 150, black, valueWidth,
                             LibTextEngine::LEFT);
}

// Passes the click on to the open list, which knows the post being filled and owns this panel.
void GUI_PotentialMinister::Hire(unsigned long panel)
{
    SIM_Minister* minister = reinterpret_cast<GUI_PotentialMinister*>(panel)->PMinister;
    if (GUI_PotentialMinisters::PTheWindow) GUI_PotentialMinisters::PTheWindow->Hire(minister);
}

// ---- The list ----

GUI_PotentialMinisters* GUI_PotentialMinisters::PTheWindow = nullptr;

// An open list is deleted first, so there is one at a time. The new pointer isn't stored here
// because the constructor sets PTheWindow itself.
void GUI_PotentialMinisters::Create(SIM_PolicyGroup* group)
{
    delete PTheWindow;
    PTheWindow = nullptr;
    new GUI_PotentialMinisters(group);
}

// Only statics may be used after the delete, as the window and its button are gone by then.
void GUI_PotentialMinisters::Close(unsigned long)
{
    delete PTheWindow; // deletes the button that called
    PTheWindow = nullptr;
    GUI_Cabinet::Create();
}

GUI_PotentialMinisters::GUI_PotentialMinisters(SIM_PolicyGroup* group) : PHiringGroup(group)
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width, h = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);

    if (group)
    {
        Title = GTranslation::GetString("NEW_MINISTER_TITLE");
        GTranslation::ReplaceToken(Title, "<JOB>", group->GUIName.c_str());
    }
    else
        Title = GTranslation::GetString("POTENTIAL_MINISTERS");

    const int left = w / 2 - 512, top = h / 2 - 384;
    PanelRect = RECT{left, top, left + 1024, top + 768};
    const float right = static_cast<float>(PanelRect.right);
    PCloseButton = new GUI_IconButton(kAtlas, &GUI_PotentialMinisters::Close, 0);
    PCloseButton->SetHighlightTexture(kAtlas);
    PCloseButton->SetAtlasUVs(4, 8, 27, 28);
    PCloseButton->SetPosition(right - 74, top + 10.0f, right - 10, top + 74.0f);
    PCloseButton->PlaceSprite();
    AddButton(PCloseButton);

    // PanelRect must be set by now, because Populate ends by laying out the grid inside it.
    Populate();

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(PanelRect, 32, true);
}

// Panels scrolled out of view are not children, so the list has to delete them itself. PTheWindow
// is cleared only if it still points to this window.
GUI_PotentialMinisters::~GUI_PotentialMinisters()
{
    for (GUI_PotentialMinister* panel : Panels)
        delete panel; // a shown one leaves the children by itself
    Panels.clear();
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PotentialMinisters::Hire(SIM_Minister* minister)
{
    SIM_PolicyGroup* group = PHiringGroup;
    if (!SIM_Hiring::Hire(group, minister)) return;
    delete this; // the button that called goes with it: only statics from here on
    GUI_Cabinet::Create();
}

// Rebuilds the panels from the ministers now available. The scroll bar is made once and kept, so a
// later call keeps its position.
void GUI_PotentialMinisters::Populate()
{
    for (GUI_PotentialMinister* panel : Panels)
        delete panel;
    Panels.clear();
    if (!PScrollBar)
    {
        PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
        AddChild(PScrollBar);
    }
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->Status == SIM_Minister::STATUS_AVAILABLE)
            Panels.push_back(new GUI_PotentialMinister(minister, PHiringGroup != nullptr));
    ArrangeIcons();
}

// Makes only the panels in view children, so the others are neither drawn nor clickable. All are
// removed first, otherwise a panel that stays in view would be added twice.
void GUI_PotentialMinisters::ArrangeIcons()
{
    for (GUI_PotentialMinister* panel : Panels)
        RemoveChild(panel);
    const float left = static_cast<float>(PanelRect.left), right = static_cast<float>(PanelRect.right);
    const float bottom = static_cast<float>(PanelRect.bottom);
    const float centre = static_cast<float>(GEngine::GetEngine()->CurrentMode.Width / 2);
    float y = PanelRect.top + 80.0f;
    bool leftColumn = true;
    int shownRows = 0;
    // One scroll step is a row of two panels: at position 1, panels 0 and 1 are skipped. The
    // result is even, so the first panel shown belongs in the left column.
    const size_t first = 2 * static_cast<size_t>(std::max(0, PScrollBar->ScrollPos));
    for (size_t i = 0; i < Panels.size(); ++i)
    {
        if (i < first || y >= bottom) continue;
        GUI_PotentialMinister* panel = Panels[i];
        AddChild(panel);
        if (leftColumn)
        {
            panel->SetPosition(left + 30, y, centre - 20, y + GUI_PotentialMinister::kHeight);
            // Counts only rows that fit completely. In the 768 pixel high panel rows start at 80,
            // 271, 462 and 653; the first three count, while the fourth is shown cut off.
            if (y < bottom - GUI_PotentialMinister::kHeight) ++shownRows;
        }
        else
        {
            panel->SetPosition(centre - 10, y, right - 50, y + GUI_PotentialMinister::kHeight);
            // Only the right panel moves y down, so both panels of a row share the same height.
            y += GUI_PotentialMinister::kHeight;
        }
        leftColumn = !leftColumn;
        panel->Initialise();
    }
    // Rounds up, so 7 panels make 4 rows; with 3 fitting, the bar can scroll by one.
    const int rows = static_cast<int>((Panels.size() + 1) / 2);
    PScrollBar->Setup(static_cast<float>(rows), static_cast<float>(shownRows));
    PScrollBar->SetMaxScrollPos(std::max(0, rows - shownRows));
    PScrollBar->SetPosition(right - 40, PanelRect.top + 84.0f, right - 20, bottom - 30);
}

void GUI_PotentialMinisters::Draw()
{
    // Has to come before DrawChildren, because rearranging changes the list of children.
    if (PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        ArrangeIcons();
    }
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(PanelRect.left), PanelRect.top + 15.0f,
                         game->ColourDarkGrey, static_cast<float>(PanelRect.right - PanelRect.left),
                         LibTextEngine::CENTRE);
    // Flushes the title while its large font is still set; the panels' text uses the smaller one.
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    RECT clip = PanelRect;
    InflateRect(&clip, -20, -20);
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(clip);
    // A hire during DrawChildren deletes this window. The viewport is restored on that path too,
    // through the local engine pointer, or the clip would stay on for whatever is drawn next.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self))
    {
        engine->RestoreViewport();
        return;
    }
    text->ProcessTextQueue(-1);
    engine->RestoreViewport();
    // Comes after the clip is lifted, since the close button reaches to 10 pixels from the panel's
    // edge and the clip would cut it at 20. It is also the last step because closing deletes this
    // window.
    DrawButtons();
}

// Moves only the bar; the grid follows in the next Draw, when BChanged is seen.
void GUI_PotentialMinisters::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_PotentialMinisters::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
