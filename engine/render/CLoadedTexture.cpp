// Named textures: one shared record per texture name, and the SmartTexture handle that sprites and fonts
// hold.
#include "CLoadedTexture.h"

#include "GVertexBuffer.h"

#include <algorithm>

std::vector<CLoadedTexture*> CLoadedTexture::All;

namespace
{
// Records live for the whole run; at exit (after every user of them) they are freed, also
// those RemoveByName took out of All. Defined after All, so it is destroyed before it.
struct RecordReaper
{
    std::vector<CLoadedTexture*> Removed;
    ~RecordReaper()
    {
        std::vector<CLoadedTexture*> records = CLoadedTexture::All;
        records.insert(records.end(), Removed.begin(), Removed.end());
        for (CLoadedTexture* record : records)
            delete record;
    }
} gReaper;
} // namespace

CLoadedTexture::CLoadedTexture()
{
    All.push_back(this);
}

CLoadedTexture::~CLoadedTexture()
{
    auto it = std::find(All.begin(), All.end(), this);
    if (it != All.end()) All.erase(it);
}

CLoadedTexture* CLoadedTexture::GetTexture(char const* name)
{
    std::string wanted = name ? name : "";
    for (CLoadedTexture* record : All)
        if (record->Name == wanted) return record;
    CLoadedTexture* record = new CLoadedTexture();
    record->SetTexture(wanted.c_str());
    return record;
}

void CLoadedTexture::RemoveByName(std::string const& name)
{
    auto it = std::find_if(All.begin(), All.end(), [&](CLoadedTexture* r) { return r->Name == name; });
    if (it != All.end())
    {
        GVertexBuffer::ForgetTexture(*it);
        gReaper.Removed.push_back(*it);
        All.erase(it);
    }
}

void CLoadedTexture::ReleaseAll()
{
    GVertexBuffer::ForgetAllTextures();
    gReaper.Removed.insert(gReaper.Removed.end(), All.begin(), All.end());
    All.clear();
    for (CLoadedTexture* record : gReaper.Removed)
    {
        if (record->PTexture) record->PTexture->Release();
        record->PTexture = nullptr;
    }
}

void CLoadedTexture::RebuildAll()
{
    for (CLoadedTexture* record : All)
    {
        // An anonymous record has no name to look up again; it keeps what it was given.
        if (!record->Name.empty()) record->SetTexture(record->Name.c_str());
    }
}

void CLoadedTexture::SetTexture(char const* name)
{
    Name = name ? name : "";
    // The device's reference is kept for the rest of the run, so the texture stays loaded.
    PTexture = Name.empty() ? nullptr : GEngine::GetEngine()->GetTexture(Name);
}

void CLoadedTexture::Set()
{
    Set(0);
}

void CLoadedTexture::Set(int unit)
{
    GEngine::GetEngine()->SetTexture(static_cast<unsigned int>(unit), PTexture);
}

void SmartTexture::SetTexture(std::string const& name)
{
    PRecord = CLoadedTexture::GetTexture(name.c_str());
}

void SmartTexture::SetTexture(GEngine::ITexture* texture)
{
    PRecord = new CLoadedTexture();
    PRecord->PTexture = texture;
}

void SmartTexture::Set()
{
    Set(0);
}

void SmartTexture::Set(int unit)
{
    if (PRecord) PRecord->Set(unit);
}
