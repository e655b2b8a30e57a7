// The plots of extremist and protest groups against the government.
#include "SIM_AttackManager.h"

#include "GFile.h"
#include "GRandom.h"
#include "SIM_Attack.h"

#include <algorithm>

namespace
{
// Keeps the list of attacks and, each turn, triggers at most one of the viable ones. Open first
// calls Close, which stores each attack's last turn by name before deleting it, then builds a
// fresh list from the text files. RestoreLastTurns copies the stored turns back, so it has an
// effect only once the list has been filled again.
const char* const kAttacksFolder = "data/simulation/attacks/";
const char* const kAttacksPattern = "data/simulation/attacks/*.txt";
constexpr float kNoStrength = -1.0f; // below every minimum strength
} // namespace

void SIM_AttackManager::Open()
{
    Close();
    GFileList files;
    files.AddFiles(kAttacksPattern);
    // The order decides which attack GetByName returns when two share a name, and which one a
    // random index selects.
    std::sort(files.Files.begin(), files.Files.end());
    for (const std::string& file : files.Files)
    {
        SIM_Attack* attack = new SIM_Attack;
        attack->Load(kAttacksFolder + file);
        Attacks.push_back(attack);
    }
}

void SIM_AttackManager::Close()
{
    for (SIM_Attack* attack : Attacks)
    {
        // Entries are never removed here, and of two attacks with one name the later one's turn is
        // kept.
        KeptLastTurns[attack->Name] = attack->LastTurn;
        delete attack;
    }
    Attacks.clear();
}

SIM_Attack* SIM_AttackManager::GetByName(std::string name)
{
    for (SIM_Attack* attack : Attacks)
        if (attack->Name == name) return attack;
    return nullptr;
}

void SIM_AttackManager::NextTurn()
{
    float best = kNoStrength;
    std::vector<SIM_Attack*> candidates;
    for (SIM_Attack* attack : Attacks)
    {
        if (!attack->IsViable()) continue;
        if (attack->MinStrength > best)
        {
            // A higher minimum discards the candidates so far: viable minimums of 20, 50 and 50
            // leave the two at 50.
            candidates.assign(1, attack);
            best = attack->MinStrength;
        }
        else if (attack->MinStrength == best)
            candidates.push_back(attack);
    }
    if (candidates.empty()) return;
    candidates[GRandom::RandomChoice(static_cast<int>(candidates.size()))]->Trigger();
}

void SIM_AttackManager::RestoreLastTurns()
{
    for (SIM_Attack* attack : Attacks)
    {
        const auto kept = KeptLastTurns.find(attack->Name);
        if (kept != KeptLastTurns.end()) attack->LastTurn = kept->second;
    }
}

SIM_AttackManager* SIM_GetAttackManager()
{
    static SIM_AttackManager instance;
    return &instance;
}
