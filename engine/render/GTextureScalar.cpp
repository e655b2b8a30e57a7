// The texture scalar: a table that swaps a texture's file name for another file when the device loads it.
#include "GTextureScalar.h"

#include "CSV.h"
#include "IniLoader.h"

void GTextureScalar::Initialise(std::string file)
{
    if (file.empty()) return;
    IniLoader ini;
    ini.LoadSection("textures", file);
    std::string key;
    while (ini.GetNextKey(key))
    {
        CSV row;
        row.Initialise(key.c_str(), ',');
        GTextureScaleData record;
        record.TextureName = row.GetNextString();
        record.FileName = row.GetNextString();
        Records.push_back(record);
    }
}

GTextureScaleData* GTextureScalar::GetTextureScaleData(std::string name)
{
    for (GTextureScaleData& record : Records)
        if (record.TextureName == name) return &record;
    return nullptr;
}

GTextureScalar* GetTextureScalar()
{
    static GTextureScalar scalar;
    return &scalar;
}
