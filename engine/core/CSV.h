// The cell reader of one line (CSV) and the table reader that keeps a file's "#" rows (CSpreadsheet).
//
// Every table of the game is a text file whose data rows begin with "#"; CSpreadsheet keeps those
// rows and CSV cuts one of them into cells, one read at a time. The same reader splits other
// one-line lists: script instructions (";", quotes kept), connection cells and colour lists (",")
// and parts of saved-game lines ("=").
//
// Row rules: a cell runs to the next separator outside double quotes; quotes open and close a
// stretch wherever they stand and are dropped unless BKeepQuotes is set; nothing is trimmed at
// the start of a cell, blanks, CR and LF are trimmed at its end; reading past the end gives the
// empty text, 0 or false, never an error.
//
// A spreadsheet remembers each kept line's line number, so a loader can name the file and row
// of a faulty cell (PlaceOf, GDataLocation); lines cut while reading are reported with theirs.
//
// Both are plain objects used by one thread at a time.
#pragma once

#include "GDataLocation.h"

#include <string>
#include <vector>

class CSV
{
public:
    CSV() = default;
    ~CSV();
    CSV(const CSV&) = delete;
    CSV& operator=(const CSV&) = delete;

    // Copies the line (null reads as the empty line) and starts reading at its first cell.
    void Initialise(const char* line, char separator);
    // True once the read position has reached the end of the line.
    bool Finished();
    // Where the next cell begins in the line, so a caller can tell which part of its text a
    // cell came from.
    int GetPosition() const;
    std::string GetNextString();
    int GetNextInt();
    float GetNextFloat();
    // True for a cell whose integer value is not 0: "1" is true, "0", "" and words are false.
    bool GetNextBool();
    void SkipNextToken();
    // Steps over the empty cells that come next (separators straight away) and tells how many:
    // a list of a million empty cells costs a comparison each instead of a cell's copy.
    int SkipEmptyCells();

private:
    // Reads the next cell into PCell, untrimmed.
    void ReadCell();

    int Position = 0;      // index of the next character to read
    char* PLine = nullptr; // owned copy of the line (malloc/free)
    char* PCell = nullptr; // owned cell buffer, as long as the line plus its zero byte
    int Length = 0;        // length of the line
    size_t Capacity = 0;   // bytes of each of the two buffers
    char Separator = ',';

public:
    bool BKeepQuotes = false; // keep the double quotes in the cells (the script reader)
};

class CSpreadsheet
{
public:
    // A new spreadsheet of the file, owned by the caller.
    static CSpreadsheet* Create(const char* file);
    // Reads the file (it may lie inside an archive); a missing file logs
    // "Failed to find spreadsheet: %s" and leaves the spreadsheet empty.
    explicit CSpreadsheet(const char* file);

    // Where the line at this index of Lines stands in the file, for reports about its cells.
    GDataPlace PlaceOf(size_t index) const;

    std::vector<std::string> Lines; // the "#" lines in file order, with their "#", without line ends
    std::vector<int> Rows;          // each kept line's line number in the file, from 1
    std::string FileName;           // the file as the caller named it
};
