// The dilemma window.
#include "GUI_Dilemma.h"

#include "GUI_ButtonText.h"
#include "GUI_GameScreenHooks.h"
#include "LibTextEngine.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaChoice.h"
#include "app_game.h"

// Builds a dialog whose size comes from its texts. The constructor makes one panel per option,
// asks HeightFor for the total height, then stacks the panels below the description, each as tall
// as its own wrapped text. Create and Close work through PTheWindow, which the constructor sets
// and the destructor clears. A select button hands its panel's address to Select, which applies
// the choice before it closes the window.
GUI_Dilemma* GUI_Dilemma::PTheWindow = nullptr;

namespace
{
float WrappedHeight(const std::string& text, int width)
{
    // Wrapping depends on the current font, so the font the Draw methods use is set before
    // measuring.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    return GetTextEngine()->GetWrappedHeight(text.c_str(), static_cast<float>(width));
}
} // namespace

GUI_DilemmaOption::GUI_DilemmaOption(SIM_DilemmaOption* option) : POption(option)
{
    PSelect = new GUI_ButtonText("DILEMMA_OPTION_SELECT", &GUI_DilemmaOption::Select,
                                 reinterpret_cast<unsigned long>(this));
    PSelect->SetTooltip("DILEMMA_OPTION_SELECT_TOOLTIP", 60);
    PSelect->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PSelect);
    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
}

void GUI_DilemmaOption::Initialise()
{
    FrameRect = {Rect.left + 5, Rect.top, Rect.right - 1, Rect.bottom - 5};
    Frame.SetPosition(FrameRect, 32, true);
    PSelect->SetPosition(Rect.right - 150.0f, Rect.top + 10.0f, Rect.right - 20.0f, Rect.top + 40.0f);
}

void GUI_DilemmaOption::Draw()
{
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(POption->Name, Rect.left + 20.0f, Rect.top + 16.0f, game->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    text->AddWrappedString(POption->Description, Rect.left + 20.0f, Rect.top + 40.0f,
                           static_cast<float>(Rect.right - Rect.left - 40), game->ColourGrey, -1);
    Frame.Draw();
    // The panel may be deleted while its buttons draw. The serial is copied to a local first, so
    // the check reads no member of a dead object.
    const uint64_t self = Token.Serial();
    DrawButtons(); // flushes the queued text too
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}

void GUI_DilemmaOption::Select(unsigned long panel)
{
    // Read everything first: closing the window deletes this panel.
    SIM_DilemmaOption* option = reinterpret_cast<GUI_DilemmaOption*>(panel)->POption;
    // The choice is applied before the refreshes below, so the report and the strip show its
    // result.
    SIM_DilemmaChoice::Choose(option);
    GUI_Dilemma::Close();
    GUI_GameScreenHooks* screen = GUI_GetGameScreenHooks();
    screen->RefreshTurnReport();
    screen->RefreshTopStrip();
}

int GUI_Dilemma::HeightFor(SIM_Dilemma* dilemma)
{
    // With a description 44 high and two options of 22 and 44, this gives 146 + 82 + 104 = 332.
    float height = 56 + 16 + WrappedHeight(dilemma->Description, kTextWidth) + 30;
    for (SIM_DilemmaOption* option : dilemma->Options)
        height += 60 + WrappedHeight(option->Description, kOptionTextWidth);
    return static_cast<int>(height);
}

GUI_Dilemma::GUI_Dilemma(SIM_Dilemma* dilemma) : GUI_Dialog(true), PDilemma(dilemma)
{
    PTheWindow = this;
    const float descriptionHeight = WrappedHeight(dilemma->Description, kTextWidth);
    for (SIM_DilemmaOption* option : dilemma->Options)
    {
        GUI_DilemmaOption* panel = new GUI_DilemmaOption(option);
        AddChild(panel);
        Options.push_back(panel);
    }
    // The size must be known before centring, and the client area updated after both, because the
    // panels are placed from it.
    SetSize(static_cast<float>(kWidth), static_cast<float>(HeightFor(dilemma)));
    PlaceCentral();
    UpdateClientArea();
    SetTitle(dilemma->GUIName);

    float y = ClientArea.top + descriptionHeight + 20;
    for (size_t i = 0; i < Options.size(); ++i)
    {
        // Relies on Options and dilemma->Options having the same order. The 60 must match the one
        // in HeightFor, or the panels no longer fit the window.
        const float bottom = y + WrappedHeight(dilemma->Options[i]->Description, kOptionTextWidth) + 60;
        Options[i]->SetPosition(static_cast<float>(ClientArea.left), y, static_cast<float>(ClientArea.right),
                                bottom);
        Options[i]->Initialise();
        y = bottom;
    }
}

GUI_Dilemma::~GUI_Dilemma()
{
    // Another window may have registered itself since, and its pointer must survive this one's
    // end.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_Dilemma::Create(SIM_Dilemma* dilemma)
{
    delete PTheWindow;
    // The constructor stores the new window in PTheWindow itself. A null dilemma just closes the
    // open window.
    if (dilemma) new GUI_Dilemma(dilemma);
}

void GUI_Dilemma::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_Dilemma::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GetTextEngine()->AddWrappedString(PDilemma->Description, ClientArea.left + 10.0f, ClientArea.top + 10.0f,
                                      static_cast<float>(ClientArea.right - ClientArea.left),
                                      game->ColourGrey, -1);
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GetTextEngine()->ProcessTextQueue(-1);
}
