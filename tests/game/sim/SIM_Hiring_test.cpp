// Filling a vacant post: the most suitable free minister, the first vacant post, and the appointment.
#include "SIM_Hiring.h"

#include "QVCabinetFixture.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
class HiringTest : public qvtest::CabinetTest
{
protected:
    // A pool minister of that status and suitability for the department.
    SIM_Minister* Candidate(SIM_PolicyGroup* department, float suitability, int status)
    {
        SIM_Minister* minister = NewMinister();
        for (SIM_Minister::SIM_PolicyGroupSuitability& entry : minister->Suitabilities)
            if (entry.PGroup == department) entry.Suitability = suitability;
        minister->Status = status;
        return minister;
    }
};

TEST_F(HiringTest, TheBestSuitedFreeMinisterTakesTheFirstVacantPost)
{
    SIM_PolicyGroup* economy = Department("Economy");
    SIM_PolicyGroup* welfare = Department("Welfare");
    ASSERT_NE(economy, nullptr);
    ASSERT_NE(welfare, nullptr);
    EXPECT_EQ(SIM_Hiring::MostSuitable(economy), nullptr); // an empty pool

    Candidate(economy, 0.95f, SIM_Minister::STATUS_RESIGNED); // better, but gone
    Candidate(economy, 0.6f, SIM_Minister::STATUS_AVAILABLE);
    SIM_Minister* best = Candidate(economy, 0.8f, SIM_Minister::STATUS_AVAILABLE);
    Candidate(economy, 0.8f, SIM_Minister::STATUS_AVAILABLE); // as good, later in the pool
    EXPECT_EQ(SIM_Hiring::FirstVacantPost(), economy);
    ASSERT_EQ(SIM_Hiring::MostSuitable(economy), best);

    SIM_Hiring::Hire(economy, best);
    EXPECT_EQ(economy->PMinister, best);
    EXPECT_EQ(best->PCurrentJob, economy);
    EXPECT_EQ(best->Status, SIM_Minister::STATUS_CABINET);
    EXPECT_EQ(SIM_Hiring::FirstVacantPost(), welfare);
    EXPECT_NE(SIM_Hiring::MostSuitable(economy), best); // no longer free
    EXPECT_FALSE(BoxShown("An unexpected error occured"));
}

TEST_F(HiringTest, NoPostIsVacantOnceEveryDepartmentHasAMinister)
{
    for (SIM_PolicyGroup* department : SIM_GetPolicyGroupManager()->Groups)
        SIM_Hiring::Hire(department, Candidate(department, 0.5f, SIM_Minister::STATUS_AVAILABLE));
    EXPECT_EQ(SIM_Hiring::FirstVacantPost(), nullptr);
    EXPECT_EQ(InCabinet().size(), static_cast<size_t>(kDepartments));
}
// The hiring list and the runner both rely on a refused hire leaving everything as it was.
TEST_F(HiringTest, AFilledPostOrASeatedMinisterIsRefusedAndReported)
{
    const auto& groups = SIM_GetPolicyGroupManager()->Groups;
    SIM_PolicyGroup* first = groups.front();
    SIM_PolicyGroup* second = *std::next(groups.begin());
    SIM_Minister* holder = Candidate(first, 0.5f, SIM_Minister::STATUS_AVAILABLE);
    SIM_Minister* other = Candidate(first, 0.9f, SIM_Minister::STATUS_AVAILABLE);
    ASSERT_TRUE(SIM_Hiring::Hire(first, holder));

    EXPECT_FALSE(SIM_Hiring::Hire(first, other)); // the post is taken
    EXPECT_EQ(first->PMinister, holder);
    EXPECT_EQ(other->Status, SIM_Minister::STATUS_AVAILABLE);
    EXPECT_EQ(other->PCurrentJob, nullptr);

    EXPECT_FALSE(SIM_Hiring::Hire(second, holder)); // the minister already serves
    EXPECT_EQ(second->PMinister, nullptr);
    EXPECT_EQ(holder->PCurrentJob, first);
    EXPECT_TRUE(BoxShown("An unexpected error occured"));
}
} // namespace
