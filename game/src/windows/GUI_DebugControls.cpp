// The developer panels' menu: grudges, inactive situations, events still to happen.
#include "GUI_DebugControls.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_GrudgeList.h"
#include "GUI_TextureCache.h"
#include "LibTextEngine.h"

// A menu window stands against the right edge of the screen, and each of its three buttons opens
// one of the developer lists. A button carries its index as its argument, and Select turns that
// index into the list to create. Create closes an open menu before it builds the next; the
// constructor records the new instance and the destructor clears the pointer, so PTheWindow
// doesn't outlive its window.
GUI_DebugControls* GUI_DebugControls::PTheWindow = nullptr;

GUI_DebugControls::GUI_DebugControls()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    // Its right edge reaches 10 pixels past the screen's, so only its left part shows.
    const float left = engine->CurrentMode.Width - 150.0f, top = engine->CurrentMode.Height / 2.0f - 250.0f;
    SetPosition(left, top, left + 160.0f, top + 500.0f);
    const char* const labels[] = {"GRUDGES", "SITUATIONS", "EVENTS"};
    for (int k = 0; k < 3; ++k)
    {
        PButtons[k] = new GUI_ButtonText("", Select, static_cast<unsigned long>(k));
        // Buttons are 20 high and 20 apart, so they touch: button 2 runs from Rect.top + 60 to
        // Rect.top + 80.
        PButtons[k]->SetPosition(Rect.left + 20.0f, Rect.top + 20.0f + 20 * k, Rect.right - 20.0f,
                                 Rect.top + 40.0f + 20 * k);
        PButtons[k]->SetText(labels[k]);
        AddButton(PButtons[k]);
    }
    AddToGUI();
    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Rect, 15, true);
}

GUI_DebugControls::~GUI_DebugControls()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_DebugControls::Create()
{
    Close();
    new GUI_DebugControls;
}

void GUI_DebugControls::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_DebugControls::Select(unsigned long which)
{
    if (which == 0)
        GUI_GrudgeList::Create();
    else if (which == 1)
        GUI_DebugNeuronList::Create(GUI_DebugNeuronList::SITUATIONS);
    else if (which == 2)
        GUI_DebugNeuronList::Create(GUI_DebugNeuronList::EVENTS);
}

void GUI_DebugControls::Draw()
{
    if (!BVisible) return;
    Frame.Draw();
    DrawButtons();
}
