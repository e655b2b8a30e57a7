// The map's sectors: which angles a sector holds, where an icon may stand, and the layout
// that spreads a sector's icons until none is crowded.
#include "GEngine.h"
#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterTypeCluster.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

namespace
{
// The fixture builds sectors in two ways: `Sector` makes a single one directly, and `Map` opens
// the whole map through its manager. Both take their data from `Group`, and the fixture owns the
// statistics and policy groups throughout. `UseScreen` must run before either, because valid icon
// positions depend on the screen, the top strip and the column of voter groups.
class SectorTest : public ::testing::Test
{
protected:
    void SetUp() override { UseScreen(1024, 768, 23); }

    void TearDown() override
    {
        // Sectors and map go before the statistics, because deleting an icon writes to its neuron:
        // it sets `PIcon` back to null.
        Sectors.clear();
        GUI_PolicyGroupManager::Close();
        delete GUI_VoterTypeCluster::PTheWindow;
        Values.clear();
        GRandom::Close();
        // The height is a static that `UseScreen` and one of the tests change, so it is put back
        // for tests outside this fixture.
        GUI_TopStrip::TOPSTRIPHEIGHT = 62;
    }

    void UseScreen(int width, int height, int voterGroups)
    {
        GEngine::GetEngine()->CurrentMode.Width = width;
        GEngine::GetEngine()->CurrentMode.Height = height;
        GUI_TopStrip::SetScale(width);
        // The new cluster is reached through `PTheWindow`, as its `new` result is not kept. The
        // old one is deleted first so that a second call on a different screen replaces it.
        delete GUI_VoterTypeCluster::PTheWindow;
        new GUI_VoterTypeCluster(voterGroups);
        // Closing and starting again with the same seed puts the random table back to its
        // beginning, so each call gives the same starting state.
        GRandom::Close();
        GRandom::Init(4096, 7);
    }

    // A policy group of `count` statistics over the angles given.
    SIM_PolicyGroup* Group(float start, float end, int count)
    {
        auto group = std::make_unique<SIM_PolicyGroup>();
        group->StartAngle = start;
        group->EndAngle = end;
        group->TextureWidth = group->TextureHeight = 0; // the texture's own size stands in
        for (int i = 0; i < count; ++i)
        {
            // The group gets a plain pointer while `Values` owns the statistic. Growing the vector
            // moves only the owning pointers, so the addresses given out earlier stay valid.
            Values.push_back(std::make_unique<SIM_SimValue>());
            group->SimValues.push_back(Values.back().get());
        }
        Groups.push_back(std::move(group));
        // `group` is empty after the move, so the pointer has to come from the vector.
        return Groups.back().get();
    }

    // The map of ten sectors of 36 degrees, as our data has, holding that many statistics.
    GUI_PolicyGroupManager* Map(const std::vector<int>& counts)
    {
        std::list<SIM_PolicyGroup*>& simGroups = SIM_GetPolicyGroupManager()->Groups;
        // Sector i covers i * 36 to (i + 1) * 36 degrees, so the sixth count fills 180 to 216. Ten
        // counts close the circle.
        for (size_t i = 0; i < counts.size(); ++i)
            simGroups.push_back(Group(i * 36.0f, (i + 1) * 36.0f, counts[i]));
        GUI_PolicyGroupManager::Open();
        simGroups.clear(); // the groups stay ours
        return GUI_PolicyGroupManager::PTheWindow;
    }

    GUI_PolicyGroup* Sector(float start, float end, int count)
    {
        Sectors.push_back(std::make_unique<GUI_PolicyGroup>(Group(start, end, count)));
        return Sectors.back().get();
    }

    std::vector<std::unique_ptr<SIM_SimValue>> Values;
    std::vector<std::unique_ptr<SIM_PolicyGroup>> Groups;
    std::vector<std::unique_ptr<GUI_PolicyGroup>> Sectors; // deleted before the values
};

TEST_F(SectorTest, ASectorHoldsTheAnglesFromItsStartClockwiseToItsEnd)
{
    struct Case
    {
        float Start, End, Angle;
        bool Held;
    };
    // Both edges belong to the sector: 330 and 30 are held, 31 is not. A start beyond the end
    // means the sector passes over 0. Angles are taken modulo 360, so a start of 360 counts as 0
    // and one of -30 as 330, which is why 340 is held.
    const Case cases[] = {
        {330, 30, 350, true}, {330, 30, 10, true},   {330, 30, 180, false}, {330, 30, 330, true},
        {330, 30, 30, true},  {330, 30, 31, false},  {90, 150, 120, true},  {90, 150, 80, false},
        {360, 36, 0, true},   {360, 36, 359, false}, {-30, 30, 340, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sector(c.Start, c.End, 0)->HoldsAngle(c.Angle), c.Held)
            << c.Start << " to " << c.End << " at " << c.Angle;
}

TEST_F(SectorTest, AnIconMayStandOnTheScreenBelowTheTopStripAndOutsideTheColumn)
{
    GUI_PolicyGroup* sector = Sector(0, 360 - 0.01f, 0);
    GUI_IconsList* list = sector->PIconsList;
    // The limits below are built from the list's own radius, so the cases stay on the edges
    // whatever size the icons have.
    const float r = list->Radius;
    const RECT column = GUI_VoterTypeCluster::PTheWindow->Rect;
    const float top = GUI_TopStrip::TOPSTRIPHEIGHT + r;
    // Probing each side of the column at the middle of the other axis leaves just one edge to
    // decide the result.
    const float midY = (column.top + column.bottom) / 2.0f, midX = (column.left + column.right) / 2.0f;
    struct Case
    {
        const char* What;
        V2 P;
        bool Valid;
    };
    // The screen limits are inclusive: a centre exactly one radius away is valid. The column,
    // grown by one radius on each side, holds its left and top edges but not its right and bottom
    // ones, so a centre exactly on the latter two is already outside.
    const Case cases[] = {
        {"one radius from the left edge", {r, 400}, true},
        {"closer to the left edge", {r - 0.5f, 400}, false},
        {"one radius from the right edge", {1024 - r, 400}, true},
        {"one radius below the top strip", {100, top}, true},
        {"closer to the top strip", {100, top - 0.5f}, false},
        {"one radius from the bottom", {100, 768 - r}, true},
        {"closer to the bottom", {100, 768 - r + 0.5f}, false},
        {"on the grown column's left edge", {column.left - r, midY}, false},
        {"just left of it", {column.left - r - 1, midY}, true},
        {"on the grown column's right edge", {column.right + r, midY}, true},
        {"on the grown column's top edge", {midX, column.top - r}, false},
        {"on the grown column's bottom edge", {midX, column.bottom + r}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list->PosValid(c.P), c.Valid) << c.What;
}

TEST_F(SectorTest, TheColumnGrowsWithTheVoterGroupsAndStaysCentred)
{
    struct Case
    {
        int Groups, Width, Height;
        RECT Expected;
    };
    // Three groups share a row, so 23 need eight rows and 8 x 42 + 27 = 363 pixels, while 21 need
    // seven and 321. No groups at all still give 321. The width is 480, and centring rounds down:
    // (768 - 363) / 2 = 202.5 becomes 202, and (1920 - 480) / 2 is 720.
    const Case cases[] = {
        {21, 1024, 768, {272, 223, 752, 544}}, // seven rows fit the least height
        {23, 1024, 768, {272, 202, 752, 565}}, // an eighth row: 8 x 42 + 27
        {23, 1920, 1080, {720, 358, 1200, 721}},
        {0, 1024, 768, {272, 223, 752, 544}},
    };
    for (const Case& c : cases)
    {
        const RECT r = GUI_VoterTypeCluster::ColumnRect(c.Groups, c.Width, c.Height);
        EXPECT_EQ(r.left, c.Expected.left) << c.Groups;
        EXPECT_EQ(r.top, c.Expected.top) << c.Groups;
        EXPECT_EQ(r.right, c.Expected.right) << c.Groups;
        EXPECT_EQ(r.bottom, c.Expected.bottom) << c.Groups;
    }
}

TEST_F(SectorTest, TheSectorTestPullsBothEdgesInByOneRadius)
{
    struct Case
    {
        float Start, End, Angle, Distance;
        bool Valid;
    };
    // At distance 300, five degrees from an edge are about 26 pixels and fifteen about 78; the
    // radius lies between. In the narrow sectors the pulled-in edges cross. With a margin of, say,
    // 8 degrees, 355 to 5 would become 3 to 357, which seems to hold 180, and 100 to 110 would
    // become 108 to 102, which seems to wrap and hold 300. Such a sector must hold nothing.
    const Case cases[] = {
        {330, 30, 0, 300, true},    // a wrapping sector holds its top
        {330, 30, 180, 300, false}, // and not the far side
        {330, 30, 335, 300, false}, // within one radius of the start edge
        {330, 30, 25, 300, false},  // and of the end edge
        {330, 30, 345, 300, true},
        {36, 72, 54, 300, true},
        {36, 72, 40, 300, false},
        // Narrower than its two margins: no angle at all, wrapping or not.
        {355, 5, 0, 200, false},
        {355, 5, 180, 200, false},
        {355, 5, 90, 200, false},
        {100, 110, 105, 200, false},
        {100, 110, 300, 200, false},
    };
    for (const Case& k : cases)
    {
        GUI_IconsList* list = Sector(k.Start, k.End, 0)->PIconsList;
        // The check takes a point and not an angle, because a margin of one radius covers fewer
        // degrees the farther out the icon stands.
        const V2 p = GUI_IconsList::GetPosition(k.Angle, k.Distance);
        EXPECT_EQ(list->AngleValid(p), k.Valid) << k.Start << " to " << k.End << " at " << k.Angle;
    }
}

// The scan has to end even though no angle can pass, and it leaves the icon at (0, 0) as the sign
// that no place was found.
TEST_F(SectorTest, TheRingScanFindsNoRoomInASectorNarrowerThanItsMargins)
{
    GUI_PolicyGroup* sector = Sector(355, 5, 1);
    sector->PIconsList->RepositionAllIcons(355, 5);
    const V2 at = sector->Icons.front()->Centre();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST_F(SectorTest, SeparationCountsEveryOtherIconOnTheMapButNeverItself)
{
    GUI_PolicyGroup* alone = Sector(36, 72, 1);
    GUI_IconBase* icon = alone->Icons.front();
    // Separations are squared distances. With no other icon on the map the result is the starting
    // value, 999 x 999 = 998001.
    EXPECT_FLOAT_EQ(GUI_IconsList::GetSeparation(icon->Centre(), icon), 998001.0f);
    GUI_PolicyGroup* other = Sector(72, 108, 1);
    GUI_IconBase* neighbour = other->Icons.front();
    // The two icons belong to different sectors, so the result of 900 + 1600 = 2500, a distance of
    // 50, shows that the search does not stop at the sector's edge.
    icon->PlaceAt({500, 300}, 10);
    neighbour->PlaceAt({530, 340}, 10);
    EXPECT_FLOAT_EQ(GUI_IconsList::GetSeparation(icon->Centre(), icon), 30 * 30 + 40 * 40);
}

// The nearest other icon found by walking every icon, as the layout first did.
float WalkedSeparation(V2 p, const GUI_IconBase* except)
{
    // Starting from 999 squared caps the result: an icon farther away than that counts as none. A
    // null `except` matches no icon, so then all of them are measured.
    float best = 998001.0f;
    for (GUI_IconBase* other : GUI_GetIconManager()->All)
    {
        if (other == except) continue;
        const V2 c = other->Centre();
        const float dx = c.x - p.x, dy = c.y - p.y;
        best = std::min(best, dx * dx + dy * dy);
    }
    return best;
}

TEST_F(SectorTest, TheNearestIconDistanceFollowsEveryPlacementArrivalAndDeparture)
{
    // The layout reads centres kept apart from the icons, in a grid over the screen: moving
    // icons (on and off the screen), adding and deleting them between queries must give
    // exactly the distances a walk over every icon gives.
    GUI_PolicyGroup* first = Sector(0, 36, 6);
    std::vector<GUI_IconBase*> icons(first->Icons.begin(), first->Icons.end());
    auto check = [&](int step)
    {
        for (int q = 0; q < 4; ++q)
        {
            // The points run from -90 to 1109 across and from -70 to 829 down, past all four sides
            // of the 1024 x 768 screen, where a grid must still give exact answers.
            const V2 p{static_cast<float>((step * 37 + q * 101) % 1200) - 90.0f,
                       static_cast<float>((step * 53 + q * 29) % 900) - 70.0f}; // some off the screen
            // Even queries leave one icon out, as the layout does for the icon it is moving; odd
            // ones leave out none.
            const GUI_IconBase* except = q % 2 ? nullptr : icons[(step + q) % icons.size()];
            ASSERT_EQ(GUI_IconsList::GetSeparation(p, const_cast<GUI_IconBase*>(except)),
                      WalkedSeparation(p, except))
                << "step " << step << " query " << q;
        }
    };
    for (int step = 0; step < 60; ++step)
    {
        // The icons are moved in turn, to places on and off the screen and with radii from 20 to
        // 26, so the stored centres must follow each call of `PlaceAt`.
        icons[step % icons.size()]->PlaceAt(V2{static_cast<float>((step * 71) % 1200) - 100.5f,
                                               static_cast<float>((step * 43) % 900) - 60.0f},
                                            20.0f + step % 7);
        check(step);
        if (step == 20) // a second sector arrives
        {
            GUI_PolicyGroup* second = Sector(36, 72, 3);
            // The newcomers join the list, so later steps move them and leave them out of queries
            // as well.
            icons.insert(icons.end(), second->Icons.begin(), second->Icons.end());
            check(step);
        }
        if (step == 40) // and leaves again
        {
            // The last three pointers are dropped before `pop_back` deletes their icons; otherwise
            // `check` and the next steps would use freed ones.
            icons.resize(6);
            Sectors.pop_back();
            check(step);
        }
    }
}

// A finished layout means that no icon is crowded, and that each centre is valid both on the
// screen and within the sector's angles. A sector without icons passes.
void ExpectLaidOut(GUI_PolicyGroup* sector)
{
    GUI_IconsList* list = sector->PIconsList;
    EXPECT_EQ(list->GetOverlapCount(sector->IconRadius), 0);
    for (GUI_IconBase* icon : sector->Icons)
    {
        const V2 c = icon->Centre();
        EXPECT_TRUE(list->PosValid(c)) << c.x << "," << c.y << " radius " << list->Radius;
        EXPECT_TRUE(list->AngleValid(c)) << c.x << "," << c.y << " radius " << list->Radius;
    }
}

// Crowded sectors beside sparse ones, so that neighbours crowd each other across the edges.
const std::vector<int> kCounts = {12, 3, 8, 0, 1, 15, 6, 9, 4, 10};

TEST_F(SectorTest, TheFirstFrameLeavesNoIconCrowdedAndEveryIconInItsSector)
{
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}})
    {
        // The old map is closed before the screen changes, since its icons would still count as
        // neighbours of the new ones.
        GUI_PolicyGroupManager::Close();
        UseScreen(width, height, 23);
        GUI_PolicyGroupManager* map = Map(kCounts);
        // Taken after the map is opened and compared after both layouts: drawing or shaking the
        // map must not use up random numbers of the simulation, or looking at it would change the
        // course of a game.
        const int simulationDraws = GRandom::PrecalcIndex;
        map->Draw();
        for (GUI_PolicyGroup* sector : map->Groups)
        {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " sector " << sector->StartAngle);
            ExpectLaidOut(sector);
        }
        map->JiggleAll(); // the key "j"
        for (GUI_PolicyGroup* sector : map->Groups)
            ExpectLaidOut(sector);
        EXPECT_EQ(GRandom::PrecalcIndex, simulationDraws);
    }
}

TEST_F(SectorTest, TheSameSeedGivesTheSamePositions)
{
    auto layOut = [this]
    {
        GUI_PolicyGroupManager::Close();
        UseScreen(1024, 768, 23);
        Map(kCounts)->Draw();
        std::vector<std::pair<int, int>> positions;
        // The positions are compared in the order of `All`, so both runs must also create their
        // icons in the same order.
        for (GUI_IconBase* icon : GUI_GetIconManager()->All)
            positions.emplace_back(icon->Rect.left, icon->Rect.top);
        return positions;
    };
    const auto first = layOut();
    // 68 is the sum of `kCounts`. The check keeps two empty lists from passing as equal.
    EXPECT_EQ(first.size(), 68u);
    EXPECT_EQ(layOut(), first);
}

TEST_F(SectorTest, AnIconLeftAtAnInvalidPointIsMovedEvenWhenNothingOverlaps)
{
    // A centre must be at least one radius below the strip and one above the bottom at 768; with
    // the strip reaching 768 no height meets both. The real height has to be back before the
    // layout runs.
    GUI_TopStrip::TOPSTRIPHEIGHT = 768; // no valid point anywhere while the icon is placed
    GUI_PolicyGroup* sector = Sector(36, 72, 1);
    GUI_TopStrip::TOPSTRIPHEIGHT = 46;
    GUI_IconBase* icon = sector->Icons.front();
    // A lone icon crowds nothing, so a layout that looked only at overlaps would leave it here.
    // Drawing and `Jiggle` are tried separately because both must notice the invalid point.
    icon->PlaceAt({5, 5}, sector->IconRadius); // where a failed placement may leave it
    sector->Draw();
    ExpectLaidOut(sector);
    icon->PlaceAt({5, 5}, sector->IconRadius); // and where a layout at a smaller radius may
    sector->Jiggle();
    ExpectLaidOut(sector);
}

TEST_F(SectorTest, DeletingASectorFreesItsIconsAndTheirNeurons)
{
    Sector(36, 72, 3);
    for (auto& value : Values)
        EXPECT_NE(value->PIcon, nullptr);
    // Exactly three also shows that the voter cluster made in SetUp adds nothing to this list.
    EXPECT_EQ(GUI_GetIconManager()->All.size(), 3u);
    Sectors.clear();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    // The statistics outlive their icons, so each must lose its pointer or it would lead to a
    // deleted icon.
    for (auto& value : Values)
        EXPECT_EQ(value->PIcon, nullptr);
}
} // namespace
