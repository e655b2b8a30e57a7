// The small picture of a minister used on many screens: the portrait, or a placeholder for no minister, with
// a tooltip naming the minister and the post.
#include "GUI_Minister.h"

#include "GUI_MinisterPortrait.h"
#include "GUI_Tooltip.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"

GUI_Minister::GUI_Minister(SIM_Minister* minister)
{
    SetMinister(minister);
}

GUI_Minister::~GUI_Minister()
{
    delete PTooltip;
    delete PPortrait;
}

std::string GUI_Minister::TooltipText(SIM_Minister* minister)
{
    if (!minister) return "";
    if (!minister->PCurrentJob) return minister->FullName.substr(0, 127);
    return (minister->FullName + " (" + minister->PCurrentJob->CabinetTitle + ")").substr(0, 127);
}

void GUI_Minister::SetMinister(SIM_Minister* minister)
{
    PMinister = minister;
    delete PTooltip;
    PTooltip = nullptr;
    if (!minister)
    {
        Unknown.SetTexture(kUnknown);
        return; // the old portrait stays but is not drawn
    }
    PTooltip = new GUI_Tooltip(TooltipText(minister).c_str(), 0);
    PTooltip->PositionMode = 1; // follows the mouse
    delete PPortrait;
    PPortrait = new GUI_MinisterPortrait;
    PPortrait->SetMinister(&minister->Portrait);
}

void GUI_Minister::Initialise()
{
    Unknown.Width = static_cast<float>(Rect.right - Rect.left);
    Unknown.Height = static_cast<float>(Rect.bottom - Rect.top);
    Unknown.PlaceLocal((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
}

void GUI_Minister::Draw()
{
    if (!BVisible) return;
    if (PTooltip && MouseInside()) PTooltip->Ping(false);
    if (PMinister && PPortrait)
    {
        PPortrait->SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                               static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
        PPortrait->Draw();
    }
    else
    {
        Unknown.SetTexture(kUnknown);
        Unknown.Draw();
    }
    if (PTooltip) PTooltip->Draw();
}
