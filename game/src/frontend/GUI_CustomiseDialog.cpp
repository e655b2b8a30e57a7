// The customise dialog: party names, term rules, four optional features and four sliders for a
// new game of the chosen mission, with the play and close buttons.
#include "GUI_CustomiseDialog.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_DropDownList.h"
#include "GUI_IconButton.h"
#include "GUI_OptionsSlider.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kHalfWidth = 512, kHalfHeight = 260; // a 1024 x 520 dialog
constexpr int kPlayTooltipDelay = 60;
constexpr float kLabelAboveList = 24;
// Missions and options count a term in turns while the boxes count it in years; this converts
// between the two.
constexpr int kTurnsPerYear = 4;
constexpr int kTermYears[] = {3, 4, 5};
constexpr int kTermLimits[] = {2, 3, 4, 5, GUI_CheckBoxGroup::kNoLimit};
constexpr const char* kOptionLabels[GUI_CustomiseDialog::kOptions] = {
    "CUST_OPTION_HURRICANES", "CUST_OPTION_EARTHQUAKES", "CUST_OPTION_COMPULSORY_VOTING",
    "CUST_OPTION_MONARCHY"};
// Runs parallel to kOptionLabels: the same index must mean the same feature in both, since a box
// is labelled from one and read or stored under the name from the other.
constexpr const char* kOptionNames[GUI_CustomiseDialog::kOptions] = {"HURRICANES", "EARTHQUAKES",
                                                                     "COMPULSORY_VOTING", "MONARCHY"};
// The order must follow the slider indices (DIFFICULTY, APATHY, SOCIALISM, LIBERALISM), because
// captions and sliders are looked up by the same number.
constexpr const char* kSliderKeys[GUI_CustomiseDialog::kSliders] = {
    "CUST_OPTIONS_DIFFICULTY", "CUST_OPTIONS_APATHY", "CUST_OPTIONS_SOCIAL", "CUST_OPTIONS_LIBERAL"};

// The value of the group's checked box; fallback when none is checked.
int CheckedValue(const GUI_CheckBoxGroup* group, int fallback)
{
    for (const GUI_CheckButton* option : group->Options)
        if (option->BChecked) return static_cast<int>(option->CallbackArg);
    return fallback;
}

bool OffersTermOf(int turns)
{
    // The remainder is tested first, as 18 / 4 would otherwise round down to 4 and pass for a
    // four-year term. 16 turns are offered as 4 years; 24 turns divide evenly but 6 years has no
    // box.
    return turns % kTurnsPerYear == 0 && std::find(std::begin(kTermYears), std::end(kTermYears),
                                                   turns / kTurnsPerYear) != std::end(kTermYears);
}
} // namespace

GUI_CustomiseDialog* GUI_CustomiseDialog::PTheWindow = nullptr;

void GUI_CustomiseDialog::Create()
{
    // The old dialog goes before the new one is built. The constructor stores itself in
    // PTheWindow, so the result of new is not kept here.
    delete PTheWindow;
    new GUI_CustomiseDialog();
}

void GUI_CustomiseDialog::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_CustomiseDialog::GUI_CustomiseDialog()
{
    PTheWindow = this;
    GEngine* engine = GEngine::GetEngine();
    // Centred on the current display mode: at 1920 x 1080 the dialog spans 448 to 1472 across and
    // 280 to 800 down.
    const int cx = engine->CurrentMode.Width / 2, cy = engine->CurrentMode.Height / 2;
    SetPosition(float(cx - kHalfWidth), float(cy - kHalfHeight), float(cx + kHalfWidth),
                float(cy + kHalfHeight));
    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Rect, 32, true);
    const float l = float(Rect.left), t = float(Rect.top), r = float(Rect.right), b = float(Rect.bottom);

    PClose = new GUI_IconButton("ui_atlas1.dds", &GUI_CustomiseDialog::Quit, 0);
    PClose->SetAtlasUVs(4, 8, 27, 28);
    PClose->ClickSound = SOUND_HEAVYCLICK;
    PClose->SetPosition(r - 74, t + 10, r - 10, t + 74);
    AddButton(PClose);
    PPlay = new GUI_ButtonText("MISSION_DETAILS_PLAY", &GUI_CustomiseDialog::Play, 0);
    PPlay->SetTooltip("MISSION_DETAILS_PLAY_TT", kPlayTooltipDelay);
    PPlay->ClickSound = SOUND_HEAVYCLICK;
    PPlay->SetPosition(r - 250, b - 50, r - 20, b - 20);
    PPlay->BEnabled = false; // until a mission with two named parties is set
    AddButton(PPlay);

    for (int i = 0; i < kOptions; ++i)
    {
        OptionLabels[i] = kOptionLabels[i];
        OptionNames[i] = kOptionNames[i];
    }
    const float m = (l + r) / 2;
    // Two rows of two, in slider index order: 20 pixels in from the dialog's sides, with a
    // 30-pixel gap between the columns.
    const RECT places[kSliders] = {
        {int(l + 20), int(t + 292), int(m - 15), int(t + 352)},
        {int(m + 15), int(t + 292), int(r - 20), int(t + 352)},
        {int(l + 20), int(t + 362), int(m - 15), int(t + 422)},
        {int(m + 15), int(t + 362), int(r - 20), int(t + 422)},
    };
    // The sliders are made once, unlike the lists and boxes that SetMission rebuilds. A change of
    // mission resets only apathy; the other three keep where the player left them.
    for (int i = 0; i < kSliders; ++i)
    {
        SliderCaptions[i] = GTranslation::GetString(kSliderKeys[i]);
        PSliders[i] = new GUI_OptionsSlider(0.5f, "", nullptr);
        PSliders[i]->SetPosition(float(places[i].left), float(places[i].top), float(places[i].right),
                                 float(places[i].bottom));
        AddChild(PSliders[i]);
    }
    AddToGUI();
}

GUI_CustomiseDialog::~GUI_CustomiseDialog()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

// The order matters: the options are initialised before InitialiseCheckboxes reads them, and the
// boxes exist before the mission's term values are set on them. With a null mission the lists and
// boxes are still built, but Play stays disabled because MayPlay needs a mission.
void GUI_CustomiseDialog::SetMission(SIM_Mission* mission)
{
    PMission = mission;
    SIM_GetMissionOptions()->Initialise(mission);
    InitialisePartyLists();
    InitialiseCheckboxes();
    if (mission)
    {
        // A term the boxes do not offer (10 or 18 turns) checks none and is kept by Play.
        if (OffersTermOf(mission->term_length))
            PTermLength->SetValue(mission->term_length / kTurnsPerYear);
        else
            PTermLength->Value = mission->term_length / kTurnsPerYear;
        PTermLimit->SetValue(mission->max_terms);
        PSliders[APATHY]->SetValue(mission->apathy);
    }
    PPlay->BEnabled = MayPlay();
}

void GUI_CustomiseDialog::InitialisePartyLists()
{
    const float l = float(Rect.left), t = float(Rect.top), r = float(Rect.right);
    const float m = float((Rect.left + Rect.right) / 2);
    // Both lists are built afresh for each mission, so a name typed for the previous one is lost.
    for (GUI_DropDownList* old : {PPlayerParty, POppositionParty})
        delete old;
    PPlayerParty = new GUI_DropDownList();
    PPlayerParty->SetPosition(l + 30, t + 95, m - 30, t + 122);
    AddChild(PPlayerParty);
    POppositionParty = new GUI_DropDownList();
    POppositionParty->SetPosition(m + 30, t + 95, r - 30, t + 122);
    AddChild(POppositionParty);
    PlayerPartyLabel = GTranslation::GetString("CUSTOMISE_PLAYER_PARTY");
    OppositionPartyLabel = GTranslation::GetString("CUSTOMISE_OPP_PARTY");

    // If the section does not load, the lists offer no entries, but their text is still set below
    // and the player can type.
    IniLoader names;
    if (names.LoadSection("names", "data/partynames.txt"))
        for (const IniEntry* entry : names.Entries)
        {
            PPlayerParty->AddEntry(entry->key);
            POppositionParty->AddEntry(entry->key);
        }
    // The same shuffle as a new game set up without the screen; no names leaves both lists
    // empty for the player to type into.
    const std::vector<std::string> shuffled = SIM_MissionSetup::ShuffledPartyNames();
    // Taking the first and last of a single shuffle gives the two parties different entries
    // whenever there are at least two. With one name, both fields receive it.
    PPlayerParty->SetText(shuffled.empty() ? std::string() : shuffled.front());
    POppositionParty->SetText(shuffled.empty() ? std::string() : shuffled.back());
}

void GUI_CustomiseDialog::InitialiseCheckboxes()
{
    const int l = Rect.left, t = Rect.top, r = Rect.right, w = Rect.right - Rect.left;
    for (GUI_CheckBoxGroup* old : {PTermLength, PTermLimit})
        delete old;
    // Each pointer is cleared as its box is deleted, so none dangles until the loop below fills it
    // again.
    for (GUI_CheckButton*& box : POptions)
    {
        delete box;
        box = nullptr;
    }
    // The row is shared in eighths, three for the term lengths and five for the limits, so that
    // all eight boxes get the same width. At 1024 wide, (1024 - 40) / 8 is 123 and the split falls
    // 20 + 369 = 389 pixels from the left edge, leaving 615 for the limits.
    const int split = l + 20 + 3 * ((w - 40) / 8);
    PTermLength = new GUI_CheckBoxGroup(GTranslation::GetString("CUSTOMISE_TERM_LENGTH"));
    for (int years : kTermYears)
        PTermLength->AddOption(years);
    PTermLength->SetPosition(float(l + 20), float(t + 132), float(split), float(t + 227));
    PTermLength->Initialise();
    AddChild(PTermLength);
    PTermLimit = new GUI_CheckBoxGroup(GTranslation::GetString("CUSTOMISE_TERM_LIMIT"));
    for (int terms : kTermLimits)
        PTermLimit->AddOption(terms);
    PTermLimit->SetPosition(float(split), float(t + 132), float(r - 20), float(t + 227));
    PTermLimit->Initialise();
    AddChild(PTermLimit);

    SIM_MissionOptions* options = SIM_GetMissionOptions();
    // Four equal boxes between 20-pixel margins: at 1024 wide each is 246, and the last runs from
    // 758 to 1004 pixels from the left edge.
    const int boxWidth = (w - 40) / kOptions;
    for (int i = 0; i < kOptions; ++i)
    {
        auto* box = new GUI_CheckButton(OptionLabels[i].c_str(), &GUI_CustomiseDialog::CheckOption, i);
        box->ClickSound = SOUND_HEAVYCLICK;
        const int left = l + 20 + i * boxWidth;
        box->SetPosition(float(left), float(t + 237), float(left + boxWidth), float(t + 267));
        // Starts from the options SetMission has just initialised, so features active for the
        // mission appear checked.
        box->BChecked = options->IsOptionActive(OptionNames[i]);
        POptions[i] = box;
        AddButton(box);
    }
}

bool GUI_CustomiseDialog::MayPlay() const
{
    // The lists do not exist before the first SetMission, so the pointers are tested before their
    // text. Names are trimmed first, so one made only of blanks does not count.
    return PMission && PPlayerParty && POppositionParty && !Trimmed(PPlayerParty->GetText()).empty() &&
           !Trimmed(POppositionParty->GetText()).empty();
}

void GUI_CustomiseDialog::ProcessInput()
{
    // Before the buttons see the mouse, so a name just emptied never lets a click through.
    PPlay->BEnabled = MayPlay();
    GUI_WindowBase::ProcessInput();
}

// Strips spaces and tabs at both ends and keeps those inside. With two spaces before "Red Party"
// and one after, first is 2 and the last kept index is 10, so 9 characters are copied. Text of
// blanks alone must return early, because substr throws when its start is npos.
std::string GUI_CustomiseDialog::Trimmed(const std::string& text)
{
    const char* blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string GUI_CustomiseDialog::SliderCaption(int slider) const
{
    // Apathy reads as a plain share and the others relative to their midpoint: a value of 0.5
    // shows 50% for apathy but 100% for the rest. Only the caption is scaled, not the stored
    // value.
    const float scale = slider == APATHY ? 100.0f : 200.0f;
    char caption[256];
    std::snprintf(caption, sizeof caption, "%s (%.0f%%)", SliderCaptions[slider].c_str(),
                  static_cast<double>(PSliders[slider]->Value * scale));
    return caption;
}

void GUI_CustomiseDialog::Draw()
{
    // Captions are refreshed before the children are drawn, so each shows its slider's value in
    // this frame.
    for (int i = 0; i < kSliders; ++i)
        PSliders[i]->Label = SliderCaption(i);
    Background.DrawShadow();
    Background.Draw();
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    if (PMission)
    {
        GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
        text->AddQueueString(PMission->guiname, Rect.left + 30.0f, Rect.top + 30.0f, black, -1,
                             LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
    }
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // A button handled while drawing may delete this dialog. The serial is copied to a local
    // beforehand, so the checks after each call can be made without touching a member of a dead
    // object.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    // Set again because the children may have changed the font while drawing.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    for (GUI_DropDownList* list : {PPlayerParty, POppositionParty})
    {
        // Before the first SetMission there are no lists and so nothing to label.
        if (!list) continue;
        const std::string& label = list == PPlayerParty ? PlayerPartyLabel : OppositionPartyLabel;
        text->AddQueueString(label, float(list->Rect.left), list->Rect.top - kLabelAboveList, black, -1,
                             LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);
}

// Nothing to do on a click: WriteOptions reads the state of the boxes when the player presses
// Play.
void GUI_CustomiseDialog::CheckOption(unsigned long) {}

void GUI_CustomiseDialog::Play(unsigned long)
{
    GUI_CustomiseDialog* dialog = PTheWindow;
    // Tested again here, so the options are not written without a mission and two names, whatever
    // state the button is in.
    if (!dialog || !dialog->MayPlay()) return;
    // Must come before NewGame, since the choices live in this dialog's controls, which go with
    // it.
    dialog->WriteOptions();
    SIM_GetGameplay()->NewGame(); // leaves the mode: this dialog is gone on return
}

void GUI_CustomiseDialog::WriteOptions()
{
    if (!PMission) return;
    SIM_GetMissions()->SetCurrent(PMission);
    SIM_MissionOptions* options = SIM_GetMissionOptions();
    // The boxes as shown: a cleared box removes its option even when the mission named it.
    for (int i = 0; i < kOptions; ++i)
    {
        // Unchecking removes every occurrence of the name from the options, so a repeated entry
        // cannot keep the feature on.
        const std::string& name = OptionNames[i];
        if (POptions[i]->BChecked)
            options->AddOption(name);
        else
            options->options.erase(std::remove(options->options.begin(), options->options.end(), name),
                                   options->options.end());
    }
    // Stored trimmed, in the same form that MayPlay tested.
    options->PlayerPartyName = Trimmed(PPlayerParty->GetText());
    options->OppositionPartyName = Trimmed(POppositionParty->GetText());
    options->termlimit = PTermLimit->Value;
    // Reads the checked box and not the group's Value. For an 18-turn mission Value holds 18 / 4 =
    // 4 although no box is checked; using it would shorten the term to 16 turns. With none
    // checked, years is 0 and the mission's own 18 is kept, while a checked 5 gives 20 turns.
    const int years = CheckedValue(PTermLength, 0);
    options->termlength = years > 0 ? years * kTurnsPerYear : PMission->term_length;
    // The raw slider values are stored, not the percentages in the captions: difficulty shown as
    // 100% is written as 0.5.
    options->difficulty = PSliders[DIFFICULTY]->Value;
    options->apathy = PSliders[APATHY]->Value;
    options->socialism = PSliders[SOCIALISM]->Value;
    options->liberalism = PSliders[LIBERALISM]->Value;
}

void GUI_CustomiseDialog::Quit(unsigned long)
{
    // Leaves by changing the game mode and does not call WriteOptions, so names, boxes and sliders
    // set here are not written to the mission options.
    GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
}
