// Fuzzes the table readers: one row cut into cells of every kind, and a whole table file of "#" rows.
#include "CSV.h"
#include "FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

namespace
{
// The separators the game's rows use: table cells, script instructions, saved-game lines.
constexpr char kSeparators[] = {',', ';', '='};

// Reads the row to its end, each cell as the kind the byte asks for. Callers loop
// `while (!row.Finished())`, so every read must move the row on.
void ReadRow(const char* line, char separator, bool keepQuotes, FuzzedDataProvider* kinds)
{
    CSV row;
    row.BKeepQuotes = keepQuotes;
    row.Initialise(line, separator);
    const size_t length = line ? std::strlen(line) : 0;
    size_t reads = 0;
    while (!row.Finished())
    {
        qvfuzz::Check(reads++ <= length, "a row is not finished after a read per character");
        switch (kinds ? kinds->ConsumeIntegralInRange(0, 4) : 0)
        {
        case 0:
            qvfuzz::Check(row.GetNextString().size() <= length, "a cell is longer than its row");
            break;
        case 1:
            row.GetNextInt();
            break;
        case 2:
            row.GetNextFloat();
            break;
        case 3:
            row.GetNextBool();
            break;
        default:
            row.SkipNextToken();
        }
    }
    // Past the end every read gives the empty cell.
    qvfuzz::Check(row.GetNextString().empty() && row.GetNextInt() == 0, "a read past the end gives a value");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The whole input is a table file; its "#" rows are read as the entity tables read them.
    const std::string file = qvfuzz::WriteInput("data/table.csv", data, size);
    CSpreadsheet table(file.c_str());
    for (const std::string& line : table.Lines)
    {
        qvfuzz::Check(!line.empty() && line[0] == '#', "a table keeps a row that is not a \"#\" row");
        ReadRow(line.c_str(), ',', false, nullptr);
    }

    // The same bytes as one row, with a separator, the quote rule and cell kinds from its end.
    FuzzedDataProvider input(data, size);
    const char separator = input.PickValueInArray(kSeparators);
    const bool keepQuotes = input.ConsumeBool();
    const std::string line = input.ConsumeBytesAsString(input.remaining_bytes() / 2 + 1);
    ReadRow(line.c_str(), separator, keepQuotes, &input);
    return 0;
}
