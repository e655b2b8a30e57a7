// Loading a font's widths: the 1024-byte width file, its ".txt" source that replaces and
// rewrites it, and the refusals of a missing or short file.
#include "LibFont.h"

#include "LibTextEngine.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Runs in a scratch working folder holding "data/fonts", as the resource folder would.
class FontFileTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
    }

    static std::string Widths(int count, int32_t value)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            for (int b = 0; b < 4; ++b)
                bytes += static_cast<char>((value >> (8 * b)) & 0xFF);
        return bytes;
    }

    LibFont* Add(const char* name)
    {
        return Engine.AddFont((std::string("data/fonts/") + name + ".dat").c_str(), name, 24, 30, 23, 10);
    }

    qvtest::InFolder Folder{Work.Path()};
    LibTextEngine Engine;
};

TEST_F(FontFileTest, ReadsTheWidthFileAndAddsBuiltInKerning)
{
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/plain.dds.dat", Widths(256, 13)));
    LibFont* font = Add("plain.dds");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Advances[0], 13);
    EXPECT_EQ(font->Advances[255], 13);
    EXPECT_STREQ(font->Name, "plain.dds");
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('f'), LibTextEngine::BitmapIDFromChar('f')), -2);
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('o'), LibTextEngine::BitmapIDFromChar('w')), -1);
    EXPECT_FLOAT_EQ(
        font->GetKerning(LibTextEngine::BitmapIDFromChar('w'), LibTextEngine::BitmapIDFromChar('o')), 0);
    EXPECT_EQ(Engine.Fonts.size(), 1u);
}

TEST_F(FontFileTest, RefusesMissingAndShortWidthFiles)
{
    EXPECT_EQ(Add("missing.dds"), nullptr);
    EXPECT_NE(DebugLog().find("Error locating font width data"), std::string::npos);

    ASSERT_TRUE(qvtest::WriteFile("data/fonts/short.dds.dat", Widths(25, 9)));
    EXPECT_EQ(Add("short.dds"), nullptr);
    EXPECT_NE(ErrorLog().find("Font file incorrect size expected 256, got: 25"), std::string::npos);
    EXPECT_TRUE(Engine.Fonts.empty());
}

TEST_F(FontFileTest, SourceFileReplacesAndRewritesTheWidths)
{
    std::string source;
    for (int g = 0; g < 256; ++g)
        source += "g " + std::to_string(g % 20) + ",ignored\n";
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/edited.dds.txt", source));
    ASSERT_TRUE(qvtest::WriteFile("data/fonts/edited.dds.dat", Widths(10, 1))); // short, but the source wins
    LibFont* font = Add("edited.dds");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Advances[7], 7);
    EXPECT_EQ(font->Advances[39], 19);
    const std::string rewritten = qvtest::ReadFile("data/fonts/edited.dds.dat");
    ASSERT_EQ(rewritten.size(), 1024u);
    EXPECT_EQ(rewritten.substr(4 * 21, 4), Widths(1, 1));
}
} // namespace
