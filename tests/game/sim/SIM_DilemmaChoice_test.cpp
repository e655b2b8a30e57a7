// Answering a dilemma: the chosen option's script runs, the notice goes and the change log records the
// choice.
#include "SIM_DilemmaChoice.h"

#include "QVHappenFixture.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Names.h"
#include "app_options.h"

#include <gtest/gtest.h>

namespace
{
// Answers a dilemma through the choice code and checks what is left behind: grudges, pending
// notices and change log records. The fixture reads the dilemmas, keeps the one named "Docks" and
// sets the turn to 7. One case raises the dilemma before answering it, the other answers it with
// no notice waiting.
class DilemmaChoiceTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        SIM_Names* names = SIM_GetNames();
        // The name lists are filled before Initialise because name tokens in option texts are
        // replaced while the files are read.
        names->MaleNames = {"Adam"};
        names->FemaleNames = {"Fay"};
        names->Surnames = {"Innes"};
        SIM_GetDilemmaManager()->Initialise();
        SIM_GetDilemmaManager()->ResolveConnections();
        Docks = SIM_GetDilemmaManager()->GetDilemma("Docks");
        ASSERT_NE(Docks, nullptr);
        ASSERT_EQ(Docks->Options.size(), 2u);
        SIM_GetChangelog()->Clear();
        SIM_GetGameplay()->CurrentTurn = 7;
    }

    SIM_Dilemma* Docks = nullptr;
};

TEST_F(DilemmaChoiceTest, TheChoiceRunsItsScriptClearsTheNoticeAndIsLogged)
{
    Docks->Trigger();
    ASSERT_EQ(SIM_GetIssueManager()->GetFirstDilemma(), Docks);

    SIM_DilemmaChoice::Choose(Docks->Options[1]); // "Refuse": a grudge on unrest
    EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
    ASSERT_EQ(GrudgesOn("Unrest").size(), 1u);
    ASSERT_EQ(SIM_GetChangelog()->Events.size(), 1u);
    const SIM_ChangeEvent& record = SIM_GetChangelog()->Events.back();
    EXPECT_EQ(record.type, SIM_ChangeEvent::DILEMMA_OPTION);
    EXPECT_EQ(record.name, "Docks");
    EXPECT_EQ(record.turn, 7);
    EXPECT_EQ(record.targets, std::vector<std::string>{"Unrest"});
}

TEST_F(DilemmaChoiceTest, AChoiceWithoutItsNoticeIsReportedAndStillCarriedOut)
{
    // Trigger was not called, so there is no notice to take away. The failure is shown in a box,
    // but the script and the log record must not depend on it.
    SIM_DilemmaChoice::Choose(Docks->Options[0]);
    EXPECT_TRUE(BoxShown("Failed to remove issue"));
    EXPECT_EQ(GrudgesOn("Unrest").size(), 1u);
    EXPECT_TRUE(SIM_GetChangelog()->HasEvent(SIM_ChangeEvent::DILEMMA_OPTION, "Docks", 0));
}
} // namespace
