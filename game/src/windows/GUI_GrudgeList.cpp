// The developer list of every grudge: its name, target, value and decay.
#include "GUI_GrudgeList.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_IconButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextureCache.h"
#include "LibTextEngine.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Simulation.h"
#include "app_game.h"

#include <cstdio>

GUI_GrudgeList* GUI_GrudgeList::PTheWindow = nullptr;

namespace
{
std::string Number(float v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(v));
    return text;
}
} // namespace

GUI_Grudge::GUI_Grudge(SIM_Grudge* grudge)
    : Name(grudge->GUIName), Decay(Number(grudge->Decay)), Value(Number(grudge->Value))
{
    const SIM_Neuron* target = SIM_GetSimulation()->GetNeuronByName(grudge->Target);
    Target = target ? target->GUIName : grudge->Target;
}

void GUI_Grudge::Draw()
{
    RECT inset{Rect.left + 2, Rect.top + 2, Rect.right - 2, Rect.bottom - 2};
    GEngine::GetEngine()->FillRect(&inset, 0x40000000); // black at alpha 64
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    const float x = static_cast<float>(Rect.left), y = static_cast<float>(Rect.top);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_NAME"), x + 10, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(Name, x + 150, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_VALUE"), x + 550, y, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Value, x + 700, y, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_TARGET"), x + 10, y + 20, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Target, x + 150, y + 20, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(GTranslation::GetString("DEVPANEL_DECAY"), x + 550, y + 20, black, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Decay, x + 700, y + 20, black, 0, LibTextEngine::LEFT);
}

GUI_GrudgeList::GUI_GrudgeList()
{
    PTheWindow = this;
    SetSize(900, 600);
    PlaceCentral();
    PClose = new GUI_CloseButton;
    PClose->SetPosition(Rect.right - 41.0f, Rect.top + 13.0f, Rect.right - 13.0f, Rect.top + 41.0f);
    AddButton(PClose);
    AddToGUI();
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Rect, 15, true);
    Populate();
}

GUI_GrudgeList::~GUI_GrudgeList()
{
    for (GUI_Grudge* row : Rows)
        delete row;
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_GrudgeList::Create()
{
    Close(0);
    new GUI_GrudgeList;
}

void GUI_GrudgeList::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_GrudgeList::Populate()
{
    for (SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
        Rows.push_back(new GUI_Grudge(grudge));
    ArrangeIcons();
}

void GUI_GrudgeList::ArrangeIcons()
{
    Visible.clear();
    int shown = 0;
    int y = Rect.top + 20;
    for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos); i < Rows.size() && y <= Rect.bottom;
         ++i, y += kRowHeight)
    {
        Rows[i]->SetPosition(Rect.left + 10.0f, static_cast<float>(y), Rect.right - 50.0f,
                             static_cast<float>(y + kRowHeight));
        Visible.push_back(Rows[i]);
        if (y <= Rect.bottom - kRowHeight) ++shown;
    }
    const int total = static_cast<int>(Rows.size());
    PScrollBar->Setup(static_cast<float>(total), static_cast<float>(shown));
    PScrollBar->SetMaxScrollPos(total - shown);
    PScrollBar->SetPosition(Rect.right - 35.0f, Rect.top + 50.0f, Rect.right - 15.0f, Rect.bottom - 20.0f);
}

void GUI_GrudgeList::Draw()
{
    if (!BVisible) return;
    if (PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        ArrangeIcons();
    }
    Frame.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The last placed row may reach past the bottom; it is cut at the frame.
    for (GUI_Grudge* row : Visible)
        if (row->Rect.bottom <= Rect.bottom - 5) row->Draw();
    GetTextEngine()->ProcessTextQueue(-1);
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
}

void GUI_GrudgeList::MouseWheelUp()
{
    if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_GrudgeList::MouseWheelDown()
{
    if (MouseInside()) PScrollBar->ScrollDown();
}
