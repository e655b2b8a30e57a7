// The middle panel of the cabinet screen: one post in detail, with the minister's figures and the fire
// button, or the hire button for a vacant post.
#include "GUI_SelectedMinister.h"

#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_Cabinet.h"
#include "GUI_Minister.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ValueBar.h"
#include "LibTextEngine.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <cstdio>

// Shows one cabinet post from copies taken when the post is chosen. The constructor builds the
// picture, bars and buttons without places, Initialise places them from Rect, and SetGroup fills
// in the figures and decides which button is live, so the panel needs its rectangle before
// Initialise. Draw then lays out text from those copies, reading just the sympathy and job names
// through the minister. The buttons' static callbacks get the panel back from their argument: Hire
// ends with the panel deleted, while Fire ends by refreshing the cabinet screen.
GUI_SelectedMinister::GUI_SelectedMinister()
{
    DesiredLabel = GTranslation::GetString("CABSEL_DESIRED");
    CapitalLabel = GTranslation::GetString("CABSEL_CAPITAL");
    LoyaltyLabel = GTranslation::GetString("CABSEL_LOYALTY");
    ExperienceLabel = GTranslation::GetString("CABSEL_EXPERIENCE");
    SympathiesLabel = GTranslation::GetString("CABSEL_SYMPATHIES");
    NameLabel = GTranslation::GetString("CABSEL_NAME");
    EffectivenessLabel = GTranslation::GetString("CABSEL_EFFECTIVENESS");
    PPicture = new GUI_Minister(nullptr);
    AddChild(PPicture);
    PLoyalty = new GUI_ValueBar;
    PExperience = new GUI_ValueBar;
    PEffectiveness = new GUI_ValueBar;
    AddChild(PLoyalty);
    AddChild(PExperience);
    AddChild(PEffectiveness);
    // The callbacks are static, so the panel travels as their argument and is cast back there.
    // This needs an unsigned long as wide as a pointer, as in a 32-bit Windows build.
    const unsigned long self = reinterpret_cast<unsigned long>(this);
    PHireButton = new GUI_ButtonText("CABINET_HIRE", &GUI_SelectedMinister::Hire, self);
    PFireButton = new GUI_ButtonText("CABINET_FIRE", &GUI_SelectedMinister::Fire, self);
    PHireButton->ClickSound = PFireButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PHireButton);
    AddButton(PFireButton);
    // Read once, so the capital row and the cost in the fire label keep this setting for as long
    // as the panel lives.
    BCapital = APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
    Background.SetTexture("window_background.dds");
}

// Works from Rect, so it must run after the panel is placed and again if the panel moves. The
// picture gets its own rectangle before its Initialise is called.
void GUI_SelectedMinister::Initialise()
{
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right);
    PPicture->SetPosition(left + 30, top + 30, left + 210, top + 210);
    PPicture->Initialise();
    PHireButton->SetPosition(right - 220, top + 20, right - 30, top + 45);
    PFireButton->SetPosition(right - 220, top + 20, right - 30, top + 50);
    // The bars' tops at 74, 94 and 114 sit 4 below the text rows at top + 70, 90 and 110, where
    // Draw puts the loyalty, experience and effectiveness labels.
    PLoyalty->SetPosition(right - 220, top + 74, right - 30, top + 89);
    PExperience->SetPosition(right - 220, top + 94, right - 30, top + 109);
    PEffectiveness->SetPosition(right - 220, top + 114, right - 30, top + 129);
    Background.SetPosition(Rect, 32, true);
}

// Accepts null for no post: the title becomes empty and both buttons go. Both pointers are kept,
// not owned, so a change of minister shows only after this runs again.
void GUI_SelectedMinister::SetGroup(SIM_PolicyGroup* group)
{
    PGroup = group;
    PMinister = group ? group->PMinister : nullptr;
    PPicture->SetMinister(PMinister);
    PostTitle = group ? group->CabinetTitle : "";
    // Visible and enabled move together here. No group gives neither button, a group without a
    // minister gives hire, and a group with one gives fire.
    PFireButton->BVisible = PFireButton->BEnabled = PMinister != nullptr;
    PHireButton->BVisible = PHireButton->BEnabled = group != nullptr && PMinister == nullptr;
    // Cleared first so that a vacant post does not keep the last minister's cost. The other
    // figures may stay stale, since Draw shows them only when there is a minister.
    FireCost = 0;
    if (PMinister)
    {
        char value[128];
        std::snprintf(value, sizeof(value), "%.1f", static_cast<double>(PMinister->GetPoliticalCapital()));
        CapitalValue = value;
        FullName = PMinister->FullName.substr(0, 127);
        PLoyalty->SetPercentage(PMinister->Loyalty, false);
        PExperience->SetPercentage(PMinister->Experience, false);
        PEffectiveness->SetPercentage(PMinister->Effectiveness, false);
        FireCost = PMinister->GetFireCost();
    }
    char label[128];
    // With a cost of 12 the label reads as the fire text followed by "(12", the capital text and
    // ")". Text beyond 127 characters is cut off by snprintf.
    if (BCapital)
        std::snprintf(label, sizeof(label), "%s (%d %s)", GTranslation::GetString("CABINET_FIRE"), FireCost,
                      GTranslation::GetString("CABINET_FIRE_CAPITAL"));
    else
        std::snprintf(label, sizeof(label), "%s", GTranslation::GetString("CABINET_FIRE"));
    PFireButton->SetRawText(label);
    // Must come after the general enabling above, which it overrides. A cost equal to the points
    // is affordable: 12 against 12 leaves the button enabled, 12 against 11 disables it but keeps
    // it visible.
    if (PMinister && APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL"))
        PFireButton->BEnabled = FireCost <= SIM_GetPoliticalCapital()->CurrentPoints;
}

// The group is copied out of the panel before anything else, because the panel is gone once the
// cabinet closes.
void GUI_SelectedMinister::Hire(unsigned long panel)
{
    SIM_PolicyGroup* group = reinterpret_cast<GUI_SelectedMinister*>(panel)->PGroup;
    GUI_PotentialMinisters::Create(group);
    GUI_Cabinet::Close(0); // deletes this panel: only statics from here on
}

// The cost is read and spent before the minister is fired, and the pointer is not used afterwards.
// Does nothing for a vacant post.
void GUI_SelectedMinister::Fire(unsigned long panel)
{
    SIM_Minister* minister = reinterpret_cast<GUI_SelectedMinister*>(panel)->PMinister;
    if (!minister) return;
    SIM_GetPoliticalCapital()->SpendPoints(minister->GetFireCost());
    minister->Fire();
    if (GUI_Cabinet::PTheWindow) GUI_Cabinet::PTheWindow->Refresh();
}

// Each font's strings are queued and processed as a batch of their own before the next font is
// set.
void GUI_SelectedMinister::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right);
    const float pictureRight = left + 210, y0 = top + 70;
    // Four equal columns fill the space from 10 right of the picture to 30 short of the right
    // edge, where the bars also end. For a panel from 0 to 1000 the step is (1000 - 40 - 210) / 4
    // = 187.5, so the columns start at 220, 407.5, 595 and 782.5 and end at 970.
    const float step = (right - 40 - pictureRight) / 4;
    const float x1 = pictureRight + 10, x2 = x1 + step, x3 = x2 + step, x4 = x3 + step;
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    // The width stops the title at right - 230, 10 short of the buttons.
    text->AddQueueString(PostTitle, x1, top + 20, game->ColourDarkGrey, right - x1 - 230,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    // A vacant post skips the children too, so the picture and the bars of an earlier minister do
    // not show.
    if (PMinister)
    {
        DrawChildren();
        const uint32_t dark = game->ColourDarkGrey, grey = game->ColourGrey;
        game->SetFont(APP_Game::FONT_BOLD_24);
        text->AddQueueString(NameLabel, x1, y0, dark, step, LibTextEngine::LEFT);
        text->AddQueueString(DesiredLabel, x1, y0 + 20, dark, step, LibTextEngine::LEFT);
        if (BCapital) text->AddQueueString(CapitalLabel, x1, y0 + 80, dark, step, LibTextEngine::LEFT);
        text->AddQueueString(LoyaltyLabel, x3, y0, dark, step, LibTextEngine::LEFT);
        text->AddQueueString(ExperienceLabel, x3, y0 + 20, dark, step, LibTextEngine::LEFT);
        text->AddQueueString(EffectivenessLabel, x3, y0 + 40, dark, step, LibTextEngine::LEFT);
        text->AddQueueString(SympathiesLabel, x3, y0 + 60, dark, step, LibTextEngine::LEFT);
        // Either group may be null. The second keeps its own row at y0 + 80 even when the first is
        // missing.
        if (PMinister->PSympathyGroup1)
            text->AddQueueString(PMinister->PSympathyGroup1->GUIName, x4, y0 + 60, grey, step,
                                 LibTextEngine::LEFT);
        if (PMinister->PSympathyGroup2)
            text->AddQueueString(PMinister->PSympathyGroup2->GUIName, x4, y0 + 80, grey, step,
                                 LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
        game->SetFont(APP_Game::FONT_SEMIBOLD_22);
        text->AddQueueString(FullName, x2, y0, grey, step, LibTextEngine::LEFT);
        // The jobs take the rows at y0 + 20, 40 and 60, which leaves y0 + 80 free for the capital
        // figure.
        for (int i = 0; i < 3; ++i) // fewer departments leave nulls
            if (PMinister->TopJobs[i])
                text->AddQueueString(PMinister->TopJobs[i]->GUIName, x2, y0 + 20 * (i + 1), grey, step,
                                     LibTextEngine::LEFT);
        if (BCapital) text->AddQueueString(CapitalValue, x2, y0 + 80, grey, step, LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
    }
    // Outside the minister branch, since a vacant post still needs its hire button.
    DrawButtons();
}
