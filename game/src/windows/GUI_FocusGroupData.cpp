// The facts about a focus group's chosen voter: name, opinion of the government, party, chance of voting,
// income and the organisations the voter belongs to, as a grid of labels and values.
#include "GUI_FocusGroupData.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Party.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_Voter.h"
#include "app_game.h"

#include <cstdio>

// Turns one voter into a block of ready-made strings and draws them as three lines of label and
// value pairs. SetVoter does all the formatting, so Draw only queues stored text and a later
// change in the voter stays unseen until SetVoter runs again. Initialise has to run once the
// rectangle is known, because the column width comes from it.
GUI_FocusGroupData::GUI_FocusGroupData()
    : NameLabel(GTranslation::GetString("GUI_VOTER_NAME")),
      OpinionLabel(GTranslation::GetString("GUI_VOTER_OPINION")),
      PartyLabel(GTranslation::GetString("GUI_VOTER_PARTY")),
      VoteChanceLabel(GTranslation::GetString("GUI_VOTER_VOTECHANCE")),
      IncomeLabel(GTranslation::GetString("GUI_VOTER_INCOME")),
      OrganisationsLabel(GTranslation::GetString("GUI_VOTER_PRESSUREGROUP"))
{
    BClaimsMouse = false;
    BSolid = false;
}

void GUI_FocusGroupData::Initialise()
{
    // Set before cropping, so that the text is measured in the font Draw uses.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    LibTextEngine* text = GetTextEngine();
    // A quarter of the panel less a 15-pixel gap: a panel 800 wide allows 185.
    const int width = (Rect.right - Rect.left) / 4 - 15;
    for (std::string* s : {&NameLabel, &Name, &OpinionLabel, &Opinion, &PartyLabel, &Party, &VoteChanceLabel,
                           &VoteChance, &IncomeLabel, &Income, &OrganisationsLabel, &Organisations})
        *s = text->GetCroppedToDots(width, *s);
}

std::string GUI_FocusGroupData::IncomeText(float income)
{
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    if (!mission) return std::string();
    // Income is a position in the range, 0 giving the minimum and 1 the maximum. With a range of
    // 10000 to 90000, 0.25 gives 10000 + 0.25 * 80000 = 30000. The cast drops any fraction.
    const long amount = static_cast<long>(
        mission->min_income + income * static_cast<float>(mission->max_income - mission->min_income));
    char digits[32];
    NumToDelimitedChar(amount, digits);
    return mission->currency + " " + digits;
}

void GUI_FocusGroupData::SetVoter(SIM_Voter* voter)
{
    PVoter = voter;
    // Without a voter only the values are emptied; Draw still shows the labels.
    if (!voter)
    {
        Name = Opinion = Party = VoteChance = Income = Organisations = std::string();
        return;
    }
    const std::string none = GTranslation::GetString("GUI_VOTER_PARTY_NONE");
    Opinion = GTranslation::GetValueName(voter->GetApproval(), "opinion_of_government");
    // Must precede the read of VoteChance below, which would otherwise give the result of an
    // earlier calculation. A chance of 0.456 is shown as 46%.
    voter->CalculateVoteChance();
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.0f%%", static_cast<double>(voter->VoteChance * 100.0f));
    VoteChance = buffer;
    Party = voter->PParty ? voter->PParty->GUIName : none;
    Organisations.clear();
    for (const SIM_PressureGroupBase* group : voter->Organisations)
    {
        if (!Organisations.empty()) Organisations += ", ";
        Organisations += group->GUIName;
    }
    if (Organisations.empty()) Organisations = none;
    Name = voter->GetFullName();
    Income = IncomeText(voter->InnateIncome);
}

void GUI_FocusGroupData::Draw()
{
    if (!BVisible) return;
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_BOLD_24);
    LibTextEngine* text = GetTextEngine();
    const float column = static_cast<float>((Rect.right - Rect.left) / 4);
    // Holds pointers, so no string is copied per frame. The organisations, which can form a long
    // list, sit in the last column, where no other text follows them.
    const std::string* grid[3][4] = {{&NameLabel, &Name, &OrganisationsLabel, &Organisations},
                                     {&OpinionLabel, &Opinion, &VoteChanceLabel, &VoteChance},
                                     {&PartyLabel, &Party, &IncomeLabel, &Income}};
    for (int line = 0; line < 3; ++line)
        for (int c = 0; c < 4; ++c)
            text->AddQueueString(*grid[line][c], Rect.left + c * column,
                                 static_cast<float>(Rect.top + line * kLineSpacing), game->ColourDarkGrey, 0,
                                 LibTextEngine::LEFT);
    GEngine* engine = GEngine::GetEngine();
    // The clip must surround ProcessTextQueue, where the queued text is really drawn; it cuts long
    // values at the panel's edge and is lifted before the children draw.
    engine->ClipViewport(Rect);
    text->ProcessTextQueue(-1);
    engine->RestoreViewport();
    DrawChildren();
}
