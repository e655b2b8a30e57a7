// Ogg Vorbis files: encoding a finished sound, decoding a file back (the game's decoder).
#pragma once

#include "SG_Buffer.h"

#include <string>

// Writes the sound as Ogg Vorbis at the given VBR quality (0..1). The stream's serial number
// comes from the file's name, so a build writes the same bytes every time. False on failure.
bool SG_WriteOgg(std::string const& path, SG_Buffer const& sound, float quality);

// Reads a whole Ogg Vorbis file; `rate` gets its sample rate. False when it cannot be read.
bool SG_ReadOgg(std::string const& path, SG_Buffer& sound, long& rate);
