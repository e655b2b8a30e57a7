// The row of the voter-group summary with the portraits of the ministers in office who sympathise with the
// group.
#include "GUI_VoterMinisters.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Minister.h"
#include "LibTextEngine.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "app_game.h"

#include <vector>

// Gathers the ministers in office who sympathise with the group, makes a portrait child for each
// and draws a title above them. Initialise works from Rect, so the panel must be placed first. It
// reads the ministers only once: a later change of office doesn't alter the row.
GUI_VoterMinisters::GUI_VoterMinisters(SIM_VoterType* group) : PGroup(group)
{
    BSolid = false;
}

void GUI_VoterMinisters::Initialise()
{
    std::vector<SIM_Minister*> sympathetic;
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->PCurrentJob && minister->Sympathises(PGroup)) sympathetic.push_back(minister);
    const float side = static_cast<float>(Rect.bottom - Rect.top - kTitleBand);
    // Starts half the row's width left of the centre: three portraits of side 45 begin 67.5 left
    // of it.
    float x = (Rect.left + Rect.right) * 0.5f - static_cast<float>(sympathetic.size()) * side * 0.5f;
    for (SIM_Minister* minister : sympathetic)
    {
        auto* portrait = new GUI_Minister(minister);
        portrait->SetPosition(x, Rect.bottom - side, x + side, static_cast<float>(Rect.bottom));
        portrait->Initialise();
        AddChild(portrait);
        x += side;
    }
    Title = GTranslation::GetString("VOTER_SYMPATHETIC_MINISTER");
}

void GUI_VoterMinisters::Draw()
{
    if (!BVisible) return;
    GEngine::GetEngine()->FillRect(&Rect, 0x0C000000u); // black at alpha 12
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Title, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         game->ColourBlack, static_cast<float>(Rect.right - Rect.left),
                         LibTextEngine::CENTRE);
    // Drawing a child may end this window, so the serial is copied to a local first and no member
    // is read after DrawChildren.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}
