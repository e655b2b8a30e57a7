// Cutting rows into cells, typed cell reads, and the "#" rows a spreadsheet keeps.
#include "CSV.h"
#include "QVLogCapture.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CSV, CutsRowsIntoCells)
{
    struct Case
    {
        const char* line;
        char separator;
        bool keepQuotes;
        std::vector<std::string> cells; // GetNextString until Finished
    };
    const std::vector<Case> cases = {
        {"#,Tax,,5", ',', false, {"#", "Tax", "", "5"}},
        {"a,b,", ',', false, {"a", "b"}},
        {"a,\"b,c\",d", ',', false, {"a", "b,c", "d"}},
        {"a,\"b,c\",d", ',', true, {"a", "\"b,c\"", "d"}},
        {"say(\"x;y\");next()", ';', true, {"say(\"x;y\")", "next()"}},
        {"a,\"open,to the end", ',', false, {"a", "open,to the end"}},
        {"x\"\"y,z", ',', false, {"xy", "z"}},
        {"in\"si\"de,z", ',', false, {"inside", "z"}},
        {"  lead,trail  \r\n", ',', false, {"  lead", "trail"}},
        {"tab\t,end", ',', false, {"tab\t", "end"}},
        {"k=v=w", '=', false, {"k", "v", "w"}},
        {"", ',', false, {}},
    };
    // Reads the case's line with the reader and checks every cell and the reads past the end.
    auto check = [](CSV& csv, const Case& c)
    {
        SCOPED_TRACE(c.line);
        csv.BKeepQuotes = c.keepQuotes;
        csv.Initialise(c.line, c.separator);
        std::vector<std::string> cells;
        while (!csv.Finished())
            cells.push_back(csv.GetNextString());
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(csv.GetNextString(), ""); // past the end
        EXPECT_EQ(csv.GetNextInt(), 0);
    };
    for (const Case& c : cases)
    {
        CSV csv;
        check(csv, c);
    }

    // One reader for every line in turn, longer and shorter than the one before: what a line
    // left in the reader's buffers never shows through.
    CSV reused;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            check(reused, c);
}

// A reader that steps over runs of empty cells first reads the same cells as one that reads each:
// the lists of a save skip their empty items so.
TEST(CSV, SkippingEmptyCellsReadsTheSameCells)
{
    const char* const lines[] = {",,,", "a,,b", ",a", "a,", "a,,", "\"\",,x", " ,x", "", ",\"b,,c\",,"};
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        CSV each, skipping;
        each.Initialise(line, ',');
        skipping.Initialise(line, ',');
        std::vector<std::string> cells, skipped;
        int empty = 0, skippedEmpty = 0;
        while (!each.Finished())
        {
            cells.push_back(each.GetNextString());
            if (cells.back().empty())
            {
                cells.pop_back();
                ++empty;
            }
        }
        while (!skipping.Finished())
        {
            skippedEmpty += skipping.SkipEmptyCells();
            if (skipping.Finished()) break;
            skipped.push_back(skipping.GetNextString());
            if (skipped.back().empty())
            {
                skipped.pop_back();
                ++skippedEmpty;
            }
        }
        EXPECT_EQ(skipped, cells);
        EXPECT_EQ(skippedEmpty, empty);
    }
}

TEST(CSV, TypedReads)
{
    CSV csv;
    csv.Initialise("  12  ,  12  ,2.5,yes,1,0,,-3", ',');
    EXPECT_EQ(csv.GetNextInt(), 12);
    EXPECT_EQ(csv.GetNextString(), "  12");
    EXPECT_FLOAT_EQ(csv.GetNextFloat(), 2.5f);
    EXPECT_FALSE(csv.GetNextBool());
    EXPECT_TRUE(csv.GetNextBool());
    EXPECT_FALSE(csv.GetNextBool());
    csv.SkipNextToken();
    EXPECT_EQ(csv.GetNextInt(), -3);
    EXPECT_TRUE(csv.Finished());
    EXPECT_FLOAT_EQ(csv.GetNextFloat(), 0.0f);
    EXPECT_FALSE(csv.GetNextBool());

    CSV unset; // reading before Initialise gives empty cells
    EXPECT_EQ(unset.GetNextString(), "");
    EXPECT_TRUE(unset.Finished());
}

class CSpreadsheetTest : public qvtest::LoggedTest
{
protected:
    std::vector<std::string> Rows(const std::string& bytes)
    {
        qvtest::WriteFile(Work / "table.csv", bytes);
        std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create((Work / "table.csv").c_str()));
        return sheet->Lines;
    }
};

TEST_F(CSpreadsheetTest, KeepsOnlyTheHashLines)
{
    const std::vector<std::string> rows = {"#Tax,5", "#Police, 12 "};
    EXPECT_EQ(Rows("Name,Cost\n\n#Tax,5\nnote\n#Police, 12 \n"), rows);
    EXPECT_EQ(Rows("Name,Cost\r\n\r\n#Tax,5\r\nnote\r\n#Police, 12 \r\n"), rows);
    EXPECT_EQ(Rows("#Tax,5\n #Police\n#Police, 12 "), rows);
    EXPECT_EQ(Rows(""), std::vector<std::string>{});
}

TEST_F(CSpreadsheetTest, LongLinesAreKeptUpToTheBufferAndCutBeyond)
{
    const std::string full = "#" + std::string(4094, 'a');
    EXPECT_EQ(Rows(full + "\n#b\n"), (std::vector<std::string>{full, "#b"}));

    // The tail of an overlong line must not turn into a row of its own.
    const std::string overlong = "#" + std::string(4094, 'a') + "#tail," + std::string(900, 'z');
    EXPECT_EQ(Rows(overlong + "\n#b\n"), (std::vector<std::string>{full, "#b"}));
}

TEST_F(CSpreadsheetTest, AMissingFileGivesAnEmptyTableAndALogLine)
{
    std::unique_ptr<CSpreadsheet> missing(CSpreadsheet::Create((Work / "none.csv").c_str()));
    EXPECT_TRUE(missing->Lines.empty());
    EXPECT_NE(DebugLog().find("Failed to find spreadsheet: " + (Work / "none.csv")), std::string::npos);

    for (const char* name : {"", "a"})
    {
        std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(name));
        EXPECT_TRUE(sheet->Lines.empty());
    }
    std::unique_ptr<CSpreadsheet> null(CSpreadsheet::Create(nullptr));
    EXPECT_TRUE(null->Lines.empty());
}
