// A scrolling list of the effects going into one neuron (what influences it) or coming out of it (what it
// affects), one effect strip per row under a centred title.
#include "GUI_EffectsList.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TutorialHighlighter.h"
#include "LibTextEngine.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "app_game.h"

// Turns one neuron's input or output effects into rows, with only the rows in view as children.
// Populate filters the effects through EffectVisible and builds a strip for each that passes;
// RefreshList then places strips from the scroll bar's position downwards. Draw calls RefreshList
// again when the bar reports a change. Strip positions come from Rect, so the rectangle has to be
// set before Initialise.
GUI_EffectsList::GUI_EffectsList(SIM_Neuron* neuron) : PNeuron(neuron) {}

GUI_EffectsList::~GUI_EffectsList()
{
    DeleteStrips(); // the scroll bar goes with the children
}

void GUI_EffectsList::DeleteStrips()
{
    // ShownStrips and PMousedStrip point at strips owned by Strips, so all three are emptied
    // together. A stale PMousedStrip could match the address of a new strip and swallow its
    // mouseover sound.
    for (GUI_EffectStrip* strip : Strips)
        delete strip; // a shown strip leaves the children as it goes
    Strips.clear();
    ShownStrips.clear();
    PMousedStrip = nullptr;
}

void GUI_EffectsList::Initialise(std::string const& title, EFFECT_TYPE type)
{
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    // Populate picks the vector by Type, and RefreshList sizes the bar, so both must be in place
    // before the fill.
    Type = type;
    Populate();
    PScrollBar->SetPosition(Rect.right - 20.0f, Rect.top + 5.0f, Rect.right - 5.0f, Rect.bottom - 5.0f);
    Title = title;
}

void GUI_EffectsList::SetNeuron(SIM_Neuron* neuron)
{
    PNeuron = neuron;
    Populate();
}

bool GUI_EffectsList::EffectVisible(SIM_NeuralEffect* effect)
{
    // An effect with no neuron at its far end is dropped even when BShowHidden is set.
    const SIM_Neuron* other = Type == INPUTS ? effect->PHost : effect->PTarget;
    if (!other) return false;
    if (other->BHidden && !BShowHidden) return false;
    if (!BShowHidden && effect->GetEffect() == 0)
    {
        // The prediction recalculates the effect from today's values; the turn's own result stays.
        const float kept = effect->CurrentEffect;
        const float final = effect->PredictFinalEffect();
        effect->CurrentEffect = kept;
        if (final == 0) return false;
    }
    // BShowHidden has no say here: an output into an inactive neuron stays out regardless, while
    // an input from an inactive host is kept.
    return Type != OUTPUTS || other->BActive;
}

void GUI_EffectsList::Populate()
{
    if (!PNeuron) return;
    DeleteStrips();
    // The new list may be shorter than the old scroll position, which would leave no row to place.
    if (PScrollBar) PScrollBar->ScrollPos = 0;
    const std::vector<SIM_NeuralEffect*>* effects = nullptr;
    if (Type == OUTPUTS)
        effects = &PNeuron->Outputs;
    else if (Type == INPUTS)
        effects = &PNeuron->Inputs;
    else
    {
        GError("Invalid effects list type", __FILE__, __LINE__);
        return;
    }
    for (SIM_NeuralEffect* effect : *effects)
        if (EffectVisible(effect)) Strips.push_back(new GUI_EffectStrip(effect, Type == INPUTS, BInvert));
    RefreshList();
}

void GUI_EffectsList::RefreshList()
{
    // This only detaches the strips; Strips still owns them and they can be placed again.
    for (GUI_EffectStrip* strip : ShownStrips)
        RemoveChild(strip);
    ShownStrips.clear();
    const int L = Rect.left, R = Rect.right, B = Rect.bottom;
    int y = Rect.top + kTitleSpace, visible = 0;
    const size_t first = PScrollBar ? static_cast<size_t>(PScrollBar->ScrollPos) : 0;
    // With Rect from 100 to 300, rows start at 130, 162 and so on to 290: six are placed, five
    // count as visible, and ten strips give a maximum scroll position of 5.
    for (size_t i = first; i < Strips.size() && y < B; ++i, y += kRowHeight)
    {
        GUI_EffectStrip* strip = Strips[i];
        strip->SetPosition(L + 10.0f, static_cast<float>(y), R - 25.0f, static_cast<float>(y + kRowHeight));
        strip->Initialise();
        AddChild(strip);
        ShownStrips.push_back(strip);
        if (y < B - kRowHeight) ++visible; // the whole strip fits; a last one reaching below is clipped
    }
    if (!PScrollBar) return;
    const int total = static_cast<int>(Strips.size());
    PScrollBar->Setup(static_cast<float>(total), static_cast<float>(visible));
    PScrollBar->SetMaxScrollPos(total - visible);
    PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
}

void GUI_EffectsList::UpdateMouseover()
{
    for (GUI_EffectStrip* strip : ShownStrips)
    {
        // At most one sound is played per call, and only for a strip other than the last one
        // sounded.
        if (strip == PMousedStrip || !strip->MouseInside()) continue;
        // Leaving a strip forgets nothing: coming back onto the same one is silent.
        PMousedStrip = strip;
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseoverVolume);
        return;
    }
}

void GUI_EffectsList::Draw()
{
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    if (GUI_TutorialHighlighter::BDrawingHighlights) engine->FillRect(&Rect, 0xFFFFFFFF);
    // Done before UpdateMouseover, so the mouse is tested against the strips' new places.
    if (PScrollBar && PScrollBar->BChanged)
    {
        RefreshList();
        PScrollBar->BChanged = false;
    }
    UpdateMouseover();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Rect.left), Rect.top - 8.0f, game->ColourDarkGrey,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    // The title starts 8 above Rect, so it must be flushed before the viewport is clipped to Rect.
    text->ProcessTextQueue(-1);
    engine->ClipViewport(Rect);
    DrawChildren();
    engine->RestoreViewport();
}

void GUI_EffectsList::MouseWheelUp()
{
    // The mouse must be over this list, so two lists in one window do not scroll together.
    if (PScrollBar && MouseInside()) PScrollBar->ScrollUp();
}

void GUI_EffectsList::MouseWheelDown()
{
    if (PScrollBar && MouseInside()) PScrollBar->ScrollDown();
}
