// The election calendar: the turns of a term, the count-down to the next election and the terms won.
#pragma once

/*
 * Each term lasts the game's term length in turns. The count-down starts at the term
 * length, falls by one every turn and starts again when an election is called. The turn
 * driver calls an election in a turn that begins with at most one turn left.
 *
 * Singleton through SIM_GetElections(). Initialise and NextTurn run on the worker during a
 * job; ProcessElection runs on the main thread when the turn's screen is built, and
 * OnElectionWin on the main thread when the count (SIM_ElectionResults) ends in a win.
 */

class SIM_ElectionManager
{
public:
    // Term rules from the game's settings; the first election comes after one term.
    void Initialise();
    void NextTurn();
    // How far the term has run: 0 right after an election.
    float GetProgress() const;
    int GetTurnsSinceElection() const;
    // Calls the election: the results screen opens and a new term is counted down.
    void ProcessElection();
    // A won election: a new term starts, and the career records, the compass history and
    // the minister pool hear of it.
    void OnElectionWin();

    int TermLength = 0;         // turns between elections
    int TermLimit = 0;          // elections the player may win; -1 for no limit
    int TurnsUntilElection = 0; // saved as "turnsuntilelection"
    int CurrentTerm = 0;        // elections won in this game; saved as "currentterm"
};

SIM_ElectionManager* SIM_GetElections();
