// The plots of extremist and protest groups against the government.
#pragma once

/*
 * One attack per file of "data/simulation/attacks" (base data only, in file-name order).
 * While the option "OPTIONS_ASSASSINATIONS" is on, at most one attack is attempted per turn:
 * among the viable attacks, those of the highest minimum strength, one picked at random.
 *
 * The turn of an attack's last attempt is not in the saved game, so a reload would reset it
 * and an autosaved game (saved and read back every turn) would never keep the four-turn
 * spacing between attempts. Close therefore keeps every attack's last turn in memory by
 * name, and the autosave's reload calls RestoreLastTurns once the attacks are open again; a
 * new game or a load of another save does not, and starts from 0 as the file says.
 *
 * Users: the pressure-group manager (Open, Close, NextTurn), the script command "GameOver"
 * (GetByName), the autosave reload (RestoreLastTurns).
 * Threading: the worker during a job; the attack report is opened under the renderer lock.
 * Ownership: the manager owns its attacks; each keeps a plain pointer to its group.
 */

#include <map>
#include <string>
#include <vector>

class SIM_Attack;

class SIM_AttackManager
{
public:
    virtual ~SIM_AttackManager() = default;

    void Open();
    void Close();
    // The first attack of exactly that name, or null.
    SIM_Attack* GetByName(std::string name);
    void NextTurn();
    // Gives every open attack the last turn it had when the attacks were last closed.
    void RestoreLastTurns();

    std::vector<SIM_Attack*> Attacks;         // file-name order; owned
    std::map<std::string, int> KeptLastTurns; // by attack name, written by Close
};

SIM_AttackManager* SIM_GetAttackManager();
