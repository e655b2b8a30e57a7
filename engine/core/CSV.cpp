// Cutting table rows into cells, and reading the "#" rows of a table file.
#include "CSV.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Spreadsheet lines are read through a buffer of this size; a longer line is cut.
constexpr int kSpreadsheetLineSize = 4096;
} // namespace

CSV::~CSV()
{
    free(PLine);
    free(PCell);
}

void CSV::Initialise(const char* line, char separator)
{
    const char* text = line ? line : "";
    Length = static_cast<int>(strlen(text));
    // A reader used for many lines keeps its buffers while they are long enough.
    const size_t needed = static_cast<size_t>(Length) + 1;
    if (needed > Capacity)
    {
        free(PLine);
        free(PCell);
        PLine = static_cast<char*>(malloc(needed));
        PCell = static_cast<char*>(malloc(needed));
        Capacity = needed;
    }
    memcpy(PLine, text, needed);
    PCell[0] = '\0';
    Position = 0;
    Separator = separator;
}

bool CSV::Finished()
{
    return Position >= Length;
}

int CSV::GetPosition() const
{
    return Position;
}

void CSV::ReadCell()
{
    if (!PCell) return;
    PCell[0] = '\0';
    if (Position > Length) return;

    int out = 0;
    bool quoted = false;
    while (Position < Length)
    {
        const char c = PLine[Position];
        if (c == '"')
            quoted = !quoted;
        else if (c == Separator && !quoted)
            break;
        if (c != '"' || BKeepQuotes) PCell[out++] = c;
        ++Position;
    }
    // Step over the separator or the end of the line. A quote left open runs to the end of
    // the line and stops there.
    if (!quoted) ++Position;
    PCell[out] = '\0';
}

std::string CSV::GetNextString()
{
    ReadCell();
    return PCell ? TrimEnd(PCell) : std::string();
}

int CSV::GetNextInt()
{
    return atoi(GetNextString().c_str());
}

float CSV::GetNextFloat()
{
    return static_cast<float>(atof(GetNextString().c_str()));
}

bool CSV::GetNextBool()
{
    return GetNextInt() != 0;
}

void CSV::SkipNextToken()
{
    ReadCell();
}

int CSV::SkipEmptyCells()
{
    const int start = Position;
    while (Position < Length && PLine[Position] == Separator)
        ++Position;
    return Position - start;
}

CSpreadsheet* CSpreadsheet::Create(const char* file)
{
    return new CSpreadsheet(file);
}

CSpreadsheet::CSpreadsheet(const char* file)
{
    if (!file || strlen(file) < 2) return;
    FileName = file;
    GBufferedFile data;
    if (!data.Load(file))
    {
        char message[2048];
        snprintf(message, sizeof message, "Failed to find spreadsheet: %s", file);
        GetDebug()->DebugOut(message);
        return;
    }
    char line[kSpreadsheetLineSize];
    GDataLocation where(FileName);
    for (int row = 1; !data.BEOF; ++row)
    {
        where.SetRow(row);
        line[0] = '\0';
        data.FGets(line, sizeof line);
        if (line[0] != '#') continue;
        Lines.emplace_back(line);
        Rows.push_back(row);
    }
}

GDataPlace CSpreadsheet::PlaceOf(size_t index) const
{
    return {FileName, index < Rows.size() ? Rows[index] : 0};
}
