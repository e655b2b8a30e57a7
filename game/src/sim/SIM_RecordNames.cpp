// The names by which saved games find the records of the data.
#include "SIM_RecordNames.h"

#include "CSV.h"
#include "GDataLocation.h"
#include "GDebugEngine.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace
{
constexpr int kTextSize = 2048;

// The records left out in this run, by kind, name and place: each is reported once, the first
// of them in a box (GErrorOnce).
std::mutex ReportedLock;
std::set<std::string> Reported;

void Report(const char* kind, const std::string& name, const char* why)
{
    char text[kTextSize];
    if (name.empty())
        std::snprintf(text, sizeof(text), "%s left out: %s", kind, why);
    else
        std::snprintf(text, sizeof(text), "%s [%s] left out: %s", kind, name.c_str(), why);
    {
        std::lock_guard<std::mutex> lock(ReportedLock);
        if (!Reported.insert(std::string(text) + GDataLocation::Describe()).second) return;
    }
    G_ERROR_ONCE(text);
}
} // namespace

bool SIM_RecordNames::Claim(const char* kind, const std::string& name)
{
    if (name.empty())
        Report(kind, name, "it has no name, by which a saved game would find it");
    else if (name.find(',') != std::string::npos)
        Report(kind, name, "its name holds a comma, which saved games put between names");
    else if (!Held.insert(name).second)
        Report(kind, name, "an earlier one has its name");
    else
        return true;
    return false;
}

void SIM_RecordNames::Clear()
{
    Held.clear();
}

void SIM_RecordNames::ForgetReports()
{
    std::lock_guard<std::mutex> lock(ReportedLock);
    Reported.clear();
}

std::string SIM_RowName(const std::string& row)
{
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    csv.SkipNextToken();
    return csv.GetNextString();
}
