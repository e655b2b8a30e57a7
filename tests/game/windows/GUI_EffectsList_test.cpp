// Effects lists: which effects get a strip, where ten strips go in a short list and how far it
// scrolls, the wheel, filling again, and the sound of moving onto a strip.
#include "GUI_DetailsFixture.h"

#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_ScrollingWindow.h"

#include <gtest/gtest.h>

namespace
{
using detailstest::DetailsTest;

// The tests attach effects to one subject neuron, let a list turn them into strips, and check
// which strips exist, where they stand and what the wheel and the mouse do. Lists made by List
// belong to the Holder window. The developer switch is static and has to be put back after each
// test.
class EffectsListTest : public DetailsTest
{
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        Subject = AddNeuron("Subject", 0.5f);
    }
    void TearDown() override
    {
        // Static, so a value left set would make hidden effects appear in the lists of later
        // tests.
        GUI_EffectsList::BShowHidden = false;
        DetailsTest::TearDown();
    }
    // A list of the subject's effects at (0, 0)-(400, height).
    GUI_EffectsList* List(GUI_EffectsList::EFFECT_TYPE type, int height = 250)
    {
        GUI_EffectsList* list = new GUI_EffectsList(Subject);
        Holder.AddChild(list); // deleted with the holder
        // The rectangle comes before Initialise, which fills the list and lays the strips out
        // inside it.
        list->SetPosition(0, 0, 400, static_cast<float>(height));
        list->Initialise("Title", type);
        return list;
    }
    // Ten inputs of 0.1 from hosts H0 to H9.
    void TenInputs()
    {
        for (int i = 0; i < 10; ++i)
            Effect(AddNeuron("H" + std::to_string(i), 0.5f), Subject, 0.1f);
    }

    SIM_Neuron* Subject = nullptr;
    // A member, so it outlives TearDown and is destroyed, with the lists in it, together with the
    // fixture object.
    GUI_WindowBase Holder;
};

// A hidden other end, or an effect that is 0 both now and at the end, drops out unless the
// developer switch is on. An inactive target drops out even then, while an inactive host stays.
TEST_F(EffectsListTest, HiddenEndsZeroEffectsAndOutputsIntoInactiveNeuronsGetNoStrip)
{
    struct Case
    {
        const char* What;
        GUI_EffectsList::EFFECT_TYPE Type;
        bool OtherHidden, OtherActive;
        float Current, FinalSlope; // the final effect is the slope at input 1
        bool ShowHidden;
        bool Listed;
    } const cases[] = {
        {"a plain input", GUI_EffectsList::INPUTS, false, true, 0.2f, 0.2f, false, true},
        {"a hidden host", GUI_EffectsList::INPUTS, true, true, 0.2f, 0.2f, false, false},
        {"a hidden host, shown for the developer", GUI_EffectsList::INPUTS, true, true, 0.2f, 0.2f, true,
         true},
        {"0 now and 0 at the end", GUI_EffectsList::INPUTS, false, true, 0.0f, 0.0f, false, false},
        {"0 now, growing", GUI_EffectsList::OUTPUTS, false, true, 0.0f, 0.3f, false, true},
        {"both 0, shown for the developer", GUI_EffectsList::INPUTS, false, true, 0.0f, 0.0f, true, true},
        {"an inactive host", GUI_EffectsList::INPUTS, false, false, 0.2f, 0.2f, false, true},
        {"an inactive target", GUI_EffectsList::OUTPUTS, false, false, 0.2f, 0.2f, false, false},
        {"an inactive target, for the developer too", GUI_EffectsList::OUTPUTS, false, false, 0.2f, 0.2f,
         true, false},
        {"a hidden target", GUI_EffectsList::OUTPUTS, true, true, 0.2f, 0.2f, false, false},
    };
    for (const Case& c : cases)
    {
        SIM_Neuron* other = AddNeuron(c.What, 1.0f);
        other->BHidden = c.OtherHidden;
        // The final effect is predicted from the host's input: an active host for the output cases.
        other->BActive = c.Type == GUI_EffectsList::OUTPUTS || c.OtherActive;
        SIM_NeuralEffect* effect = c.Type == GUI_EffectsList::INPUTS
                                       ? Effect(other, Subject, c.Current, c.FinalSlope)
                                       : Effect(Subject, other, c.Current, c.FinalSlope);
        // The real activity is set only after the effect has been wired, so an output target is
        // still active up to this point.
        other->BActive = c.OtherActive;
        GUI_EffectsList::BShowHidden = c.ShowHidden;
        // This list skips Initialise: the type is set by hand and Populate called directly, so
        // that the filter is tested without any layout.
        GUI_EffectsList list(Subject);
        list.Type = c.Type;
        EXPECT_EQ(list.EffectVisible(effect), c.Listed) << c.What;
        EXPECT_FLOAT_EQ(effect->CurrentEffect, c.Current)
            << c.What << ": the prediction leaves the effect alone";
        list.Populate();
        EXPECT_EQ(list.Strips.size(), c.Listed ? 1u : 0u) << c.What;
        // Each case alone: the next one lists only its own effect.
        Subject->Inputs.clear();
        // The subject is the host in some cases and the target in others, so both of its lists are
        // emptied.
        Subject->Outputs.clear();
    }
}

// Strips start at 30 and are 32 high. 220 pixels hold six whole ones, and the seventh runs from
// 222 to 254, past the bottom at 250, so it is placed but not counted as visible. Ten strips less
// six visible leave a scroll range of 0 to 4.
TEST_F(EffectsListTest, TenStripsInATwoHundredAndFiftyPixelListPlaceSevenCountSixAndScrollFour)
{
    TenInputs();
    GUI_EffectsList* list = List(GUI_EffectsList::INPUTS, 250);
    ASSERT_EQ(list->Strips.size(), 10u);
    ASSERT_EQ(list->ShownStrips.size(), 7u) << "the seventh reaches below the bottom";
    for (size_t i = 0; i < list->ShownStrips.size(); ++i)
    {
        EXPECT_EQ(list->ShownStrips[i], list->Strips[i]);
        EXPECT_EQ(list->ShownStrips[i]->Rect.top, 30 + 32 * static_cast<int>(i)) << i;
        EXPECT_EQ(list->ShownStrips[i]->Rect.left, 10);
        EXPECT_EQ(list->ShownStrips[i]->Rect.right, 375);
    }
    EXPECT_FLOAT_EQ(list->PScrollBar->ScrollPage, 6) << "visible";
    EXPECT_FLOAT_EQ(list->PScrollBar->ScrollRange, 10);
    EXPECT_EQ(list->PScrollBar->MaxScrollPos, 4);
    EXPECT_TRUE(list->PScrollBar->BVisible);
    EXPECT_EQ(list->Strips[0]->Name, "EFFECTSTRIP_H0") << "in the order the effects were attached";

    // Writing the position directly moves nothing by itself, so the list is refreshed by hand.
    // From the fifth strip on only six are left, and all of them fit.
    list->PScrollBar->ScrollPos = 4;
    list->RefreshList();
    ASSERT_EQ(list->ShownStrips.size(), 6u);
    EXPECT_EQ(list->ShownStrips[0], list->Strips[4]);
    EXPECT_EQ(list->ShownStrips[0]->Rect.top, 30) << "strips are laid out again where they land";
}

TEST_F(EffectsListTest, AListWithoutVisibleEffectsShowsNoScrollBarAndAnUnknownTypeIsReported)
{
    // The subject has no effects at all yet.
    GUI_EffectsList* empty = List(GUI_EffectsList::OUTPUTS);
    EXPECT_TRUE(empty->Strips.empty());
    EXPECT_FALSE(empty->PScrollBar->BVisible);

    TenInputs();
    // 2 is neither inputs nor outputs. The ten inputs already exist, so the list is empty because
    // of its type and not for want of effects.
    GUI_EffectsList* wrong = List(static_cast<GUI_EffectsList::EFFECT_TYPE>(2));
    EXPECT_TRUE(wrong->Strips.empty());
    EXPECT_TRUE(BoxShown("Invalid effects list type"));
}

TEST_F(EffectsListTest, TheWheelScrollsOnlyInsideTheListAndFillingAgainReturnsToTheTop)
{
    TenInputs();
    GUI_EffectsList* list = List(GUI_EffectsList::INPUTS);
    // The list ends at x = 400, so the pointer is beside it.
    Mouse(450, 100);
    list->MouseWheelDown();
    EXPECT_EQ(list->PScrollBar->ScrollPos, 0) << "outside";
    EXPECT_TRUE(Sounds.empty());
    Mouse(200, 100);
    // Six steps are tried but only four can move; the last two change nothing and make no sound.
    for (int i = 0; i < 6; ++i)
        list->MouseWheelDown();
    EXPECT_EQ(list->PScrollBar->ScrollPos, 4) << "stops at the maximum";
    EXPECT_EQ(Sounds.size(), 4u) << "a scroll sound per step that moved";
    EXPECT_EQ(Sounds.front(), "#3@1.00") << "GUI sound 3, the scroll";
    list->MouseWheelUp();
    EXPECT_EQ(list->PScrollBar->ScrollPos, 3);

    // Setting the same neuron again still refills the list, which takes the position from 3 back
    // to 0.
    list->SetNeuron(Subject);
    EXPECT_EQ(list->PScrollBar->ScrollPos, 0);
    EXPECT_EQ(list->ShownStrips.front(), list->Strips.front());
}

TEST_F(EffectsListTest, MovingOntoAnotherStripPlaysTheMouseOverSoundOnce)
{
    TenInputs();
    GUI_EffectsList* list = List(GUI_EffectsList::INPUTS);
    auto over = [&](int strip)
    {
        // The middle of a strip: 46 for strip 0 and 78 for strip 1.
        Mouse(100, 30 + 32 * strip + 16.0f);
        list->UpdateMouseover();
    };
    over(0);
    over(0);
    EXPECT_EQ(Sounds, std::vector<std::string>{"#1@0.25"}) << "GUI sound 1, the mouse-over, at 0.25";
    over(1);
    Mouse(100, 5); // the title, over no strip
    list->UpdateMouseover();
    // Leaving for the title does not forget the strip last entered, so coming back to it counts as
    // no change.
    over(1);
    EXPECT_EQ(Sounds.size(), 2u) << "back onto the strip last entered is silent";
    // Strip 1 was the last one entered, so strip 0 is new again and gives the third sound.
    over(0);
    EXPECT_EQ(Sounds.size(), 3u);
}
} // namespace
