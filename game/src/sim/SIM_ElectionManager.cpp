// The election calendar: the turns of a term, the count-down to the next election and the terms won.
#include "SIM_ElectionManager.h"

#include "SIM_ElectionResults.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Notices.h"
#include "SIM_RecordNotices.h"

// Keeps the election countdown and the number of terms won. Initialise copies the term settings
// from the mission options, so these must be set beforehand. NextTurn only counts down;
// ProcessElection opens the results and restarts the countdown, while OnElectionWin alone advances
// the term and updates the career records.
void SIM_ElectionManager::Initialise()
{
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    TermLength = options->termlength;
    TermLimit = options->termlimit;
    TurnsUntilElection = TermLength;
    CurrentTerm = 0;
}

void SIM_ElectionManager::NextTurn()
{
    --TurnsUntilElection;
}

float SIM_ElectionManager::GetProgress() const
{
    if (TermLength == 0) return 0.0f;
    // With a term of 16 turns and 12 left, this gives 0.25. A zero term length returns early to
    // avoid dividing by zero.
    return 1.0f - static_cast<float>(TurnsUntilElection) / static_cast<float>(TermLength);
}

int SIM_ElectionManager::GetTurnsSinceElection() const
{
    return TermLength - TurnsUntilElection;
}

void SIM_ElectionManager::ProcessElection()
{
    SIM_GetElectionResults()->CountState = SIM_ElectionResults::COUNT_CALLED;
    SIM_GetNotices()->ShowElectionResults();
    TurnsUntilElection = TermLength;
}

void SIM_ElectionManager::OnElectionWin()
{
    TurnsUntilElection = TermLength;
    ++CurrentTerm;
    SIM_RecordNotices* records = SIM_GetRecordNotices();
    records->ChangeStatistic("ELECTION_WINS", 1.0f);
    // Without a current mission the win still counts, but no mission is marked as beaten.
    if (SIM_Mission* mission = SIM_GetMissions()->GetCurrent()) records->SetMissionBeaten(mission->name);
    records->AddCompassEntry();
    SIM_GetMinisters()->ElectionWin();
}

SIM_ElectionManager* SIM_GetElections()
{
    static SIM_ElectionManager instance;
    return &instance;
}
