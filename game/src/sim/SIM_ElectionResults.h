// The running count of an election, voter by voter, while the results screen animates it.
#pragma once

/*
 * An election is counted voter by voter in the voter manager's order: the results screen
 * calls Reset, then CountToProgress each frame with a rising share of the electorate.
 * Every voter is asked once (SIM_Voter::CastVote decides turnout at that moment); when the
 * last voter has voted the outcome is decided exactly once: a strict majority of the votes
 * cast re-elects the government (and runs SIM_ElectionManager::OnElectionWin), a tie loses.
 *
 * Users: the election calendar (calls the count), the results screen (drives and reads it).
 * Threading: the main thread while the results screen is shown and no job runs.
 */

class SIM_ElectionResults
{
public:
    enum COUNTSTATE
    {
        COUNT_CALLED = 0,
        COUNT_COUNTING = 1,
        COUNT_DONE = 2
    };
    enum OUTCOME
    {
        OUTCOME_UNDECIDED = 0,
        OUTCOME_REELECTED = 1,
        OUTCOME_LOST = 2
    };

    void Reset();
    // Counts voters until the share progress (0..1) of the electorate has been counted.
    void CountToProgress(float progress);
    float GetPlayerTurnout() const;
    float GetOppositionTurnout() const;
    // Achievements of a won election; the results screen calls it when the player leaves.
    void CheckElectionAchievements();

    int PlayerVotes = 0;
    int OppositionVotes = 0;
    int ApprovingAbstainers = 0;    // stayed at home though approving (0.5 or more)
    int DisapprovingAbstainers = 0; // stayed at home and disapproving
    int Abstentions = 0;            // everyone who stayed at home
    int NextVoter = 0;              // index into the voter manager's Voters
    int Outcome = OUTCOME_UNDECIDED;
    int CountState = COUNT_CALLED;
};

SIM_ElectionResults* SIM_GetElectionResults();
