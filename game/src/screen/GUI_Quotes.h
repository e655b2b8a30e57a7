// The quotations of the turn report: read from "data/quotes.csv", shuffled once, handed out in turn.
#pragma once

/*
 * Rows are the file's "#" lines: the marker, the quotation, its attribution (further cells are
 * ignored; a comma inside double quotes stays in the cell). The order is shuffled from the
 * interface random table, never the simulation's, so showing a report never changes a game's
 * course; a run shows every quotation once before any repeats. A missing or empty file leaves
 * nothing to hand out, and the file is tried again at the next request. Main thread only.
 */

#include <string>
#include <vector>

struct GUI_Quote
{
    std::string Attribution;
    std::string Text;
};

class GUI_Quotes
{
public:
    static constexpr const char* kFile = "data/quotes.csv";

    virtual ~GUI_Quotes();

    // The next quotation, or null when the file holds none.
    const GUI_Quote* GetNext();
    void Load();
    // Forgets every quotation: the next request reads the file again.
    void Clear();

    std::vector<GUI_Quote*> Quotes; // owned
    size_t Cursor = 0;              // the next one handed out
};

GUI_Quotes* GUI_GetQuotes();
