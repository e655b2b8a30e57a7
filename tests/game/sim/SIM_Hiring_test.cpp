// Filling a vacant post: the most suitable free minister, the first vacant post, and the appointment.
#include "SIM_Hiring.h"

#include "QVCabinetFixture.h"

#include <gtest/gtest.h>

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
} // namespace
