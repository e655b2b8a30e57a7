// The review of a build's sounds: a listening reel in one file and a table of measurements.
#pragma once

#include <string>
#include <vector>

// Writes the reel (each effect in turn with a second of silence between, then 20 s of each
// tune around its loop seam, a one-shot tune whole) and the table of each file's channels,
// length, loudness, true peak and size. Files under a "music" folder are tunes. Throws
// SG_Error for a file that cannot be read.
void SG_WriteReview(std::string const& reelPath, std::string const& tablePath,
                    std::vector<std::string> const& files);
