// Where the data being read comes from (a file and a row), named by error and warning reports.
//
// A reader or a loader opens a GDataLocation while it walks a data file and moves its row as
// it goes; GError and GWarning append the innermost one of the calling thread to their text,
// as " (data/simulation/policies.csv, row 12)". Rows are the file's own line numbers, from 1;
// row 0 stands for the file as a whole and names only the file. Scopes nest: closing one
// brings back the one around it, and outside every scope nothing is appended.
//
// Threads: each thread has its own innermost scope, so the worker's loading never names the
// main thread's file. A scope is closed on the thread that opened it, in reverse order.
#pragma once

#include <string>

// A file and a row in it, kept by what was read from there for reports made later.
struct GDataPlace
{
    std::string File; // as the loader named it ("data/simulation/policies.csv"); "" for none
    int Row = 0;      // the line in the file, from 1; 0 for the file as a whole
};

class GDataLocation
{
public:
    explicit GDataLocation(const std::string& file, int row = 0);
    explicit GDataLocation(const GDataPlace& place);
    ~GDataLocation();
    GDataLocation(const GDataLocation&) = delete;
    GDataLocation& operator=(const GDataLocation&) = delete;

    void SetRow(int row);
    const GDataPlace& GetPlace() const;

    // The calling thread's innermost scope; null outside every scope.
    static const GDataLocation* Current();
    // " (file, row N)", or " (file)" for row 0, for the innermost scope; "" outside every
    // scope or inside one without a file.
    static std::string Describe();

private:
    GDataPlace Place;
    GDataLocation* POuter; // the scope this one brings back when it closes
};
