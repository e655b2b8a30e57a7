// Runs a test with the working folder set to a data root, as the game reads its "data/" paths.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qvtest
{
class InFolder
{
public:
    explicit InFolder(const std::string& folder)
    {
        char* previous = getcwd(nullptr, 0);
        Previous = previous ? previous : ".";
        free(previous);
        Ok = chdir(folder.c_str()) == 0;
    }
    ~InFolder() { (void)!chdir(Previous.c_str()); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

    bool Ok;

private:
    std::string Previous;
};
} // namespace qvtest
