// This turn's notices: their pictures and save keys, the look-ups, removing and pruning, and
// rebuilding them from a saved game.
#include "SIM_IssueManager.h"

#include "QVCountryFixture.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// Exercises the list of notices for the current turn, each tying a type to the object it is about.
// Tests add notices for live objects or load them by saved name, then look them up, remove them or
// prune them. Loading goes through the managers that own situations, dilemmas and events, so an
// object has to be registered there first. The fixture empties the list before and after each
// test, because the issue manager is shared.
class IssueTest : public qvtest::CountryTest
{
protected:
    void SetUp() override
    {
        CountryTest::SetUp();
        Issues->Release();
    }
    void TearDown() override
    {
        // Notices hold bare pointers to their objects, so they go before the country that those
        // objects belong to.
        Issues->Release();
        CountryTest::TearDown();
    }
    SIM_Minister* AddMinister(const std::string& name, float loyalty, bool inPost = true)
    {
        SIM_Minister* minister = new SIM_Minister; // the pool owns it
        minister->FullName = name;
        minister->Loyalty = loyalty;
        // Having any job at all counts as being in post, so the address of the fixture's group is
        // enough.
        minister->PCurrentJob = inPost ? &Post : nullptr;
        return minister;
    }
    SIM_Neuron* AddOfType(const std::string& name, int type) { return AddNeuron(name, 0.0f, type); }
    SIM_Situation* AddSituation(const std::string& name)
    {
        SIM_Situation* situation = new SIM_Situation;
        situation->Name = name;
        situation->IconTexture = "icon_" + name + ".dds";
        // Registered so that a saved notice can find the situation by its name.
        SIM_GetSituationsManager()->Situations.push_back(situation);
        return situation;
    }
    // The objects in list order, so one comparison checks both which notices are left and their
    // sequence.
    std::vector<void*> Objects()
    {
        std::vector<void*> objects;
        for (const SIM_Issue* issue : Issues->Issues)
            objects.push_back(issue->PObject);
        return objects;
    }

    SIM_IssueManager* Issues = SIM_GetIssueManager();
    SIM_PolicyGroup Post;
};

TEST_F(IssueTest, ANoticeIsPicturedAndKeyedByItsObject)
{
    SIM_Situation* strike = AddSituation("Strike");
    SIM_Neuron* dilemma = AddOfType("Referendum", NEURON_DILEMMA);
    SIM_Neuron* event = AddOfType("Landslide", NEURON_EVENT);
    SIM_Minister* minister = AddMinister("Ada Quill", 0.3f);
    struct Case
    {
        void* Object;
        ISSUETYPE Type;
        std::string Texture;
        std::string SaveName;
    };
    // A situation brings its own icon, while the other types use a fixed picture, and loyalty
    // warnings share the one for dilemmas. The save key is the object's name, or the full name for
    // a minister.
    for (const Case& c : {Case{strike, ISSUE_SITSTART, "icon_Strike.dds", "Strike"},
                          Case{strike, ISSUE_SITEND, "icon_Strike.dds", "Strike"},
                          Case{dilemma, ISSUE_DILEMMA, "newturn_dilemma.jpg", "Referendum"},
                          Case{event, ISSUE_EVENT, "newturn_event.jpg", "Landslide"},
                          Case{minister, ISSUE_MINISTER_LOYALTY, "newturn_dilemma.jpg", "Ada Quill"}})
    {
        SIM_Issue* issue = Issues->AddIssue(c.Object, c.Type);
        EXPECT_EQ(issue->Texture, c.Texture) << c.Type;
        EXPECT_EQ(issue->GetSaveName(), c.SaveName) << c.Type;
        EXPECT_EQ(Issues->Issues.back(), issue);
    }
    EXPECT_EQ(Issues->Issues.size(), 5u);
    EXPECT_TRUE(Issues->HasIssueOfType(ISSUE_EVENT));
    // The look-up goes by save key, not by type.
    EXPECT_EQ(Issues->GetIssue("Referendum")->Type, ISSUE_DILEMMA);
    EXPECT_EQ(Issues->GetIssue("Nobody"), nullptr);
    Issues->Initialise();
    EXPECT_TRUE(Issues->Issues.empty());
    EXPECT_FALSE(Issues->HasIssueOfType(ISSUE_EVENT));
}

TEST_F(IssueTest, ChoosingADilemmaRemovesItsNoticeOnly)
{
    SIM_Neuron* first = AddOfType("Referendum", NEURON_DILEMMA);
    SIM_Neuron* second = AddOfType("Strike ballot", NEURON_DILEMMA);
    Issues->AddIssue(AddSituation("Strike"), ISSUE_SITSTART);
    Issues->AddIssue(first, ISSUE_DILEMMA);
    Issues->AddIssue(second, ISSUE_DILEMMA);
    // The situation's notice comes first in the list and has to be skipped. Both sides are
    // compared as plain addresses, as this dilemma is an ordinary neuron carrying the dilemma
    // type.
    EXPECT_EQ(static_cast<void*>(Issues->GetFirstDilemma()), first);

    Issues->RemoveObject(first);
    EXPECT_TRUE(Issues->DilemmasPending());
    EXPECT_EQ(static_cast<void*>(Issues->GetFirstDilemma()), second);
    Issues->RemoveObject(second);
    EXPECT_FALSE(Issues->DilemmasPending());
    EXPECT_EQ(Issues->GetFirstDilemma(), nullptr);
    EXPECT_EQ(Issues->Issues.size(), 1u);

    // Removing an object without a notice shows a message box and leaves the list alone, including
    // the situation's notice.
    Issues->RemoveObject(second); // no notice left for it
    EXPECT_TRUE(BoxShown("Failed to remove issue"));
    EXPECT_EQ(Issues->Issues.size(), 1u);
}

TEST_F(IssueTest, OnlyTheLeastLoyalMinistersWarningSurvives)
{
    struct Case
    {
        std::vector<float> Loyalties;
        int Kept; // index of the minister whose warning stays, -1 for none
    };
    // A warning survives if its loyalty is strictly below 1.0 and below that of the others. With
    // 0.1 twice the earlier one wins, with 1.0 and 1.2 none qualifies, and 0.4 beats 0.5 and 1.0.
    const Case cases[] = {{{0.2f, 0.1f}, 1}, {{0.1f, 0.1f}, 0}, {{1.0f, 1.2f}, -1}, {{0.5f, 1.0f, 0.4f}, 2}};
    for (const Case& c : cases)
    {
        Issues->Initialise();
        SIM_Situation* strike = AddSituation("Strike");
        Issues->AddIssue(strike, ISSUE_SITSTART);
        std::vector<SIM_Minister*> ministers;
        for (float loyalty : c.Loyalties)
        {
            ministers.push_back(AddMinister("Minister", loyalty));
            Issues->AddIssue(ministers.back(), ISSUE_MINISTER_LOYALTY);
        }
        Issues->PruneDuplicates();
        // The situation's notice is never a candidate for pruning and keeps its place at the
        // front.
        std::vector<void*> expected = {strike};
        if (c.Kept >= 0) expected.push_back(ministers[c.Kept]);
        EXPECT_EQ(Objects(), expected) << c.Loyalties.size() << " " << c.Kept;
    }
}

TEST_F(IssueTest, WarningsOfMinistersOutOfPostAreDropped)
{
    SIM_Minister* stays = AddMinister("Stays", 0.3f);
    SIM_Minister* fired = AddMinister("Fired", 0.1f);
    Issues->AddIssue(stays, ISSUE_MINISTER_LOYALTY);
    Issues->AddIssue(fired, ISSUE_MINISTER_LOYALTY);
    // The job is lost after the warning was added, so the stale notice has to be found by looking
    // at the minister again. He is also the less loyal of the two, yet the other warning stays.
    fired->PCurrentJob = nullptr;
    Issues->PruneInvalidWarnings();
    EXPECT_EQ(Objects(), std::vector<void*>{stays});
}

TEST_F(IssueTest, ASavedNoticeFindsItsObjectAgain)
{
    SIM_Situation* strike = AddSituation("Strike");
    SIM_Minister* minister = AddMinister("Ada Quill", 0.3f);
    // The arguments are the type, the save key, the title, the text, and the name and description
    // of an event whose texts were made at run time.
    Issues->LoadIssue(ISSUE_SITEND, "Strike", "Title", "Text", "", "");
    Issues->LoadIssue(ISSUE_MINISTER_LOYALTY, "Ada Quill", "", "", "", "");
    SIM_Dilemma* dilemma = new SIM_Dilemma; // the dilemma manager owns it
    dilemma->Name = "Referendum";
    SIM_GetDilemmaManager()->Dilemmas.push_back(dilemma);
    Issues->LoadIssue(ISSUE_DILEMMA, "Referendum", "", "", "", "");
    ASSERT_EQ(Issues->Issues.size(), 3u);
    // Loaded last, but still the first dilemma, since the notices ahead of it are of other types.
    EXPECT_EQ(Issues->GetFirstDilemma(), dilemma);
    SIM_Issue* issue = Issues->Issues.front();
    EXPECT_EQ(issue->PObject, strike);
    EXPECT_EQ(issue->Type, ISSUE_SITEND);
    EXPECT_EQ(issue->Title, "Title");
    EXPECT_EQ(issue->Text, "Text");
    EXPECT_EQ(issue->Texture, "icon_Strike.dds");
    // The minister is found by full name, without being added to a manager here.
    EXPECT_EQ((*std::next(Issues->Issues.begin()))->PObject, minister);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(IssueTest, AnEventWithTextsMadeWhenItFiredGetsThemBack)
{
    SIM_Event* event = new SIM_Event; // the event manager owns it
    event->Name = "MinisterResigns";
    // This placeholder stands where the event has no fixed name, and loading must replace it with
    // the saved text.
    event->GUIName = "<dynamic>";
    SIM_GetEventManager()->Events.push_back(event);
    Issues->LoadIssue(ISSUE_EVENT, "MinisterResigns", "", "", "Ada Quill resigns", "She has had enough.");
    SIM_Issue* issue = Issues->Issues.front();
    EXPECT_EQ(issue->PObject, event);
    EXPECT_EQ(event->GUIName, "Ada Quill resigns");
    EXPECT_EQ(event->Description, "She has had enough.");
    // The notice keeps its own copy of both texts besides the event's, so they are there to be
    // saved again.
    EXPECT_EQ(issue->DynName, "Ada Quill resigns");
    EXPECT_EQ(issue->DynDesc, "She has had enough.");
    EXPECT_EQ(issue->Texture, "newturn_event.jpg");
}

TEST_F(IssueTest, ASavedNoticeWhoseObjectIsGoneIsReportedAndKept)
{
    struct Case
    {
        ISSUETYPE Type;
        const char* Assertion;
    };
    // Each type is looked up along its own path, so the assertion reported differs: situations and
    // dilemmas check the notice's object, ministers and events the result of the search.
    for (const Case& c : {Case{ISSUE_SITSTART, "pissue->PObject"}, Case{ISSUE_DILEMMA, "pissue->PObject"},
                          Case{ISSUE_MINISTER_LOYALTY, "pmin"}, Case{ISSUE_EVENT, "pe"}})
    {
        Issues->LoadIssue(c.Type, "Gone", "", "", "", "");
        EXPECT_TRUE(Asserted(c.Assertion)) << c.Type;
        // The notice is added even though the search failed, so code that walks the list has to
        // expect a null object.
        EXPECT_EQ(Issues->Issues.back()->PObject, nullptr) << c.Type;
        // Without an object there is no name to give, and the save key comes back empty.
        EXPECT_EQ(Issues->Issues.back()->GetSaveName(), "") << c.Type;
    }
    EXPECT_EQ(Issues->Issues.size(), 4u);
    EXPECT_TRUE(Asserted("PObject"));
}
} // namespace
