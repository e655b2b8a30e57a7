// The minister pool: every minister of the game, the initial cabinet, and the turn that renews the
// candidates.
#pragma once

/*
 * The pool holds every minister of the running game: those in the cabinet, those available
 * for hire (status 0) and those who resigned, were fired or were dropped (they stay listed,
 * so their names stay taken, until the pool is released). A new game creates twenty
 * ministers and fills the departments one by one, in the policy-group list's order, each with
 * the most suitable minister still available. Each turn every minister moves, at most one of
 * the resignations asked for is carried out (none within two turns of the last), a candidate
 * arrives while few are available, and every eighth turn one candidate is replaced.
 *
 * Users: the simulation (Initialise, NextTurn, Release, PreLoad), the turn driver (PostLoad
 * once a saved game is read), the election (ElectionWin), ministers (PotentiallyResign,
 * EnsureSufficientMinisters), political capital (the points of the ministers in post), and
 * the screens and the saved game, which read Ministers in order.
 * Threading: the worker during a job; firing and hiring on the main thread between jobs;
 * never both at once, no lock. RestorePortraits runs where the drawing device may be used.
 * Ownership: the pool owns its ministers; a minister joins the list in its constructor and
 * leaves it in its destructor. PendingResignations does not own.
 */

#include <list>
#include <string>
#include <vector>

class SIM_Grudge;
class SIM_Minister;

constexpr int kStartingMinisters = 20;

class SIM_MinisterManager
{
public:
    SIM_MinisterManager();
    virtual ~SIM_MinisterManager();
    SIM_MinisterManager(const SIM_MinisterManager&) = delete;
    SIM_MinisterManager& operator=(const SIM_MinisterManager&) = delete;

    void Initialise();
    void Release();
    void PreLoad();
    // After a saved game is read: every available minister and every minister in post gets
    // the input effects from the two favoured groups back (made only where missing).
    void PostLoad();
    void NextTurn();
    void AddMinister(SIM_Minister* minister);
    void RemoveMinister(SIM_Minister* minister);
    // Asked during a minister's turn; ignored within two turns of the last resignation.
    void PotentiallyResign(SIM_Minister* minister);
    // Adds candidates while vacant posts outnumber the available ministers.
    void EnsureSufficientMinisters();
    void GenerateNewMinister();
    int GetAvailableMinisters();
    // Exact, case-sensitive; null when nobody has the name.
    SIM_Minister* GetMinisterByFullName(std::string name);
    void ElectionWin();
    bool IsMinisterialGrudge(SIM_Grudge* grudge);
    void HandleResignations();
    // Drops a random available minister (status 2); it stays in the list.
    void DestroyRandomMinister();
    // After the drawing device was rebuilt: every portrait is composed again when next shown.
    void RestorePortraits();
    void AssignInitialCabinet();

    std::list<SIM_Minister*> Ministers;           // creation (or load) order; owned
    int SpawnCounter = 0;                         // turns towards the next candidate; saved as "spawn"
    std::list<SIM_Minister*> PendingResignations; // asked this turn; not owned
    int TurnsSinceResignation = 0;                // saved as "turnssinceresignation"
    int ChurnCounter = 0;                         // turns towards the next replacement; saved as "churn"

private:
    SIM_Minister* CreateMinister();
    void DeleteMinisters();
    // The points each minister in post brings this turn, in pool order.
    static std::vector<float> MinisterPoints();
};

SIM_MinisterManager* SIM_GetMinisters();
