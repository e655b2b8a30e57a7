// The options dialog of the options screen: the display-mode picker, the three volume
// sliders, the eight on/off options, the tutorial reset and the close icon.
#include "GUI_OptionsDialog.h"

#include "GEngine.h"
#include "GFile.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_CheckButton.h"
#include "GUI_IconButton.h"
#include "GUI_OptionsSlider.h"
#include "GUI_VolumeSliders.h"
#include "GUI_ResolutionPicker.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "app_game.h"
#include "app_options.h"

namespace
{
constexpr int kTooltipDelay = 60; // still frames
constexpr float kBoxWidth = 300, kBoxHeight = 40;
// These are offsets from the dialog's left and top edges. Boxes 0 to 3 go in the left column and 4
// to 7 in the right, so box 5 sits at left + 650 and top + 320 + 40 * 1 = top + 360.
constexpr float kLeftColumn = 320, kRightColumn = 650, kFirstBoxRow = 320;
constexpr int kBoxesPerColumn = 4;
} // namespace

GUI_OptionsDialog* GUI_OptionsDialog::PTheWindow = nullptr;

void GUI_OptionsDialog::Create()
{
    // The old dialog goes first, so its destructor saves the options before the new one reads
    // them; with no dialog open the delete does nothing. The result of new is not kept here
    // because the constructor stores it in PTheWindow.
    delete PTheWindow;
    new GUI_OptionsDialog();
}

void GUI_OptionsDialog::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_OptionsDialog::GUI_OptionsDialog()
{
    // Set first because UpdateCheckBoxes, called further down, finds the dialog through this
    // pointer and would do nothing if it were still null.
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    PlaceCentral();
    AddToGUI();
    Title = GTranslation::GetString("OPTIONS_TITLE");
    // Read only after sizing and centring, which settle Rect; the controls below are all placed
    // from these edges.
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);

    PPicker = new GUI_ResolutionPicker();
    PPicker->SetPosition(left + 30, top + 30, left + 300, bottom - 30);
    // The picker must have its rectangle by now, since Initialise lays out its list and buttons
    // from Rect.
    PPicker->Initialise();
    AddChild(PPicker);

    GUI_AddVolumeSliders(this, left + 320, top + 80, right - 20);

    for (int i = 0; i < kBoxCount; ++i)
    {
        BoxOptions[i] = kBoxOptions[i];
        // The index travels with the button as its callback argument, so ToggleCheckBox gets back
        // the same i that selects the entry in BoxOptions.
        PBoxes[i] = new GUI_CheckButton(kBoxOptions[i], &GUI_OptionsDialog::ToggleCheckBox, i);
        PBoxes[i]->SetTooltip((BoxOptions[i] + "_TT").c_str(), kTooltipDelay);
        PBoxes[i]->ClickSound = SOUND_HEAVYCLICK;
        AddButton(PBoxes[i]);
        const float x = left + (i < kBoxesPerColumn ? kLeftColumn : kRightColumn);
        const float boxTop = top + kFirstBoxRow + kBoxHeight * (i % kBoxesPerColumn);
        PBoxes[i]->SetPosition(x, boxTop, x + kBoxWidth, boxTop + kBoxHeight);
    }
    // Has to wait until the loop has built every box, as it writes through all the PBoxes
    // pointers.
    UpdateCheckBoxes();

    PCloseButton = new GUI_IconButton("ui_atlas1.dds", &GUI_OptionsDialog::Quit, 0);
    PCloseButton->SetAtlasUVs(4, 8, 27, 28);
    PCloseButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PCloseButton);
    PCloseButton->SetPosition(right - 74, top + 10, right - 10, top + 74);
    Background.SetTexture("window_background.dds");
    Background.AddShadow();
    Background.SetPosition(Rect, 32, true);
    PResetTutorial = new GUI_ButtonText("OPTIONS_RESET_TUTORIAL", &GUI_OptionsDialog::ResetTutorial, 0);
    PResetTutorial->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PResetTutorial);
    PResetTutorial->SetPosition(left + 320, bottom - 50, left + 620, bottom - 20);
}

GUI_OptionsDialog::~GUI_OptionsDialog()
{
    // Cleared only if it still points here, so destroying one dialog cannot unregister another.
    if (PTheWindow == this) PTheWindow = nullptr;
    // The one place this screen saves: every change reaches "config.txt" however it is left.
    APP_GetOptions()->Save();
}

void GUI_OptionsDialog::SFXChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_SFX", PTheWindow->PSFXSlider);
}

void GUI_OptionsDialog::MusicChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_MUSIC", PTheWindow->PMusicSlider);
}

void GUI_OptionsDialog::MasterVolumeChanged(unsigned long)
{
    if (PTheWindow) GUI_StoreVolume("OPTIONS_MASTERVOLUME", PTheWindow->PMasterSlider);
}

void GUI_OptionsDialog::ToggleCheckBox(unsigned long index)
{
    // The argument is unsigned, so this single comparison keeps it within 0 to 7.
    if (!PTheWindow || index >= kBoxCount) return;
    APP_Options* options = APP_GetOptions();
    const std::string& option = PTheWindow->BoxOptions[index];
    // Flips what the game reads, not the stored number: an option held as 0.5 counts as on and
    // becomes 0, and the next click makes it 1.
    options->Set(option, options->GetBool(option) ? 0.0f : 1.0f);
    UpdateCheckBoxes();
}

void GUI_OptionsDialog::UpdateCheckBoxes()
{
    if (!PTheWindow) return;
    // Checked exactly when the game reads the option as on, so a click always shows a change.
    for (int i = 0; i < kBoxCount; ++i)
        PTheWindow->PBoxes[i]->BChecked = APP_GetOptions()->GetBool(PTheWindow->BoxOptions[i]);
}

void GUI_OptionsDialog::ResetTutorial(unsigned long)
{
    // The file goes before the reload, so Initialise cannot pick up the old record.
    GFile::Delete(GetGame()->UserFolder + "/tut_seen.ini");
    GUI_GetTutorial()->Initialise();
}

void GUI_OptionsDialog::Quit(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    // Leaving mode 3 deactivates the options screen, which deletes this dialog and thereby saves
    // the options.
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

void GUI_OptionsDialog::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    // Copied to a local because the drawing calls below may end with this dialog deleted. The
    // checks after them use only the copy, and no member may be touched once one fails.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw(); // the boxes, the close icon and the reset button
    if (!GUI_LiveToken::IsLive(self)) return;
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Title, static_cast<float>(Rect.left), Rect.top + 10.0f, GetGame()->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    // The title is flushed while the large font is still set, before the children's font is
    // chosen.
    text->ProcessTextQueue(-1);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}
