// The compass window: every election the player has won, in any game, marked on the political compass.
#include "GUI_CompassDialog.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassEntry.h"
#include "GUI_CompassFriends.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_GraphBase.h"
#include "GUI_IconButton.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_CompassManager.h"
#include "app_game.h"

namespace
{
// Plots the player's election history, or a list of friends, as markers on a compass, with the
// description and the buttons in a column to the right. Create replaces an open window with a new
// one, whose constructor lays everything out and calls Populate for the markers. ViewMode chooses
// the source: 0 takes the saved history in Populate, 1 leaves the plot empty until Draw finds new
// friends' data. Button callbacks are static and reach the window through PTheWindow, which can be
// null. Some of them delete the window, so Draw checks that it still exists before going on.
constexpr int kScreenMargin = 50; // the window is the screen's height less this
constexpr int kTextColumn = 450;  // width beside the plot for the description and buttons
constexpr int kPlotInset = 100;   // the plot's left edge from the window's
constexpr int kButtonHeight = 30;
constexpr const char* kWindowTexture = "window_background.dds";
} // namespace

GUI_CompassDialog* GUI_CompassDialog::PTheWindow = nullptr;

void GUI_CompassDialog::Create(ORIGIN origin)
{
    delete PTheWindow;
    // The constructor stores the new window in PTheWindow; the destructor of the old one has just
    // cleared it.
    new GUI_CompassDialog(origin);
}

void GUI_CompassDialog::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_CompassDialog::Quit(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    // An overlay lies on top of another screen, so only the window goes. Otherwise, also when no
    // window is open, the game switches to the main menu.
    if (PTheWindow && PTheWindow->Origin == ORIGIN_OVERLAY)
        Close();
    else
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU); // the mode's Deactivate closes the window
}

void GUI_CompassDialog::Clear(unsigned long)
{
    GUI_ConfirmDialog::Create(GTranslation::GetString("COMPASS_CLEAR_TEXT"), "COMPASS_CLEAR_TITLE",
                              &ReallyClear, nullptr);
}

void GUI_CompassDialog::ReallyClear(unsigned long)
{
    SIM_CompassManager* history = SIM_GetCompass();
    history->Clear();
    // Saved before the window is rebuilt, because the new window's Populate calls Load, which
    // could otherwise bring the old entries back.
    history->Save();
    // Origin is passed by value, so it is read before Create deletes the window that holds it.
    if (PTheWindow) Create(PTheWindow->Origin); // the markers go with the window
}

void GUI_CompassDialog::ShowLocal(unsigned long)
{
    if (!PTheWindow) return;
    PTheWindow->ViewMode = 0;
    PTheWindow->Populate();
}

void GUI_CompassDialog::ShowFriends(unsigned long)
{
    if (!PTheWindow) return;
    PTheWindow->ViewMode = 1;
    PTheWindow->Populate(); // the friends' markers come at a draw once the list flags new data
}

GUI_CompassDialog::GUI_CompassDialog(ORIGIN origin) : Origin(origin)
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int screenWidth = engine->CurrentMode.Width;
    const int h = engine->CurrentMode.Height - kScreenMargin;
    // Height plus text column, limited to the screen. At 1920x1080 the window is 1030 high and
    // 1480 wide; at 1280x1024 it is 974 high, and the 1424 it would need is cut to 1280.
    const int w = h + kTextColumn < screenWidth ? h + kTextColumn : screenWidth;
    SetSize(static_cast<float>(w), static_cast<float>(h));
    PlaceCentral();
    AddToGUI();
    if (origin == ORIGIN_OVERLAY) SetModal(true);

    Background.AddShadow();
    Background.SetTexture(kWindowTexture);
    Background.SetPosition(Rect, 32, true);

    Title = GTranslation::GetString("COMPASS_TITLE");
    Description = GTranslation::GetString("COMPASS_DESCRIPTION");
    FriendsDescription = GTranslation::GetString("COMPASS_DESCRIPTION_STEAM");
    PGrid = new GUI_GraphBase;
    AddChild(PGrid);

    const int side = GUI_CompassPlot::SideFor(h);
    const float middle = (Rect.top + Rect.bottom) * 0.5f + 10;
    const int left = Rect.left + kPlotInset;
    // The plot is a square of the given side, centred 10 pixels below the window's middle, which
    // leaves more room for the title above it.
    Plot.Place(
        RECT{left, static_cast<int>(middle - side / 2), left + side, static_cast<int>(middle + side / 2)});

    PCloseIcon = GUI_IconButton::CornerClose(&Quit, 0, Rect.right, Rect.top);
    PCloseIcon->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PCloseIcon);

    ViewMode = 0;
    Populate();

    const RECT& plot = Plot.PlotRect;
    // Middle of the text column, where the local and friends buttons meet. With the plot ending at
    // 1000 and the window at 1400, they span 1020 to 1200 and 1200 to 1380, 180 pixels each.
    const float m = static_cast<float>((plot.right + Rect.right) / 2);
    const float buttonsLeft = plot.right + 20.0f, right = Rect.right - 20.0f,
                bottom = static_cast<float>(plot.bottom);
    PClearButton = new GUI_ButtonText("COMPASS_CLEAR_BUTTON", &GUI_CompassDialog::Clear, 0);
    PClearButton->SetPosition(buttonsLeft, bottom - kButtonHeight, right, bottom);
    PClearButton->SetTooltip("COMPASS_CLEAR_BUTTON_TT", kTooltipDelay);
    AddButton(PClearButton);
    PLocalButton = new GUI_ButtonText("COMPASS_LOCAL_BUTTON", &ShowLocal, 0);
    // One row above the clear button: with the plot's bottom at 900, that button takes 870 to 900
    // and this row 840 to 870.
    PLocalButton->SetPosition(buttonsLeft, bottom - 2 * kButtonHeight, m, bottom - kButtonHeight);
    PLocalButton->SetTooltip("COMPASS_LOCAL_BUTTON_TT", kTooltipDelay);
    AddButton(PLocalButton);
    PFriendsButton = new GUI_ButtonText("COMPASS_STEAM_BUTTON", &ShowFriends, 0);
    PFriendsButton->SetPosition(m, bottom - 2 * kButtonHeight, right, bottom - kButtonHeight);
    PFriendsButton->SetTooltip("COMPASS_STEAM_BUTTON_TT", kTooltipDelay);
    PFriendsButton->BEnabled = false;
    PFriendsButton->BVisible = false;
    AddButton(PFriendsButton);
}

GUI_CompassDialog::~GUI_CompassDialog()
{
    // Cleared only if it still points here, so deleting one window cannot lose track of another.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_CompassDialog::ClearMarkers()
{
    for (GUI_CompassEntry* marker : PEntries)
        delete marker; // leaves the children by itself
    // The list still holds the deleted pointers, which a second call would delete again.
    PEntries.clear();
}

void GUI_CompassDialog::Populate()
{
    SIM_CompassManager* history = SIM_GetCompass();
    history->Load();
    // Done before the view is tested, so that switching to the friends view also takes the
    // history's markers away.
    ClearMarkers();
    if (ViewMode != 0) return;
    for (SIM_CompassEntry* entry : history->Entries)
    {
        auto* marker = new GUI_CompassEntry(entry);
        AddChild(marker);
        PEntries.push_back(marker);
    }
}

void GUI_CompassDialog::Draw()
{
    if (!BVisible) return;
    if (ViewMode == 1)
    {
        GUI_CompassFriends* friends = GUI_GetCompassFriends();
        if (friends->BNewData)
        {
            ClearMarkers();
            for (GUI_CompassFriend* person : friends->Friends)
            {
                auto* marker = new GUI_CompassEntry(person);
                AddChild(marker);
                PEntries.push_back(marker);
            }
            // Lowered once the markers are built, so they are rebuilt once per new list and not at
            // every frame.
            friends->BNewData = false;
        }
    }
    // Set before DrawButtons, so the highlighted button matches the view in this same frame.
    PLocalButton->BSelected = ViewMode == 0;
    PFriendsButton->BSelected = ViewMode == 1;

    Background.Draw();
    // Copied to a local because Token goes with the window, and Quit, the close icon's callback,
    // can delete it during DrawButtons.
    const uint64_t self = Token.Serial();
    DrawButtons();
    if (!GUI_LiveToken::IsLive(self)) return;

    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Rect.left), Rect.top + 10.0f, game->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    Plot.QueueLabels();
    const RECT& plot = Plot.PlotRect;
    // The text keeps 10 pixels clear on both sides: with the plot ending at 1000 and the window at
    // 1400, it starts at 1010 and is 380 wide.
    text->AddWrappedString(ViewMode == 0 ? Description : FriendsDescription, plot.right + 10.0f,
                           static_cast<float>(plot.top), static_cast<float>(Rect.right - plot.right - 20),
                           game->ColourGrey, -1);
    Plot.DrawPlot(PGrid);
    DrawChildren();
    // Drawing the children can run callbacks as well, so the window is checked a second time.
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}
