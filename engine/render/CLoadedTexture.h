// Named textures: one shared record per texture name, and the SmartTexture handle that sprites and fonts
// hold.
#pragma once

// Every sprite, font and widget that shows a texture by name holds a SmartTexture, which
// points at the one CLoadedTexture record of that name in CLoadedTexture::All. The record
// asks the drawing device for the texture once, when it is made, and keeps that reference
// for the rest of the run, so binding a texture later is a pointer dereference. After the
// device rebuilt its textures, RebuildAll points every record at the new texture of its
// name; the device's ReleaseTexture calls RemoveByName so that the next request for the
// name makes a fresh record (handles made before keep the old one; the vertex batches draw
// what they queued for it and forget it).
//
// Records are never destroyed during the run, as handles anywhere may share them (anonymous
// records, made by SmartTexture::SetTexture with a texture object, too); they are freed at
// exit. The device's Release first drops every record's texture (ReleaseAll), while the
// context they live on is still there, and takes the records out of All: a handle made
// before binds nothing, the next request for a name loads it afresh. Used only by the
// holder of the renderer lock; All has no lock of its own.

#include "GEngine.h"

#include <string>
#include <vector>

class CLoadedTexture
{
public:
    CLoadedTexture();
    virtual ~CLoadedTexture();
    CLoadedTexture(const CLoadedTexture&) = delete;
    CLoadedTexture& operator=(const CLoadedTexture&) = delete;

    // The first record of that exact name, made (and its texture loaded) when there is none.
    static CLoadedTexture* GetTexture(char const* name);
    // Takes the first record of that name out of All without destroying it.
    static void RemoveByName(std::string const& name);
    // Points every record at the texture the device now holds for its name.
    static void RebuildAll();
    // Drops the texture reference of every record, also of those taken out of All, and takes
    // them all out of All; the records themselves stay for the handles that share them.
    static void ReleaseAll();

    // Stores the name and asks the device for its texture (none for an empty name).
    void SetTexture(char const* name);
    // Binds the texture (or none) to texture unit 0, or to the given unit.
    void Set();
    void Set(int unit);

    std::string Name;                      // empty for an anonymous record
    GEngine::ITexture* PTexture = nullptr; // one reference held; null when no folder holds the file

    static std::vector<CLoadedTexture*> All; // every record, in the order made
};

class SmartTexture
{
public:
    SmartTexture() = default;

    // Points the handle at the shared record of that name.
    void SetTexture(std::string const& name);
    // Points the handle at a new anonymous record holding the texture: the record takes over
    // the caller's reference (none is added), and the device's Release drops it.
    void SetTexture(GEngine::ITexture* texture);
    // Binds the record's texture (none when it has none); nothing for an empty handle.
    void Set();
    void Set(int unit);

    GEngine::ITexture* GetTexture() const { return PRecord ? PRecord->PTexture : nullptr; }
    std::string GetTextureName() const { return PRecord ? PRecord->Name : std::string(); }

    CLoadedTexture* PRecord = nullptr; // shared, not owned; null for an empty handle
};
