// The quotations of the turn report.
#include "GUI_Quotes.h"

#include "CSV.h"
#include "GRandom.h"

#include <memory>
#include <utility>

// Loads quotations from a file, shuffles them and hands them out one by one. GetNext loads when
// the list is empty and, at the end, starts again in the same order. Clear deletes the quotations,
// so pointers from GetNext must not outlive it.
GUI_Quotes::~GUI_Quotes()
{
    Clear();
}

void GUI_Quotes::Clear()
{
    for (GUI_Quote* quote : Quotes)
        delete quote;
    Quotes.clear();
    Cursor = 0;
}

void GUI_Quotes::Load()
{
    Clear();
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kFile)); // a missing file is logged
    for (const std::string& line : sheet->Lines)
    {
        CSV cells;
        cells.Initialise(line.c_str(), ',');
        cells.SkipNextToken();
        GUI_Quote* quote = new GUI_Quote;
        quote->Text = cells.GetNextString();
        quote->Attribution = cells.GetNextString();
        Quotes.push_back(quote);
    }
    // Swaps each entry with a random one up to and including itself, so entry 1 trades with 0 or
    // stays.
    for (size_t i = 1; i < Quotes.size(); ++i)
        std::swap(Quotes[i], Quotes[static_cast<size_t>(GRandom::UIRandomChoice(static_cast<int>(i + 1)))]);
    Cursor = 0;
}

const GUI_Quote* GUI_Quotes::GetNext()
{
    if (Quotes.empty()) Load();
    if (Quotes.empty()) return nullptr;
    if (Cursor >= Quotes.size()) Cursor = 0;
    return Quotes[Cursor++];
}

GUI_Quotes* GUI_GetQuotes()
{
    static GUI_Quotes instance;
    return &instance;
}
