// The profile number wrappers and the free file name search.
#include "GUtilsExtra.h"

#include "QVTestSupport.h"

#include <gtest/gtest.h>

TEST(GUtilsExtraTest, ReadsProfileFloatsWithTheMissingKeyAsZero)
{
    qvtest::TempDir dir;
    const std::string file = dir / "prefs.ini";
    // The rgba row has one component above 255 so that the packing below must cut it, and the key
    // "empty" is present without a value.
    ASSERT_TRUE(qvtest::WriteFile(file, "[display]\nscale=1.5\nempty=\nrgba=10,20,300,40\n"));
    EXPECT_FLOAT_EQ(GetPrivateProfileFloat("display", "scale", 9, file.c_str()), 1.5f);
    EXPECT_FLOAT_EQ(GetPrivateProfileFloat("display", "missing", 9, file.c_str()), 0); // reads as "0"
    // A key that is there without a value gives the caller's default of 9, unlike the absent key
    // above.
    EXPECT_FLOAT_EQ(GetPrivateProfileFloat("display", "empty", 9, file.c_str()), 9);
    // A file that cannot be opened gives the default too.
    EXPECT_FLOAT_EQ(GetPrivateProfileFloat("display", "scale", 9, (dir / "none.ini").c_str()), 9);
    // Each component keeps its low 8 bits: 300 becomes 44.
    EXPECT_EQ(GetPrivateProfileRGBA("display", "rgba", file.c_str()),
              10ul | 20ul << 8 | 44ul << 16 | 40ul << 24);

    // The number goes into the existing file as text, so the float reader below can read back what
    // the int writer stored.
    ASSERT_TRUE(WritePrivateProfileInt("display", "width", 1280, file.c_str()));
    EXPECT_FLOAT_EQ(GetPrivateProfileFloat("display", "width", 9, file.c_str()), 1280);
}

TEST(GUtilsExtraTest, FindsTheFirstFreeFileName)
{
    qvtest::TempDir dir;
    const std::string base = dir / "my save";
    // The test creates each returned name itself before asking again, so the suffix climbs from
    // none to (1) to (2).
    EXPECT_EQ(GetSafeFilename(base, "xml"), base + ".xml");
    ASSERT_TRUE(qvtest::WriteFile(base + ".xml", "x"));
    EXPECT_EQ(GetSafeFilename(base, "xml"), base + "(1).xml");
    ASSERT_TRUE(qvtest::WriteFile(base + "(1).xml", "x"));
    EXPECT_EQ(GetSafeFilename(base, "xml"), base + "(2).xml");
}
