// Every map icon of the game screen.
#include "GUI_IconManager.h"

#include "APP_Input.h"
#include "GUI_FeatureManager.h"
#include "GUI_IconBase.h"
#include "GUtils.h"

#include <algorithm>

void GUI_IconManager::AddIcon(GUI_IconBase* icon)
{
    All.push_back(icon);
    BCentresStale = true;
}

void GUI_IconManager::RemoveIcon(GUI_IconBase* icon)
{
    All.remove(icon);
    if (PMousedIcon == icon) PMousedIcon = nullptr;
    BCentresStale = true;
}

void GUI_IconManager::GatherCentres()
{
    CentreIcons.clear();
    CentreX.clear();
    CentreY.clear();
    int slot = 0;
    for (GUI_IconBase* icon : All)
    {
        const V2 c = icon->Centre();
        CentreIcons.push_back(icon);
        CentreX.push_back(c.x);
        CentreY.push_back(c.y);
        icon->CentreSlot = slot++;
    }
    BCentresStale = false;
}

void GUI_IconManager::IconMoved(GUI_IconBase* icon)
{
    if (BCentresStale) return;
    const int slot = icon->CentreSlot;
    if (slot < 0 || slot >= static_cast<int>(CentreIcons.size()) || CentreIcons[slot] != icon)
    {
        BCentresStale = true; // not listed yet: an icon placed in its own constructor
        return;
    }
    const V2 c = icon->Centre();
    CentreX[slot] = c.x;
    CentreY[slot] = c.y;
}

float GUI_IconManager::GetSeparation(float x, float y, const GUI_IconBase* except)
{
    if (BCentresStale) GatherCentres();
    float best = 998001.0f;
    const size_t n = CentreIcons.size();
    const float* cx = CentreX.data();
    const float* cy = CentreY.data();
    for (size_t i = 0; i < n; ++i)
    {
        const float dx = cx[i] - x, dy = cy[i] - y;
        const float s = dx * dx + dy * dy;
        if (s < best && CentreIcons[i] != except) best = s;
    }
    return best;
}

void GUI_IconManager::PreUpdateFadeMode()
{
    switch (FadeMode)
    {
    case FADE_OUT:
        FadeTimer.Update();
        FadeAlpha = FadeTimer.Total > FadeTime ? 0.0f : 1.0f - static_cast<float>(FadeTimer.Total) / FadeTime;
        break;
    case FADE_IN:
        FadeTimer.Update();
        FadeAlpha = std::clamp(static_cast<float>(FadeTimer.Total) / FadeTime, 0.0f, 1.0f);
        if (FadeAlpha >= 1.0f) FadeMode = FADE_STEADY;
        break;
    default:
        FadeAlpha = 1.0f;
        break;
    }
    BNoHighlight = true;
}

void GUI_IconManager::PostUpdateFadeMode()
{
    if (!BNoHighlight && FadeMode != FADE_OUT)
    {
        FadeMode = FADE_OUT;
        FadeTimer.StartTimer();
        if (FadeAlpha != 1.0f) FadeTimer.Total = (1.0f - FadeAlpha) * FadeTime;
    }
    else if (BNoHighlight && FadeMode == FADE_OUT)
    {
        FadeMode = FADE_IN;
        FadeTimer.StartTimer();
        if (FadeAlpha != 0.0f) FadeTimer.Total = FadeAlpha * FadeTime;
    }
}

void GUI_IconManager::Draw()
{
    PreUpdateFadeMode();
    for (GUI_IconBase* icon : All)
        icon->UnHighlight();
    for (GUI_IconBase* icon : All)
        icon->Update();
    for (GUI_IconBase* icon : All)
    {
        icon->Draw();
        if (icon->MouseInside()) PMousedIcon = icon;
    }
    Bases.Draw(true);
    Pictures.Sort(); // one draw call per picture texture
    Pictures.Draw(true);
    Rings.Draw(true);
    PostUpdateFadeMode();
}

bool GUI_IconManager::CheckClick()
{
    APP_Input* input = GetInput();
    GUI_FeatureManager* features = GUI_GetFeatureManager();
    for (GUI_IconBase* icon : All)
        if (icon->PointInside(input->MouseX, input->MouseY) && features->IsButtonAllowed(icon->Name))
        {
            icon->Click(); // last: the click may delete it
            return true;
        }
    return false;
}

void GUI_IconManager::Release()
{
    while (!All.empty())
        delete All.front();
}

GUI_IconBase* GUI_IconManager::GetIcon(SIM_Neuron* neuron)
{
    for (GUI_IconBase* icon : All)
        if (icon->PNeuron == neuron) return icon;
    return nullptr;
}

GUI_IconManager* GUI_GetIconManager()
{
    static GUI_IconManager instance;
    return &instance;
}
