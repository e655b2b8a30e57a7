// Neural effects: the equation text, delay, inertia, policy scaling, predictions and the effect pool.
#include "SIM_NeuralEffect.h"

#include "QVSimFixture.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class NeuralEffectTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Host = AddNeuron("Host", 0.0f);
        Target = AddNeuron("Target");
        Growth = AddNeuron("Growth", 0.5f);
    }

    // An effect at input x, recalculated.
    SIM_NeuralEffect* EffectAt(const char* equation, float x)
    {
        SIM_NeuralEffect* effect = Link(Host, Target, equation);
        effect->SetDesiredOutputThrottle(x);
        effect->CalculateCurrentEffect();
        return effect;
    }

    SIM_Neuron* Host = nullptr;
    SIM_Neuron* Target = nullptr;
    SIM_Neuron* Growth = nullptr; // named by equations, value 0.5
};

struct EquationCase
{
    const char* Text;
    float X;
    float Raw;     // the equation's result
    float Current; // the clamped effect
};

// No precedence: e0 op0 ((e1 op1 e2) op2 e3).
const EquationCase kEquations[] = {
    {"0+(1.0*x)", 0.5f, 0.5f, 0.5f},
    {"0-(1.0*x)", 0.5f, -0.5f, -0.5f},
    {"0+(2*x)", 0.8f, 1.6f, 1.0f},
    {"-0.1+(0.5*x^2)", 0.5f, -0.0375f, -0.0375f},
    {"2*3+4*x", 0.5f, 7.0f, 1.0f},    // 2 * ((3 + 4) * x), not 6 + 2
    {"1-2-3", 0.0f, 2.0f, 1.0f},      // 1 - (2 - 3)
    {"-1+x*-2", 0.25f, -1.5f, -1.0f}, // a sign after an operator belongs to the number
    {" 0 + ( 0.25 * x ) ", 0.8f, 0.2f, 0.2f},
    {"0+(Growth*x)", 0.8f, 0.4f, 0.4f},
    {"0+(x*Growth)", 0.8f, 0.4f, 0.4f},
    {"0.1+(x/2)", 0.5f, 0.35f, 0.35f},
};

TEST_F(NeuralEffectTest, EquationsEvaluateWithoutPrecedence)
{
    for (const EquationCase& c : kEquations)
    {
        SCOPED_TRACE(c.Text);
        SIM_NeuralEffect* effect = EffectAt(c.Text, c.X);
        EXPECT_NEAR(effect->CalcEffectFunction(), c.Raw, 1e-6f);
        EXPECT_NEAR(effect->GetEffect(), c.Current, 1e-6f);
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(NeuralEffectTest, ParsingSplitsElementsAndReplacesThePreviousParse)
{
    SIM_NeuralEffect* effect = EffectAt("-0.1+(0.5*x^2)", 0.5f);
    EXPECT_STREQ(effect->Function, "-0.1+0.5*x^2");
    EXPECT_STREQ(effect->Elements[0], "-0.1");
    EXPECT_STREQ(effect->Elements[1], "0.5");
    EXPECT_STREQ(effect->Elements[2], "x");
    EXPECT_STREQ(effect->Elements[3], "2");
    EXPECT_EQ(std::string(effect->Ops, 3), "+*^");
    EXPECT_TRUE(effect->BHasFourth);
    EXPECT_TRUE(effect->BNumeric[0] && effect->BNumeric[1] && effect->BNumeric[3]);
    EXPECT_FALSE(effect->BNumeric[2]);

    effect->SetFunction("0+(Growth*x)");
    EXPECT_FALSE(effect->BHasFourth);
    EXPECT_STREQ(effect->Elements[3], "");
    EXPECT_EQ(effect->Ops[2], '\0');
    EXPECT_FALSE(effect->BNumeric[1]);
}

TEST_F(NeuralEffectTest, ARepeatedEquationReadsAsItsFirstReadingAndFaultsAreReportedEachTime)
{
    // Equal texts in a row, around another one: every reading matches a reading on its own.
    const char* texts[] = {"-0.1+(0.5*x^2)", "-0.1+(0.5*x^2)", "0+(Growth*x)", "-0.1+(0.5*x^2)", "0+(x*1.0)"};
    std::vector<SIM_NeuralEffect*> effects;
    for (const char* text : texts)
        effects.push_back(EffectAt(text, 0.5f));
    for (size_t i = 0; i < effects.size(); ++i)
    {
        SIM_NeuralEffect* fresh = EffectAt("1+1+1", 0.5f); // a different text clears the reuse
        fresh->SetFunction(texts[i]);
        SCOPED_TRACE(texts[i]);
        EXPECT_STREQ(effects[i]->Function, fresh->Function);
        EXPECT_EQ(std::memcmp(effects[i]->Elements, fresh->Elements, sizeof(SIM_EffectStore::Elements)), 0);
        EXPECT_EQ(std::memcmp(effects[i]->Ops, fresh->Ops, sizeof(fresh->Ops)), 0);
        EXPECT_EQ(effects[i]->BHasFourth, fresh->BHasFourth);
        EXPECT_FLOAT_EQ(effects[i]->CalcEffectFunction(), fresh->CalcEffectFunction());
    }

    // A faulty text is logged at every reading, not only the first; its kind shows one box.
    for (const char* faulty : {"x*2+0", "1+2+3+4+5"})
    {
        const size_t boxes = Boxes.Boxes.size();
        const int logged = ErrorCount("Invalid neural Function");
        EffectAt(faulty, 0.0f);
        EffectAt(faulty, 0.0f);
        EXPECT_EQ(ErrorCount("Invalid neural Function") - logged, 2) << faulty;
        EXPECT_EQ(Boxes.Boxes.size() - boxes, 1u) << faulty;
    }
}

TEST_F(NeuralEffectTest, MalformedEquationsAreReportedAndCutSafely)
{
    // Two elements: the missing operator is reported and its step gives 0.
    SIM_NeuralEffect* two = EffectAt("1.0*x", 0.5f);
    EXPECT_FLOAT_EQ(two->CalcEffectFunction(), 0.0f);
    EXPECT_TRUE(BoxShown("unknown operator"));

    // Not starting with a digit or sign: reported, the parse still works.
    Boxes.Boxes.clear();
    SIM_NeuralEffect* start = EffectAt("x*2+0", 0.25f);
    EXPECT_TRUE(BoxShown("Invalid neural Function"));
    EXPECT_FLOAT_EQ(start->CalcEffectFunction(), 0.5f);

    // A fifth element is dropped.
    Boxes.Boxes.clear();
    SIM_NeuralEffect* five = EffectAt("1+2+3+4+5", 0.0f);
    EXPECT_TRUE(BoxShown("Invalid neural Function"));
    EXPECT_STREQ(five->Elements[3], "4");
    EXPECT_FLOAT_EQ(five->CalcEffectFunction(), 10.0f);

    // An element longer than 15 characters keeps its first 15; the kind had its box, so this
    // one is only logged.
    const int logged = ErrorCount("Invalid neural Function");
    SIM_NeuralEffect* longElement = EffectAt("0+(0.1234567890123456789*x)", 1.0f);
    EXPECT_EQ(ErrorCount("Invalid neural Function"), logged + 1);
    EXPECT_STREQ(longElement->Elements[1], "0.1234567890123");
    EXPECT_STREQ(longElement->Elements[2], "x");
    EXPECT_NEAR(longElement->CalcEffectFunction(), 0.1234567890123f, 1e-7f);

    // Only the first 31 characters count.
    SIM_NeuralEffect* tooLong = EffectAt("0+(0.5*x)+00000000000000000000000000000001", 1.0f);
    EXPECT_EQ(std::string(tooLong->Function).size(), 31u);
}

TEST_F(NeuralEffectTest, AMissingNamedNeuronCountsAsZeroAfterItsReport)
{
    SIM_NeuralEffect* effect = EffectAt("0.5+(Nobody*x)", 1.0f);
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.5f);
    EXPECT_NE(DebugLog().find("Failed to find neuron"), std::string::npos);
    EXPECT_NE(ErrorLog().find("pnamedvar"), std::string::npos);
}

TEST_F(NeuralEffectTest, AnInactiveHostGivesNoEffectAndNoPrediction)
{
    Host->BActive = false;
    SIM_NeuralEffect* effect = EffectAt("0.5+(1.0*x)", 1.0f);
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.0f);
    EXPECT_FLOAT_EQ(effect->PredictFinalEffect(), 0.0f);
    EXPECT_FLOAT_EQ(effect->PredictEffectFromInput(1.0f), 0.0f);
}

TEST_F(NeuralEffectTest, DelayMovesTheInputByOneOverDelayPerTurn)
{
    SIM_NeuralEffect* effect = Link(Host, Target, "0+(1.0*x)");
    effect->SetDelay(4);
    effect->SetDesiredOutputThrottle(1.0f);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float input : expected)
    {
        effect->NextTurn();
        EXPECT_FLOAT_EQ(effect->Throttle, input);
        EXPECT_FLOAT_EQ(effect->GetEffect(), input);
    }

    // Falling back, and the warm-up's at-once rule.
    effect->SetDesiredOutputThrottle(0.6f);
    effect->NextTurn();
    EXPECT_FLOAT_EQ(effect->Throttle, 0.75f);
    effect->NextTurn();
    EXPECT_FLOAT_EQ(effect->Throttle, 0.6f);
    effect->SetDesiredOutputThrottle(0.0f);
    SIM_NeuralEffect::FirstCalc = true;
    effect->CalculateCurrentEffect();
    SIM_NeuralEffect::FirstCalc = false;
    EXPECT_FLOAT_EQ(effect->Throttle, 0.0f);

    effect->SetDelay(0);
    EXPECT_EQ(effect->Delay, 1);
}

TEST_F(NeuralEffectTest, InertiaAveragesEarlierTurnsAndLagsOneTurn)
{
    for (bool& active : Host->ActiveHistory)
        active = true;
    SIM_NeuralEffect* effect = Link(Host, Target, "0+(1.0*x)");
    effect->SetInertialDrag(3);
    effect->SetDesiredOutputThrottle(0.6f);
    const float expected[] = {0.0f, 0.2f, 0.4f};
    for (float average : expected)
    {
        effect->NextTurn();
        EXPECT_NEAR(effect->GetEffect(), average, 1e-6f);
    }
    effect->CalculateCurrentEffect();
    EXPECT_NEAR(effect->GetEffect(), 0.6f, 1e-6f);
    EXPECT_NEAR(effect->PredictInertialessEffect(), 0.6f, 1e-6f);

    // Turns in which the host was inactive count as 0 but still divide.
    effect->SetInertialDrag(4);
    const bool active[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
    {
        effect->History[i] = 0.8f;
        Host->ActiveHistory[i] = active[i];
    }
    effect->CalculateCurrentEffect();
    EXPECT_NEAR(effect->GetEffect(), 0.4f, 1e-6f);
    EXPECT_NEAR(effect->PredictInertialessEffect(), 0.6f, 1e-6f);
    EXPECT_NEAR(effect->GetEffect(), 0.4f, 1e-6f); // a prediction leaves the effect as it was

    const int drag = effect->InertialDrag;
    effect->SetInertialDrag(33);
    EXPECT_EQ(effect->InertialDrag, drag);
    EXPECT_TRUE(BoxShown("Invalid Inertial drag for neural effect"));
}

TEST_F(NeuralEffectTest, PolicyHostsScaleByImplementationAndPredictItComplete)
{
    SIM_Policy* policy = Own(new SIM_Policy);
    policy->Name = "Policy";
    policy->BActive = true;
    policy->Implementation = 0.5f;
    SIM_NeuralEffect* effect = Link(policy, Target, "0+(0.8*x)");
    effect->SetDelay(4);
    effect->SetDesiredOutputThrottle(1.0f);
    effect->CalculateCurrentEffect();
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.0f); // the input has not moved yet

    effect->Throttle = 0.5f;
    effect->CalculateCurrentEffect();
    const float minister = policy->GetMinisterialEffect(); // the group's minister, or a vacant post's
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.2f * minister); // 0.8 x 0.5 x implementation 0.5
    EXPECT_FLOAT_EQ(effect->PredictFinalEffect(), 0.8f * minister);
    EXPECT_FLOAT_EQ(effect->PredictEffectFromInput(0.25f), 0.2f * minister);
    EXPECT_FLOAT_EQ(policy->Implementation, 0.5f);
    EXPECT_FLOAT_EQ(effect->Throttle, 0.5f);
    EXPECT_FLOAT_EQ(effect->DesiredThrottle, 1.0f);
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.2f * minister);
}

TEST_F(NeuralEffectTest, BackProjectionFillsTheWholeHistory)
{
    Host->BActive = true;
    SIM_NeuralEffect* effect = Link(Host, Target, "0+(0.5*x)");
    effect->SetDesiredOutputThrottle(0.8f);
    effect->BackProjectHistory();
    for (int i = 0; i < kEffectHistory; ++i)
        EXPECT_FLOAT_EQ(effect->History[i], 0.4f) << i;
}

TEST(NeuralFactoryTest, HandsOutSlotsInOrderThenReusesTheLowestFreedSlotThenRefuses)
{
    SIM_NeuralFactory* pool = SIM_GetNeuralFactory();
    SIM_NeuralEffect* early = pool->CreateEffect();
    EXPECT_EQ(early->PoolIndex, 0);
    pool->DeleteEffect(early);
    SIM_NeuralEffect* effect = nullptr;
    for (int i = 1; i < kEffectPoolSize - 1; ++i)
        effect = pool->CreateEffect();
    EXPECT_EQ(effect->PoolIndex, kEffectPoolSize - 2); // the counter never reached slot 0 again
    pool->DeleteEffect(&pool->PPool[7]);
    pool->DeleteEffect(&pool->PPool[7]); // freed twice, listed once

    // Past the counter, the lowest free slot comes first, the last slot included.
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, 0);
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, 7);
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, kEffectPoolSize - 1);
    const size_t listed = SIM_GetSimulation()->AllEffects.size();
    EXPECT_EQ(pool->CreateEffect(), nullptr);
    EXPECT_EQ(SIM_GetSimulation()->AllEffects.size(), listed); // nothing half-made is listed

    pool->Clear();
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, 0);
    SIM_GetSimulation()->Release();
}

// A mod's table with hundreds of thousands of effect rows: once the pool is full every further
// effect is refused at once and the data cells look up no neuron. Each file that meets the full
// pool is reported once in a run: the first in the run's one box (naming the row being read),
// later files in the error log. The loaders step round the refused effects.
TEST_F(NeuralEffectTest, AFullPoolRefusesEachFurtherEffectAtOnceWithOneReport)
{
    SIM_NeuralFactory* pool = SIM_GetNeuralFactory();
    while (pool->NextFree < kEffectPoolSize - 1)
        pool->CreateEffect();
    ASSERT_NE(pool->CreateEffect(), nullptr); // the last slot
    const size_t listed = SIM_GetSimulation()->AllEffects.size();

    constexpr int kRefused = 300000;
    const auto start = std::chrono::steady_clock::now();
    {
        const GDataLocation where(GDataPlace{"mods/flood/data/simulation/policies.csv", 7});
        for (int i = 0; i < kRefused; ++i)
            ASSERT_EQ(pool->CreateEffect(), nullptr);
        Host->AddEffectFromString("Target,0+(0.5*x)");
        Target->AddInputFromString("Host,0+(0.5*x)");
        Target->AddInputFromString("_random_,0,1");
    }
    // A search of the whole pool for each took minutes; a refusal takes microseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_TRUE(Host->Outputs.empty());
    EXPECT_TRUE(Target->Inputs.empty());
    EXPECT_EQ(SIM_GetSimulation()->AllEffects.size(), listed);

    {
        const GDataLocation where(GDataPlace{"mods/flood/data/simulation/events/flood.txt", 3});
        Target->AddInputFromString("Ghost,0+(0.5*x)"); // no neuron of that name is looked for
        Host->AddEffectFromString("Ghost,0+(0.5*x)");
    }
    EXPECT_EQ((ErrorLog() + DebugLog()).find("Ghost"), std::string::npos);

    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text.rfind("Neural effect pool full, effects left out:", 0), 0u)
        << Boxes.Boxes[0].Text;
    EXPECT_NE(Boxes.Boxes[0].Text.find("(mods/flood/data/simulation/policies.csv, row 7)"),
              std::string::npos);
    EXPECT_EQ(ErrorCount("Neural effect pool full"), 2) << ErrorLog();
    EXPECT_EQ(ErrorCount("(mods/flood/data/simulation/events/flood.txt, row 3)"), 1) << ErrorLog();

    // A freed slot is taken again; a released game frees them all.
    pool->DeleteEffect(&pool->PPool[123]);
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, 123);
    SIM_GetSimulation()->Release();
    EXPECT_EQ(pool->CreateEffect()->PoolIndex, 0);
}

TEST(NeuralFactoryTest, AHandedOutEffectIsBlankAndListed)
{
    SIM_NeuralFactory* pool = SIM_GetNeuralFactory();
    SIM_NeuralEffect* effect = pool->CreateEffect();
    effect->SetFunction("0+(0.5*x)");
    effect->SetInertialDrag(3);
    effect->History[0] = 0.7f;
    pool->DeleteEffect(effect);
    pool->Clear();
    SIM_NeuralEffect* again = pool->CreateEffect();
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->PHost, nullptr);
    EXPECT_STREQ(again->Function, "");
    EXPECT_EQ(again->InertialDrag, 0);
    EXPECT_FLOAT_EQ(again->History[0], 0.0f);
    EXPECT_EQ(again->PoolIndex, 0);
    EXPECT_EQ(SIM_GetSimulation()->AllEffects.back(), again);
    SIM_GetSimulation()->Release();
}
} // namespace
