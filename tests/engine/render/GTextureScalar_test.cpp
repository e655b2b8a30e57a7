// The texture scalar's table: "name,replacement" lines of section "textures", exact look-ups.
#include "GTextureScalar.h"

#include "QVTestSupport.h"

#include <gtest/gtest.h>

// Writes a small table to a temporary folder, initialises one scalar first with an empty path and
// then with that file, and checks its records and look-ups.
TEST(TextureScalarTest, ReadsPairsAndMatchesNamesExactly)
{
    qvtest::TempDir dir;
    const std::string ini = dir / "scale.ini";
    ASSERT_TRUE(qvtest::WriteFile(
        ini, "[other]\nx.png,y.png\n[textures]\nflag.png,flag_small.png\nmap.dds,map_2.dds\n"
             "flag.png,second.png\n"));
    GTextureScalar scalar;
    scalar.Initialise("");
    EXPECT_TRUE(scalar.Records.empty());
    scalar.Initialise(ini);
    // Of the file's four pairs the one under [other] is left out, while both flag.png lines are
    // kept: a repeated name is settled at look-up, not on loading.
    ASSERT_EQ(scalar.Records.size(), 3u);
    ASSERT_NE(scalar.GetTextureScaleData("flag.png"), nullptr);
    EXPECT_EQ(scalar.GetTextureScaleData("flag.png")->FileName, "flag_small.png"); // the first pair wins
    EXPECT_EQ(scalar.GetTextureScaleData("map.dds")->FileName, "map_2.dds");
    EXPECT_EQ(scalar.GetTextureScaleData("FLAG.PNG"), nullptr);
    EXPECT_EQ(scalar.GetTextureScaleData("x.png"), nullptr);
}
