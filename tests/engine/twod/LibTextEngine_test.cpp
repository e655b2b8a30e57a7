// Text layout and glyph queuing with a font of known widths: measuring, first-line splits,
// wrapping, cropping, justification, the Windows-1252 glyph map and kerning.
#include "LibTextEngine.h"

#include "QVLogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// A font whose letters are all 10 pixels wide and whose "." is 4, at size 16, where a
// space is 16 x 0.25 = 4 pixels: the numbers of the width rules are easy to follow.
class TextLayoutTest : public qvtest::LoggedTest
{
protected:
    static constexpr int kLetter = 10;
    static constexpr int kDot = 4;
    static constexpr float kSize = 16;

    void SetUp() override
    {
        LoggedTest::SetUp();
        Engine = std::make_unique<LibTextEngine>();
        LibFont* font = new LibFont();
        std::strcpy(font->Name, "test");
        font->NativeSize = 16;
        font->CellPixels = 20;
        font->Rows = 23;
        font->Columns = 10;
        for (int& a : font->Advances)
            a = kLetter;
        font->Advances[LibTextEngine::BitmapIDFromChar('.')] = kDot;
        font->SetGrid(200, 460);
        Engine->Fonts.push_back(font);
        Engine->PCurrentFont = font;
        Engine->Size = kSize;
        Engine->BInitialised = true; // layout needs no drawing device
    }

    // TruncateText on a copy: the line and the rest.
    std::pair<std::string, std::string> Split(int width, const std::string& text)
    {
        std::string line = text, rest(text.size() + 1, '\0');
        line.resize(text.size() + 1);
        Engine->TruncateText(width, line.data(), rest.data());
        return {line.c_str(), rest.c_str()};
    }

    float QueuedLeft(int glyph) const { return Engine->Queue[4 * glyph].sx; }
    float QueuedTop(int glyph) const { return Engine->Queue[4 * glyph].sy; }

    std::unique_ptr<LibTextEngine> Engine;
};

TEST_F(TextLayoutTest, MeasuresLettersSpacesAndScaledSizes)
{
    EXPECT_EQ(Engine->GetStringLength("ab cd"), 44);
    EXPECT_FLOAT_EQ(Engine->GetCharacterWidth(' '), 4);
    EXPECT_FLOAT_EQ(Engine->GetCharacterWidth('.'), 4);
    Engine->Size = 8; // half the native size halves every advance; a space is 2
    EXPECT_EQ(Engine->GetStringLength("ab cd"), 22);
    Engine->Size = 12.5f; // 7.8125 + 3.125 + 7.8125 = 18.75, truncated once at the end
    EXPECT_EQ(Engine->GetStringLength("a a"), 18);
}

TEST_F(TextLayoutTest, SplitsOffTheFirstLine)
{
    struct Case
    {
        int width;
        const char* text;
        const char* line;
        const char* rest;
    };
    const Case cases[] = {
        {45, "ab cd ef", "ab cd", "ef"}, // "ab cd" is 44 < 45; the overflowing byte is the space after it
        {44, "ab cd ef", "ab", "cd ef"}, // a prefix reaching the width exactly overflows
        {200, "ab cd ef", "ab cd ef", ""},
        {35, "abcdefgh", "abc", "defgh"}, // one word too wide: broken where it overflows
        {5, "abc", "a", "bc"},            // always at least one byte, so wrapping ends
        {10, " ab", "", "ab"},
    };
    for (const Case& c : cases)
    {
        auto [line, rest] = Split(c.width, c.text);
        EXPECT_EQ(line, c.line) << c.text << " at " << c.width;
        EXPECT_EQ(rest, c.rest) << c.text << " at " << c.width;
    }
}

TEST_F(TextLayoutTest, WrapsIntoQueuedLinesAndReturnsTheYBelow)
{
    EXPECT_FLOAT_EQ(Engine->AddWrappedString("ab", 10, 100, 45, 0xFFFFFFFF, -1), 116);
    EXPECT_EQ(Engine->QueueCount, 8);
    Engine->ClearTextQueue();

    // Five lines of one word each, limited to two.
    EXPECT_FLOAT_EQ(Engine->AddWrappedString("aa bb cc dd ee", 10, 100, 25, 0xFFFFFFFF, 2), 132);
    ASSERT_EQ(Engine->QueueCount, 16);
    EXPECT_FLOAT_EQ(QueuedTop(0), 99.5f);
    EXPECT_FLOAT_EQ(QueuedTop(2), 115.5f);
    EXPECT_FLOAT_EQ(QueuedLeft(2), 9.5f);
}

TEST_F(TextLayoutTest, ATextOfTwoThousandAndFortyEightCharactersOrMoreIsLaidOutCutAsItIsMeasured)
{
    // "a" and three spaces, over and over: the first 2047 bytes hold 512 letters; a "z" ends the
    // longer texts, past the cut.
    struct Case
    {
        size_t Length;
        int Letters; // queued
    };
    const Case cases[] = {{2047, 512}, {2048, 512}, {3001, 512}, {2045, 512}, {2044, 511}};
    for (const Case& c : cases)
    {
        std::string text;
        while (text.size() < c.Length)
            text += "a   ";
        text.resize(c.Length);
        if (c.Length > 2047) text.back() = 'z';
        Engine->ClearTextQueue();
        const float bottom = Engine->AddWrappedString(text, 0, 50, 40, 0xFFFFFFFF, -1);
        EXPECT_EQ(Engine->QueueCount, 4 * c.Letters) << c.Length;
        EXPECT_GT(bottom, 50 + 16 * 100) << c.Length;
        EXPECT_FLOAT_EQ(bottom - 50, Engine->GetWrappedHeight(text.c_str(), 40)) << c.Length;
    }
    EXPECT_EQ(DebugLog().find("Text too long"), std::string::npos);
}

TEST_F(TextLayoutTest, MeasuresWrappedBlocks)
{
    EXPECT_FLOAT_EQ(Engine->GetWrappedHeight("ab cd e", 45), 32); // the single-letter last line counts
    EXPECT_FLOAT_EQ(Engine->GetWrappedHeight("", 45), 0);
    EXPECT_FLOAT_EQ(Engine->GetMaxWrapWidth("ab cd efg", 45), 44);
    EXPECT_FLOAT_EQ(Engine->GetMaxWrapWidth("", 45), -1);
}

TEST_F(TextLayoutTest, CropsToAWidth)
{
    struct Case
    {
        int width;
        const char* text;
        const char* cropped; // CropText
        const char* dotted;  // GetCroppedToDots
        const char* raw;     // GetRawCroppedString
    };
    const Case cases[] = {
        {60, "abcdef", "abc...", "abcdef", "abcde"}, // exactly the measured width: kept only below it
        {100, "abcdef", "abcdef", "abcdef", "abcdef"},
        // Bytes stay while the total stays below 55 (abcde); dots need 3 x 4, so "e" and "d" go.
        {55, "abcdefgh", "abc...", "abcd...", "abcde"},
    };
    for (const Case& c : cases)
    {
        char buffer[64];
        std::strcpy(buffer, c.text);
        Engine->CropText(c.width, buffer);
        EXPECT_STREQ(buffer, c.cropped) << c.text << " at " << c.width;
        EXPECT_EQ(Engine->GetCroppedToDots(c.width, c.text), c.dotted) << c.text << " at " << c.width;
        EXPECT_EQ(Engine->GetRawCroppedString(c.width, c.text), c.raw) << c.text << " at " << c.width;
    }
    EXPECT_EQ(Engine->GetCroppedString(45, "ab cd ef"), "ab cd");
}

TEST_F(TextLayoutTest, JustifiesALineOrLeftAlignsWhenTheGapsWouldBeTooWide)
{
    // "ab cd ef" is 68 wide with two spaces: at 76 each gap is (8 + 76 - 68) / 2 = 8, twice a space.
    Engine->AddJustifiedString("ab cd ef", 100, 0, 76, 0xFFFFFFFF);
    ASSERT_EQ(Engine->QueueCount, 24);
    EXPECT_FLOAT_EQ(QueuedLeft(2), 100 + 28 - 0.5f);
    EXPECT_FLOAT_EQ(QueuedLeft(4), 100 + 56 - 0.5f);
    Engine->ClearTextQueue();

    // At 80 the gap would be 10, more than twice a space: one left-aligned line.
    Engine->AddJustifiedString("ab cd ef", 100, 0, 80, 0xFFFFFFFF);
    ASSERT_EQ(Engine->QueueCount, 24);
    EXPECT_FLOAT_EQ(QueuedLeft(2), 100 + 24 - 0.5f);
    Engine->ClearTextQueue();

    // Leading and trailing spaces are trimmed off the words but still count as gaps.
    Engine->AddJustifiedString(" ab cd ef ", 100, 0, 80, 0xFFFFFFFF);
    ASSERT_EQ(Engine->QueueCount, 24);
    EXPECT_FLOAT_EQ(QueuedLeft(0), 100 - 0.5f);
    EXPECT_FLOAT_EQ(QueuedLeft(2), 100 + 20 + 7 - 0.5f); // gap (16 + 80 - 68) / 4
}

TEST_F(TextLayoutTest, MapsWindows1252BytesToTheirGlyphCells)
{
    struct Case
    {
        const char* text;
        int glyph;
    };
    const Case cases[] = {{"%", 93},   {"\xE9", 97}, {"\x80", 94}, {"\xA3", 92},
                          {"\x92", 6}, {"A", 32},    {"\x8C", 133}};
    for (const Case& c : cases)
    {
        Engine->ClearTextQueue();
        Engine->AddQueueString(c.text, 0, 0, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
        ASSERT_EQ(Engine->QueueCount, 4);
        const LibFont& font = *Engine->PCurrentFont;
        EXPECT_FLOAT_EQ(Engine->Queue[0].tu, font.U[c.glyph][0]) << int(c.text[0] & 0xFF);
        EXPECT_FLOAT_EQ(Engine->Queue[3].tv, font.V[c.glyph][3]) << int(c.text[0] & 0xFF);
    }
    // Glyph 93 sits in row 9, column 3 of the 10-column grid (packed cells: half a texel in).
    EXPECT_FLOAT_EQ(Engine->PCurrentFont->U[93][0], (3 * 20 + 0.5f) / 200);
    EXPECT_FLOAT_EQ(Engine->PCurrentFont->V[93][0], (9 * 20 + 0.5f) / 460);
    // Measuring keeps 0x92's own table cell; only drawing shows it as "'".
    EXPECT_EQ(LibTextEngine::BitmapIDFromChar('\x92'), 0x92 - 33);

    // A texture of 11 rows holds cells 0 to 109: the "\x8C" of cell 133 gets a quad with no
    // picture (every coordinate 0) and still moves the pen by its width.
    LibFont* small = new LibFont();
    std::strcpy(small->Name, "small");
    small->NativeSize = 16;
    small->CellPixels = 20;
    small->Rows = 11;
    small->Columns = 10;
    for (int& a : small->Advances)
        a = kLetter;
    small->SetGrid(200, 220);
    Engine->Fonts.push_back(small);
    Engine->PCurrentFont = small;
    Engine->ClearTextQueue();
    Engine->AddQueueString("\x8C\xE9", 0, 0, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    ASSERT_EQ(Engine->QueueCount, 8);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(Engine->Queue[k].tu, 0.0f) << k;
        EXPECT_EQ(Engine->Queue[k].tv, 0.0f) << k;
    }
    EXPECT_FLOAT_EQ(QueuedLeft(1), kLetter - 0.5f);
    EXPECT_FLOAT_EQ(Engine->Queue[5].tu, (8 * 20 - 0.5f) / 200); // cell 97, row 9, inside the grid
    EXPECT_FLOAT_EQ(Engine->Queue[6].tv, (10 * 20 - 0.5f) / 220);
}

TEST_F(TextLayoutTest, QueuesGlyphQuadsScaledAlignedAndKerned)
{
    // At the native size the quad is the 20-pixel cell; at half the size everything halves.
    Engine->AddQueueString("ab", 10, 30, 0xFF00FF00, 0, LibTextEngine::LEFT);
    EXPECT_FLOAT_EQ(Engine->Queue[3].sx - Engine->Queue[0].sx, 20);
    EXPECT_FLOAT_EQ(QueuedLeft(1), 10 + 10 - 0.5f);
    EXPECT_EQ(Engine->Queue[0].color, 0xFF00FF00u);
    Engine->ClearTextQueue();
    Engine->Size = 8;
    Engine->AddQueueString("ab", 10, 30, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_FLOAT_EQ(Engine->Queue[3].sx - Engine->Queue[0].sx, 10);
    EXPECT_FLOAT_EQ(QueuedLeft(1), 10 + 5 - 0.5f);
    Engine->ClearTextQueue();
    Engine->Size = kSize;

    // Right and centre alignment start from the measured length, truncated to whole pixels.
    Engine->AddQueueString("abc", 100, 0, 0xFFFFFFFF, 45, LibTextEngine::RIGHT);
    EXPECT_FLOAT_EQ(QueuedLeft(0), 100 + 45 - 30 - 0.5f);
    Engine->ClearTextQueue();
    Engine->AddQueueString("abc", 100, 0, 0xFFFFFFFF, 45, LibTextEngine::CENTRE);
    EXPECT_FLOAT_EQ(QueuedLeft(0), 107 - 0.5f); // 100 + 22.5 - 15, truncated
    Engine->ClearTextQueue();

    // "fo" is one pixel narrower than its advances; the caret follows the last glyph.
    Engine->AddQueueString("fo", 0, 0, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_FLOAT_EQ(QueuedLeft(1), 9 - 0.5f);
    EXPECT_FLOAT_EQ(Engine->PenX, 19);
}

TEST_F(TextLayoutTest, ShadowsCutsOverlongTextAndKeepsTheFontOnUnknownNames)
{
    Engine->AddShadowedString("a", 10, 20, 0xFF00FF00, 0, LibTextEngine::LEFT);
    ASSERT_EQ(Engine->QueueCount, 8);
    EXPECT_EQ(Engine->Queue[0].color, 0xFF000000u); // black, one pixel right and down
    EXPECT_FLOAT_EQ(QueuedLeft(0), 10.5f);
    EXPECT_EQ(Engine->Queue[4].color, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(QueuedLeft(1), 9.5f);
    Engine->ClearTextQueue();

    // The queue holds 1000 glyphs; the rest of a longer text is dropped.
    Engine->AddQueueString(std::string(1001, 'a'), 0, 0, 0xFFFFFFFF, 0, LibTextEngine::LEFT);
    EXPECT_EQ(Engine->QueueCount, LibTextEngine::kQueueVertices);
    EXPECT_NE(DebugLog().find("ERROR - Text exceeds max characters"), std::string::npos);
    Engine->ClearTextQueue();

    LibFont* current = Engine->PCurrentFont;
    Engine->SetCurrentFont("no such font", 30);
    EXPECT_EQ(Engine->PCurrentFont, current);
    EXPECT_NE(DebugLog().find("missing font: no such font"), std::string::npos);
}

TEST_F(TextLayoutTest, ReportsUseBeforeInitialise)
{
    Engine->BInitialised = false;
    EXPECT_EQ(Engine->GetStringLength("abc"), 0);
    char text[] = "ab cd";
    char rest[8] = "x";
    Engine->TruncateText(5, text, rest);
    EXPECT_STREQ(text, "ab cd");
    EXPECT_STREQ(rest, "x");
    Engine->AddQueueString("abc", 0, 0, 0, 0, LibTextEngine::LEFT);
    EXPECT_EQ(Engine->QueueCount, 0);
    const std::string log = DebugLog();
    EXPECT_NE(log.find("Text Not Initialised"), std::string::npos);
    EXPECT_NE(log.find("TextNotInitialised"), std::string::npos);
}
} // namespace

TEST(AddDotsByLength, CropsToAPixelWidthWithRoomForDots)
{
    // Letters 10 pixels wide and "." 4 at the font's native size: three dots take 12.
    LibTextEngine* engine = GetTextEngine();
    LibFont* font = new LibFont();
    std::strcpy(font->Name, "dots");
    font->NativeSize = 16;
    for (int& a : font->Advances)
        a = 10;
    font->Advances[LibTextEngine::BitmapIDFromChar('.')] = 4;
    engine->Fonts.push_back(font);
    engine->PCurrentFont = font;
    engine->Size = 16;

    EXPECT_EQ(AddDotsByLength("abcdef", 60), "abcd..."); // budget 48: "e" would reach 50
    EXPECT_EQ(AddDotsByLength("abcdef", 80), "abcdef");
    EXPECT_EQ(AddDotsByLength("", 5), "");
    engine->Release();
}
