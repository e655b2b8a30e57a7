// A minister's face on screen: the tinted layers of a portrait description composed once into a texture of
// its own, then shown as one quad.
#include "GUI_MinisterPortrait.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ShaderManager.h"

#include <algorithm>
#include <cstdio>

std::vector<GUI_MinisterPortrait*> GUI_MinisterPortrait::All;
std::map<std::string, std::string> GUI_MinisterPortrait::Composites;
int GUI_MinisterPortrait::Compositions = 0;

namespace
{
constexpr float kHalf = GUI_MinisterPortrait::kSize / 2.0f;
constexpr float kCoverageX = GUI_MinisterPortrait::kSize + kHalf; // centre of the compositor's right half

// Makes the named texture's target current; false when there is no such texture.
bool UseTarget(GEngine* engine, const char* name)
{
    if (!engine->HasTexture(name)) return false;
    GEngine::ITexture* texture = engine->GetTexture(name);
    if (!texture) return false;
    GEngine::IRenderTarget* target = texture->GetRenderTarget();
    engine->SetCurrentRenderTarget(0, target);
    if (target) target->Release();
    texture->Release();
    return target != nullptr;
}
} // namespace

GUI_MinisterPortrait::GUI_MinisterPortrait()
{
    All.push_back(this);
}

GUI_MinisterPortrait::~GUI_MinisterPortrait()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    for (CTexturedSprite*& layer : Layers)
    {
        delete layer;
        layer = nullptr;
    }
    delete PComposite; // the registered composite stays
}

std::string GUI_MinisterPortrait::DescriptionOf(const SIM_MinisterPortrait& portrait)
{
    std::string text;
    char colour[64];
    for (int slot = 0; slot < SIM_MinisterPortrait::NUM_SLOTS; ++slot)
    {
        const LibColor& c = portrait.Colors[slot];
        std::snprintf(colour, sizeof(colour), ",%d,%d,%d,%d,", c.r, c.g, c.b, c.a);
        text += portrait.Layers[slot];
        text += colour;
    }
    text += portrait.BMirror ? "1" : "0";
    return text;
}

void GUI_MinisterPortrait::SetMinister(SIM_MinisterPortrait* portrait)
{
    G_ASSERT(portrait != nullptr, "pp");
    if (!portrait) return;
    PPortrait = portrait;
    delete PComposite;
    PComposite = new CTexturedSprite;

    GEngine* engine = GEngine::GetEngine();
    const std::string& name = portrait->CachedFilename;
    if (portrait->BCached)
    {
        // The name may have been composed from another face, in an earlier game.
        auto known = Composites.find(name);
        if (known != Composites.end() && known->second == DescriptionOf(*portrait) &&
            engine->HasTexture(name))
        {
            PComposite->SetTexture(name);
            return;
        }
        portrait->BCached = false;
    }
    // Without a drawing device (the headless runner) nothing is composed and nothing is shown.
    if (!engine->BShaderSupport) return;
    for (int slot = 0; slot < SIM_MinisterPortrait::NUM_SLOTS; ++slot)
    {
        delete Layers[slot];
        Layers[slot] = nullptr;
        BLayer[slot] = !portrait->Layers[slot].empty();
        if (!BLayer[slot]) continue;
        CTexturedSprite* layer = new CTexturedSprite;
        layer->SetTexture(portrait->Layers[slot]);
        layer->SetVertexColor(portrait->Colors[slot]);
        layer->ResetMirrorLeftRight();
        if (portrait->BMirror) layer->MirrorLeftRight();
        layer->Width = layer->Height = static_cast<float>(kSize);
        Layers[slot] = layer;
    }
    CacheSprite();
}

void GUI_MinisterPortrait::CreateNewSprite(bool coverage)
{
    const float x = coverage ? kCoverageX : kHalf;
    for (int slot = 0; slot < SIM_MinisterPortrait::NUM_SLOTS; ++slot)
    {
        if (!BLayer[slot] || !Layers[slot]) continue;
        Layers[slot]->PlaceLocal(x, kHalf);
        Layers[slot]->Draw();
    }
}

void GUI_MinisterPortrait::CacheSprite()
{
    if (!PPortrait) return;
    GEngine* engine = GEngine::GetEngine();
    engine->BeginRender();
    GEngine::IRenderTarget* old = engine->GetCurrentRenderTarget(0);
    G_ASSERT(old != nullptr, "pold");
    const std::string& name = PPortrait->CachedFilename;
    bool done = false;
    if (old)
    {
        // A stale composite of this name (another face, or one the device lost) goes first.
        if (engine->HasTexture(name)) engine->ReleaseTexture(name);
        Composites.erase(name);
        engine->CreateRenderTarget(kSize, kSize, name, true);
        const bool compositor = UseTarget(engine, kCompositor);
        G_ASSERT(compositor, "ptex");
        if (compositor)
        {
            engine->ClearScreen(0);
            engine->SetNormalBlendMode();
            CreateNewSprite(false);
            // The right half adds the layers up instead of covering them: its alpha is the coverage.
            engine->SetRenderState(GEngine::RS_DESTBLEND, GEngine::BLEND_ONE);
            CreateNewSprite(true);
            engine->SetRenderState(GEngine::RS_DESTBLEND, GEngine::BLEND_INVSRCALPHA);
            done = CombineSprite();
        }
        engine->SetCurrentRenderTarget(0, old);
        old->Release();
        if (!done) engine->ReleaseTexture(name); // a later picture tries again
    }
    engine->SetNormalBlendMode();
    engine->EndRender();
    if (!done) return;
    ++Compositions;
    Composites[name] = DescriptionOf(*PPortrait);
    PComposite->ForceTexture(name);
    PPortrait->BCached = true;
}

bool GUI_MinisterPortrait::CombineSprite()
{
    GEngine* engine = GEngine::GetEngine();
    const bool target = UseTarget(engine, PPortrait->CachedFilename.c_str());
    G_ASSERT(target, "ptex");
    if (!target) return false;
    engine->ClearScreen(0);
    GShaderEffect* shader = GUI_GetShaderManager()->GetShader(kShader);
    G_ASSERT(shader != nullptr && shader->IsLoaded(), "pshader");
    if (!shader || !shader->IsLoaded()) return false;
    CTexturedSprite colourHalf;
    colourHalf.SetTexture(kCompositor);
    colourHalf.Width = colourHalf.Height = static_cast<float>(kSize);
    colourHalf.PlaceLocal(kHalf, kHalf);
    colourHalf.SetUV(0.0f, 0.0f, 0.5f, 1.0f);
    // The shader writes the finished colour and alpha: blended over the cleared target, a
    // half-covered bright layer could not be stored.
    engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
    shader->Begin();
    shader->SetVariable("uvoffset", 0.5f);
    shader->CommitChanges();
    colourHalf.Draw();
    shader->End();
    engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
    return true;
}

void GUI_MinisterPortrait::Draw()
{
    // Nothing to show until a composition has succeeded.
    if (!BVisible || !PComposite || !PPortrait || !PPortrait->BCached) return;
    PComposite->Width = static_cast<float>(Rect.right - Rect.left);
    PComposite->Height = static_cast<float>(Rect.bottom - Rect.top);
    PComposite->PlaceLocal((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
    PComposite->SetVertexColor(255, 255, 255, 255);
    PComposite->Draw();
}

void GUI_MinisterPortrait::RestoreAll()
{
    const std::vector<GUI_MinisterPortrait*> live = All; // composing adds no portrait, but be safe
    for (GUI_MinisterPortrait* portrait : live)
        if (portrait->PPortrait) portrait->SetMinister(portrait->PPortrait);
}

void GUI_MinisterPortrait::ReleaseUnnamed(const std::vector<std::string>& names)
{
    GEngine* engine = GEngine::GetEngine();
    for (auto it = Composites.begin(); it != Composites.end();)
    {
        if (std::find(names.begin(), names.end(), it->first) != names.end())
        {
            ++it;
            continue;
        }
        if (engine->HasTexture(it->first)) engine->ReleaseTexture(it->first);
        it = Composites.erase(it);
    }
}
