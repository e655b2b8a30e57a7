// The runner's output in UTF-8: the data's Windows-1252 bytes, and the stream that converts them.
#include "APP_Utf8Output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
TEST(Utf8Output, Windows1252BytesBecomeTheirUtf8Characters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"GDP 42.0%", "GDP 42.0%"}, // ASCII unchanged
        {"\x80"
         "1,500",
         "\xE2\x82\xAC"
         "1,500"}, // the euro sign of the data
        {"\xA3"
         "9",
         "\xC2\xA3"
         "9"}, // the pound sign, from the Latin-1 half
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"}, // the code page's own quotes
        {"\x81", "\xEF\xBF\xBD"},                             // undefined in the code page
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& [cp1252, utf8] : cases)
        EXPECT_EQ(APP_Cp1252ToUtf8(cp1252), utf8) << cp1252;
}

TEST(Utf8Output, TheStreamConvertsWhatIsPrintedAndLeavesItsTargetOpen)
{
    FILE* target = std::tmpfile();
    ASSERT_NE(target, nullptr);
    FILE* out = APP_OpenUtf8Output(target);
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "debt %s\n",
                 "\x80"
                 "21,000");
    std::fprintf(out, "turn %d\n", 2);
    EXPECT_EQ(std::fclose(out), 0);

    std::rewind(target);
    std::string text;
    for (int c; (c = std::fgetc(target)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(target);
    EXPECT_EQ(text, "debt \xE2\x82\xAC"
                    "21,000\nturn 2\n");
}
} // namespace
