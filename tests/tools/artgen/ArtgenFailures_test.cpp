// The art generator refuses data it cannot paint from, naming the table and the entity: a run
// of one family over a copy of our data with one fault each. On our own data it paints the
// same bytes on every run.
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

struct Fault
{
    const char* Family;
    const char* File; // relative to data/
    const char* From;
    const char* To;
    const char* Message; // a part of the generator's error
};

// Runs the generator on the family and returns its exit status and its error output.
int RunArtgen(const std::string& family, const std::string& data, const std::string& out, std::string& errors,
              const std::string& expected = "")
{
    const std::string log = out + "/errors.txt";
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 \"") + QV_ARTGEN + "\" " + family + " \"" + data + "\" \"" +
        out + "/res\" \"" + out + "/sheets\" " + QV_FA_TTF + " " + QV_FA_NAMES + " " + QV_FONT_DIR + " \"" +
        (expected.empty() ? out + "/expected" : expected) + "\" \"" + out + "/stamp\" 2> \"" + log + "\"";
    const int status = std::system(command.c_str());
    errors = qvtest::ReadFile(log);
    return status;
}

// Case names in the test list: the file changed.
void PrintTo(const Fault& f, std::ostream* os)
{
    *os << f.File;
}

class ArtgenFailures : public ::testing::TestWithParam<Fault>
{
};

TEST_P(ArtgenFailures, StopNamingTheTableAndTheEntity)
{
    const Fault& f = GetParam();
    qvtest::TempDir work;
    const std::string data = work / "data";
    fs::copy(QV_SOURCE_DIR "/data", data, fs::copy_options::recursive);
    const std::string path = data + "/" + f.File;
    std::string text = qvtest::ReadFile(path);
    const size_t at = text.find(f.From);
    ASSERT_NE(at, std::string::npos) << f.From << " not in " << f.File;
    text.replace(at, std::string(f.From).size(), f.To);
    ASSERT_TRUE(qvtest::WriteFile(path, text));
    ASSERT_TRUE(qvtest::WriteFile(work / "expected", ""));

    std::string errors;
    EXPECT_NE(RunArtgen(f.Family, data, work.Path(), errors), 0);
    EXPECT_NE(errors.find(f.Message), std::string::npos) << errors;
}

const Fault kFaults[] = {
    {"icons", "art/icons.csv", "#,icons_incometax.dds,money,\n", "",
     "policies.csv: IncomeTax has no row \"icons_incometax.dds\" in data/art/icons.csv"},
    {"icons", "art/icons.csv", "#,stat_gdp.dds,line-chart,", "#,stat_gdp.dds,no-such-glyph,",
     "simulation.csv: GDP: unknown glyph name \"no-such-glyph\""},
    {"icons", "art/icons.csv", "#,sit_recession.dds,", "#,sit_recessions.dds,",
     "situations.csv: Recession has no row \"sit_recession.dds\""},
    {"sectors", "simulation/policygroups.csv", "sector_tax.dds,256,256", "sector_tax.dds,0,256",
     "policygroups.csv: Tax: the sector texture's width and height must be above 0"},
    {"sectors", "art/groups.csv", "#,Health,AA4499,crosses\n", "",
     "policygroups.csv: Health has no row \"Health\" in data/art/groups.csv"},
    {"figures", "art/voters.csv", "#,vg_poor.dds,casual,shopping-basket\n", "",
     "votertypes.csv: Poor has no row \"vg_poor.dds\" in data/art/voters.csv"},
    {"events", "art/events.csv", "#,event_heatwave.jpg,fields,bad,sun-o",
     "#,event_heatwave.jpg,fields,gloomy,sun-o", "unknown mood \"gloomy\""},
    {"achievements", "art/achievements.csv", "#,achievement_landslide.png,trophy,Home",
     "#,achievement_landslide.png,trophy,Sport", "has no row \"Sport\" in data/art/groups.csv"},
    {"interface", "art/fixed.csv", "#,divider.bmp,interface,interface", "#,divider2.bmp,interface,interface",
     "data/art/fixed.csv: no painter for divider2.bmp"},
};

TEST(Artgen, TwoRunsPaintTheSameBytes)
{
    // Events and missions draw seeded scenes: the seeds are fixed, and no date or machine
    // enters a file.
    for (const std::string family : {"events", "missions"})
    {
        qvtest::TempDir first, second;
        std::string errors;
        const std::string expected = std::string(QV_BINARY_DIR) + "/art/" + family + ".list";
        ASSERT_EQ(RunArtgen(family, QV_SOURCE_DIR "/data", first.Path(), errors, expected), 0) << errors;
        ASSERT_EQ(RunArtgen(family, QV_SOURCE_DIR "/data", second.Path(), errors, expected), 0) << errors;
        int compared = 0;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(first / "res"))
        {
            if (!e.is_regular_file()) continue;
            const fs::path other = second / "res" / fs::relative(e.path(), first / "res");
            EXPECT_EQ(qvtest::ReadFile(e.path().string()), qvtest::ReadFile(other.string())) << e.path();
            ++compared;
        }
        EXPECT_GT(compared, 0) << family;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ArtgenFailures, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info)
                         { return std::string(info.param.Family) + std::to_string(info.index); });
} // namespace
