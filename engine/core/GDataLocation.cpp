// The calling thread's innermost data location, and its text for reports.
#include "GDataLocation.h"

namespace
{
thread_local GDataLocation* Innermost = nullptr;
} // namespace

GDataLocation::GDataLocation(const std::string& file, int row) : GDataLocation(GDataPlace{file, row}) {}

// POuter takes the previous Innermost before the body overwrites it, which links the open scopes
// into a chain.
GDataLocation::GDataLocation(const GDataPlace& place) : Place(place), POuter(Innermost)
{
    Innermost = this;
}

GDataLocation::~GDataLocation()
{
    // Closing out of order could leave Innermost pointing at a destroyed scope, which Describe
    // would then read.
    Innermost = POuter;
}

void GDataLocation::SetRow(int row)
{
    Place.Row = row;
}

const GDataPlace& GDataLocation::GetPlace() const
{
    return Place;
}

const GDataLocation* GDataLocation::Current()
{
    return Innermost;
}

std::string GDataLocation::Describe()
{
    // Outer scopes are not searched: an innermost one without a file hides any file named around
    // it.
    if (!Innermost || Innermost->Place.File.empty()) return "";
    const GDataPlace& place = Innermost->Place;
    if (place.Row <= 0) return " (" + place.File + ")";
    return " (" + place.File + ", row " + std::to_string(place.Row) + ")";
}
