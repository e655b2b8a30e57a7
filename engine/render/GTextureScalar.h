// The texture scalar: a table that swaps a texture's file name for another file when the device loads it.
#pragma once

// The drawing device asks the scalar for every texture it loads (GEngine::GetTexture); when
// the table holds the texture's name, the device loads the replacement file from the same
// folder instead. The table is filled only by Initialise from the "textures" section of an
// ini file ("name = name,replacement" lines); start-up never calls it, so every texture is
// loaded from its own file. One instance through GetTextureScalar(); used under the
// renderer lock only, no lock of its own.

#include <string>
#include <vector>

struct GTextureScaleData
{
    std::string TextureName; // the name the game asks for
    std::string FileName;    // the file loaded in its place
};

class GTextureScalar
{
public:
    // Appends one record per key line of section "textures" of the file (first two comma fields).
    void Initialise(std::string file);
    // The first record whose texture name equals the name exactly, or null.
    GTextureScaleData* GetTextureScaleData(std::string name);

    std::vector<GTextureScaleData> Records;
};

GTextureScalar* GetTextureScalar();
