// Tests of the minister pool: the initial cabinet, the links rebuilt after loading, the turn's
// resignations, new candidates and churn, and the look-ups.
#include "QVCabinetFixture.h"

#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PoliticalCapital.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace
{
using qvtest::CabinetTest;

// Drives the global minister pool through a new game, turns and reloads, and checks its lists,
// counters and links after each step. Initialise fills the pool that Pool(), InCabinet() and the
// department pointers are read from, so a test calls it first. For a reload, Save copies
// ministers, grudges and counters into plain values with groups and departments held by name, and
// Reload looks those names up to rebuild the pointers. The turn tests steer the outcome by writing
// Loyalty and Status directly, then compare the pool before and after NextTurn.
class MinisterManagerTest : public CabinetTest
{
protected:
    // What the saved game keeps of a minister and of a grudge.
    struct SavedMinister
    {
        // Groups and the post are held by name because the pointers do not outlive a load.
        std::string FullName, Group1, Group2, Job, Portrait;
        float Experience, Loyalty, Volatility, Value;
        int Gender, Status, LastWarningTurn;
        std::vector<std::pair<std::string, float>> Suitabilities;
    };
    struct SavedGrudge
    {
        std::string Name, GUIName, Target;
        // BHeld is left out: the load itself has to mark a minister's grudges as held again, which
        // the reload test checks.
        float Value, Decay;
    };
    struct SavedGame
    {
        std::vector<SavedMinister> Ministers;
        std::vector<SavedGrudge> Grudges;
        int Spawn, TurnsSinceResignation, Churn;
    };

    static SavedGame Save()
    {
        SavedGame game;
        for (SIM_Minister* m : Pool())
        {
            // The initialiser goes by position, so its order must match the fields of
            // SavedMinister; two swapped neighbours of the same type would still compile.
            // Effectiveness and the top jobs are not copied, since Reload computes them again.
            SavedMinister s{m->FullName,
                            m->PSympathyGroup1 ? m->PSympathyGroup1->Name : "",
                            m->PSympathyGroup2 ? m->PSympathyGroup2->Name : "",
                            m->PCurrentJob ? m->PCurrentJob->Name : "none",
                            m->Portrait.GetSaveData(),
                            m->Experience,
                            m->Loyalty,
                            m->Volatility,
                            m->Value,
                            m->Gender,
                            m->Status,
                            m->LastWarningTurn,
                            {}};
            for (const auto& entry : m->Suitabilities)
                s.Suitabilities.emplace_back(entry.PGroup->Name, entry.Suitability);
            game.Ministers.push_back(s);
        }
        for (SIM_Grudge* g : SIM_GetGrudgeManager()->Grudges)
            game.Grudges.push_back({g->Name, g->GUIName, g->Target, g->Value, g->Decay});
        SIM_MinisterManager* pool = SIM_GetMinisters();
        game.Spawn = pool->SpawnCounter;
        game.TurnsSinceResignation = pool->TurnsSinceResignation;
        game.Churn = pool->ChurnCounter;
        return game;
    }

    // A load as the turn driver runs it (PreLoadGame, the reader's part, PostLoadGame), with the
    // reader's part done here the way the saved game restores ministers.
    static void Reload(const SavedGame& game)
    {
        SIM_GetGameplay()->PreLoadGame();
        // The grudges have to exist before the ministers are built, because the loop below finds
        // each minister's own among them.
        for (const SavedGrudge& g : game.Grudges)
            SIM_GetGrudgeManager()->SCR_CreateGrudge(g.GUIName, g.Name, g.Target, g.Value, g.Decay);
        SIM_MinisterManager* pool = SIM_GetMinisters();
        // Empties the pool so that the restored ministers replace the old ones instead of joining
        // them. Minister pointers taken before a Reload must not be used after it.
        pool->Release();
        for (const SavedMinister& s : game.Ministers)
        {
            SIM_Minister* m = new SIM_Minister;
            m->FullName = s.FullName;
            m->Experience = s.Experience;
            m->PSympathyGroup1 = Group(s.Group1);
            m->PSympathyGroup2 = Group(s.Group2);
            m->Gender = s.Gender;
            m->Loyalty = s.Loyalty;
            m->Volatility = s.Volatility;
            m->Status = s.Status;
            m->Value = s.Value;
            m->LastWarningTurn = s.LastWarningTurn;
            for (const auto& [name, suitability] : s.Suitabilities)
                m->Suitabilities.push_back({Department(name), suitability});
            if (s.Job != "none")
            {
                // The post is linked both ways; with one half missing, the minister and the
                // department would disagree on who is in office.
                m->PCurrentJob = Department(s.Job);
                m->PCurrentJob->SetMinister(m);
                SIM_Grudge** held[] = {&m->PSympathyGrudge1, &m->PSympathyGrudge2};
                int next = 0;
                // A sympathy grudge carries the minister's full name as GUIName, so the first two
                // matches are his, in list order. A resignation grudge does not match, because its
                // GUIName is its whole title.
                for (SIM_Grudge* g : SIM_GetGrudgeManager()->Grudges)
                    if (next < 2 && g->GUIName == m->FullName) *held[next++] = g;
            }
            // Both results are derived, not saved. They come after the suitabilities and the post,
            // because the effectiveness uses the suitability for the department he holds.
            m->ChooseTopSuitabilities();
            m->CalculateEffectiveness();
            m->Portrait.ApplyLoadData(s.Portrait);
        }
        pool->SpawnCounter = game.Spawn;
        pool->TurnsSinceResignation = game.TurnsSinceResignation;
        pool->ChurnCounter = game.Churn;
        SIM_GetGameplay()->PostLoadGame();
    }

    // Each minister who may sit in the cabinet is fed by exactly his two favoured groups.
    static void ExpectTwoGroupInputsEach()
    {
        for (SIM_Minister* m : Pool())
        {
            // Relies on the order of the status values: STATUS_RESIGNED lies above STATUS_CABINET,
            // so dropped ministers are skipped.
            if (m->Status > SIM_Minister::STATUS_CABINET) continue;
            // A failed ASSERT leaves only this helper, so a caller that must stop too has to ask
            // HasFatalFailure. The count together with the two host checks rules out a doubled
            // link as well as a missing one.
            ASSERT_EQ(m->Inputs.size(), 2u) << m->FullName << " status " << m->Status;
            EXPECT_NE(m->GetInputFromHost(m->PSympathyGroup1), nullptr) << m->FullName;
            EXPECT_NE(m->GetInputFromHost(m->PSympathyGroup2), nullptr) << m->FullName;
        }
    }

    // Ministers in post who stay well clear of resigning.
    static void KeepCabinetLoyal()
    {
        for (SIM_Minister* m : InCabinet())
            m->Loyalty = 1.0f;
    }

    // A dropped minister stays in the list, and LeaveAvailable sets the same status, so callers
    // compare the count before and after a turn.
    static int Dropped()
    {
        const std::list<SIM_Minister*>& pool = SIM_GetMinisters()->Ministers;
        return static_cast<int>(std::count_if(pool.begin(), pool.end(),
                                              [](const SIM_Minister* m)
                                              { return m->Status == SIM_Minister::STATUS_RESIGNED; }));
    }

    static SIM_Minister* FirstAvailable()
    {
        for (SIM_Minister* m : Pool())
            if (m->Status == SIM_Minister::STATUS_AVAILABLE) return m;
        return nullptr;
    }

    // Marks available ministers as dropped until `count` remain available.
    static void LeaveAvailable(int count)
    {
        // The count goes up only for available ministers, because && stops at the status test
        // first. With 15 available and a count of 6, the first six in pool order stay and nine are
        // marked; with fewer than count available, nothing changes.
        int available = 0;
        for (SIM_Minister* m : Pool())
            if (m->Status == SIM_Minister::STATUS_AVAILABLE && ++available > count)
                m->Status = SIM_Minister::STATUS_RESIGNED;
    }
};

TEST_F(MinisterManagerTest, ANewGameFillsEachDepartmentInOrderWithTheMostSuitableStillAvailable)
{
    SIM_GetMinisters()->Initialise();
    const std::vector<SIM_Minister*> pool = Pool();
    ASSERT_EQ(pool.size(), static_cast<size_t>(kStartingMinisters));
    std::set<std::string> names;
    for (const SIM_Minister* m : pool)
        names.insert(m->FullName);
    EXPECT_EQ(names.size(), pool.size()) << "full names are unique";

    std::set<const SIM_Minister*> taken;
    for (SIM_PolicyGroup* department : SIM_GetPolicyGroupManager()->Groups)
    {
        // Repeats the choice independently, department by department. The strict comparison gives
        // a tie to the minister who comes first in the pool, and someone best suited to two
        // departments goes to the one listed first.
        SIM_Minister* expected = nullptr;
        for (SIM_Minister* m : pool)
            if (!taken.count(m) &&
                (!expected || m->GetSuitability(department) > expected->GetSuitability(department)))
                expected = m;
        taken.insert(expected);
        EXPECT_EQ(department->PMinister, expected) << department->Name;
        EXPECT_EQ(expected->PCurrentJob, department);
        EXPECT_EQ(expected->Status, SIM_Minister::STATUS_CABINET);
    }
    EXPECT_EQ(SIM_GetMinisters()->GetAvailableMinisters(), kStartingMinisters - kDepartments);
    ExpectTwoGroupInputsEach();
}

TEST_F(MinisterManagerTest, EveryoneWhoMayServeKeepsExactlyTwoGroupInputsAcrossReloads)
{
    SIM_GetMinisters()->Initialise();
    Pool()[kDepartments + 1]->Status = SIM_Minister::STATUS_RESIGNED; // dropped: no links needed
    for (int reload = 1; reload <= 3; ++reload)
    {
        Reload(Save());
        ASSERT_EQ(Pool().size(), static_cast<size_t>(kStartingMinisters));
        ExpectTwoGroupInputsEach();
        // The ASSERT inside the helper only returns from the helper; without this line the loop
        // would go on with broken links.
        if (HasFatalFailure()) return;
        for (SIM_Minister* m : InCabinet())
        {
            EXPECT_TRUE(m->PSympathyGrudge1 && m->PSympathyGrudge1->BHeld) << "reload " << reload;
            EXPECT_TRUE(m->PSympathyGrudge2 && m->PSympathyGrudge2->BHeld) << "reload " << reload;
        }
    }
    // The rebuild primes the inputs with the groups' moods, and running it again adds nothing.
    SIM_Minister* available = FirstAvailable();
    ASSERT_NE(available, nullptr);
    available->PSympathyGroup1->Value = 0.3f;
    SIM_GetMinisters()->PostLoad();
    ExpectTwoGroupInputsEach();
    EXPECT_FLOAT_EQ(available->GetInputFromHost(available->PSympathyGroup1)->DesiredThrottle, 0.3f);

    // A minister hired after the reload is fed by his groups, not stuck at his base.
    SIM_PolicyGroup* economy = Department("Economy");
    economy->PMinister->Reshuffle();
    Appoint(available, economy);
    // UpdateOutputs passes the group's mood on to the inputs that CalculateValue sums. The second
    // group is set to 0, so only the first counts: 0.5 + 0.25 x 0.3 = 0.575.
    available->PSympathyGroup1->UpdateOutputs();
    available->PSympathyGroup2->Value = 0.0f;
    available->PSympathyGroup2->UpdateOutputs();
    EXPECT_NEAR(available->CalculateValue(), 0.5f + 0.25f * 0.3f, 1e-5);
}

TEST_F(MinisterManagerTest, ASympathyGroupMissingAfterALoadIsSkipped)
{
    SIM_GetMinisters()->Initialise();
    SavedGame game = Save();
    game.Ministers.back().Group2 = "Astronauts"; // a group this game does not have
    Reload(game);
    // The pool keeps the saved order, so the last minister is the one whose group was changed.
    const SIM_Minister* m = Pool().back();
    EXPECT_EQ(m->PSympathyGroup2, nullptr);
    ASSERT_EQ(m->Inputs.size(), 1u);
    EXPECT_EQ(m->Inputs.front()->PHost, m->PSympathyGroup1);
}

TEST_F(MinisterManagerTest, TheEarliestResignationComesInTheThirdTurnAndTheNextTwoTurnsLater)
{
    SIM_MinisterManager* pool = SIM_GetMinisters();
    pool->Initialise();
    std::vector<int> resignations;
    for (int turn = 1; turn <= 6; ++turn)
    {
        // Every minister in post is below the resignation threshold and the chance is 1.
        for (SIM_Minister* m : InCabinet())
            m->Loyalty = 0.05f;
        SIM_GetGameplay()->CurrentTurn = turn;
        SIM_GetIssueManager()->Initialise();
        const size_t before = InCabinet().size();
        pool->NextTurn();
        if (InCabinet().size() < before)
        {
            resignations.push_back(turn);
            // All in post want to leave, yet only one goes; the others have to ask anew next turn.
            EXPECT_EQ(InCabinet().size(), before - 1) << "one resignation per turn";
            ASSERT_EQ(SIM_GetIssueManager()->Issues.size(), 1u);
            const SIM_Issue* notice = SIM_GetIssueManager()->Issues.front();
            EXPECT_EQ(notice->Type, ISSUE_EVENT);
            EXPECT_EQ(notice->DynName.rfind("Resignation of the ", 0), 0u) << notice->DynName;
        }
        EXPECT_TRUE(pool->PendingResignations.empty()) << "requests do not carry over";
    }
    // The cabinet wants to go from turn 1 on, so the gaps come from the pool: turns 1, 2 and 4
    // pass without a resignation, and turn 6 follows too soon after turn 5.
    EXPECT_EQ(resignations, (std::vector<int>{3, 5}));
}

TEST_F(MinisterManagerTest, CandidatesArriveByTheNumberAvailable)
{
    struct Case
    {
        int available;
        std::vector<int> arrivals; // turns (1..6) in which a candidate arrives
    };
    const Case cases[] = {
        {6, {5}},                // 5 to 7 available: every fifth turn
        {4, {1, 2, 3, 4, 5, 6}}, // 4 or fewer: every turn
        {8, {}},                 // 8 or more: none, and the counter stays
    };
    for (const Case& c : cases)
    {
        SIM_MinisterManager* pool = SIM_GetMinisters();
        // A fresh pool for each case. Six turns end before the churn of the eighth, so each
        // arrival comes from spawning.
        pool->Initialise();
        pool->SpawnCounter = 0;
        LeaveAvailable(c.available);
        std::vector<int> arrivals;
        for (int turn = 1; turn <= 6; ++turn)
        {
            const size_t before = Pool().size();
            KeepCabinetLoyal();
            pool->NextTurn();
            // An arrival lifts the number available, for instance from 4 to 5, which would move
            // the pool into the slower band; marking the surplus afterwards brings it back.
            if (Pool().size() > before) arrivals.push_back(turn);
            // Keep the same number available, as the case describes.
            LeaveAvailable(c.available);
        }
        EXPECT_EQ(arrivals, c.arrivals) << c.available << " available";
        if (c.available >= 8)
        {
            EXPECT_EQ(pool->SpawnCounter, 0);
        }
    }
}

TEST_F(MinisterManagerTest, EveryEighthTurnAnAvailableMinisterIsDroppedAndReplaced)
{
    SIM_MinisterManager* pool = SIM_GetMinisters();
    pool->Initialise();
    for (int turn = 1; turn <= 16; ++turn)
    {
        const size_t before = Pool().size();
        const int dropped = Dropped();
        KeepCabinetLoyal();
        pool->NextTurn();
        const bool churn = turn % 8 == 0;
        EXPECT_EQ(Dropped() - dropped, churn ? 1 : 0) << "turn " << turn;
        // The dropped minister stays in the list, hence the growth by one. Sizes are unsigned, so
        // a pool that shrank would wrap to a huge number and fail here.
        EXPECT_EQ(Pool().size() - before, churn ? 1u : 0u) << "turn " << turn; // 15 available: no spawn
    }
    EXPECT_EQ(pool->ChurnCounter, 0);
}

TEST_F(MinisterManagerTest, ToppingUpAddsMinistersOnlyForVacanciesBeyondTheAvailable)
{
    SIM_MinisterManager* pool = SIM_GetMinisters();
    pool->Initialise();
    for (SIM_Minister* m : InCabinet())
        m->Reshuffle(); // five vacancies
    // The five who left their posts have joined the available, so 20 are cut to 2. Five vacancies
    // less two available call for three new ministers, which gives 5.
    LeaveAvailable(2);
    pool->EnsureSufficientMinisters();
    EXPECT_EQ(pool->GetAvailableMinisters(), 5);
    // Five available now cover the five vacancies, so a second call adds nobody.
    pool->EnsureSufficientMinisters();
    EXPECT_EQ(pool->GetAvailableMinisters(), 5);
    EXPECT_EQ(pool->SpawnCounter, 0);
}

TEST_F(MinisterManagerTest, LookUpsAndElectionWins)
{
    SIM_MinisterManager* pool = SIM_GetMinisters();
    pool->Initialise();
    SIM_Minister* first = Pool().front();
    EXPECT_EQ(pool->GetMinisterByFullName(first->FullName), first);
    std::string shouted = first->FullName;
    // toupper needs the value of an unsigned char; a negative char would be undefined behaviour.
    for (char& ch : shouted)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(pool->GetMinisterByFullName(shouted), nullptr);
    EXPECT_EQ(pool->GetMinisterByFullName("Nobody Atall"), nullptr);

    // A common start of 0.5 makes the gain visible: 0.1 for those in post, nothing for the rest.
    for (SIM_Minister* m : Pool())
        m->Loyalty = 0.5f;
    pool->ElectionWin();
    for (SIM_Minister* m : Pool())
        EXPECT_FLOAT_EQ(m->Loyalty, m->PCurrentJob ? 0.6f : 0.5f) << m->FullName;
}

TEST_F(MinisterManagerTest, TheCabinetsPointsReachPoliticalCapital)
{
    SIM_GetMinisters()->Initialise();
    float expected = 0.0f;
    // The points are summed as floats and truncated once at the end: two ministers at 2.6 give 5,
    // where truncating each first would give 4.
    for (SIM_Minister* m : InCabinet())
        expected += m->GetPoliticalCapital();
    ASSERT_NE(SIM_PoliticalCapital::PMinisterPoints, nullptr);
    EXPECT_EQ(SIM_PoliticalCapital::CalcNewPoints(), static_cast<int>(expected));
    EXPECT_EQ(SIM_PoliticalCapital::PMinisterPoints().size(), static_cast<size_t>(kDepartments));
}
} // namespace
