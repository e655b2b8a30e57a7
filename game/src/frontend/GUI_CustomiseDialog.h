// The customise dialog: party names, term rules, four optional features and four sliders for a
// new game of the chosen mission, with the play and close buttons.
#pragma once

/*
 * One open at a time (PTheWindow), a plain window of game mode 5: the mode builds it on
 * activation and deletes it on deactivation. It stays empty until SetMission, which the
 * mission details' play button calls right after switching to the mode.
 *
 * Play writes exactly what the dialog shows into SIM_GetMissionOptions() and starts the new
 * game: each option box adds or removes its option; a term-length box gives years x 4 turns,
 * and with none checked the mission's own term length is kept (boxes are offered for 3, 4
 * and 5 years, and only a 12-, 16- or 20-turn mission starts with one checked); the party
 * names are the lists' texts, trimmed. Play stays disabled while either name is empty, so an
 * empty names file leaves both lists empty for typing. With nothing changed the options are
 * those of SIM_MissionSetup::SetMission, which shuffles the names the same way.
 *
 * Play and Quit switch game modes inside their own button's click; the mode change deletes
 * this dialog and the button, and nothing touches either afterwards. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_CheckBoxGroup;
class GUI_CheckButton;
class GUI_DropDownList;
class GUI_IconButton;
class GUI_OptionsSlider;
class SIM_Mission;

class GUI_CustomiseDialog : public GUI_WindowBase
{
public:
    static constexpr int kOptions = 4;
    enum SLIDER
    {
        DIFFICULTY = 0,
        APATHY,
        SOCIALISM,
        LIBERALISM,
        kSliders
    };

    GUI_CustomiseDialog();
    ~GUI_CustomiseDialog() override;

    static void Create();
    static void Close();

    void SetMission(SIM_Mission* mission);
    void InitialisePartyLists();
    void InitialiseCheckboxes();
    // Play is offered only for a mission with both parties named.
    bool MayPlay() const;
    // What Play writes into the mission options before it starts the new game: the mission
    // made current and every choice as the dialog shows it.
    void WriteOptions();
    void ProcessInput() override;
    void Draw() override;

    static void Play(unsigned long);
    static void Quit(unsigned long);
    static void CheckOption(unsigned long);

    // The text with spaces and tabs taken from both ends.
    static std::string Trimmed(const std::string& text);
    // The slider's caption: "<caption> (<percent>%)", apathy in percent, the others doubled
    // (the middle shows 100%).
    std::string SliderCaption(int slider) const;

    static GUI_CustomiseDialog* PTheWindow;

    GUI_WindowBackground Background;
    GUI_ButtonText* PPlay = nullptr;  // owned by the button list
    SIM_Mission* PMission = nullptr;  // not owned
    GUI_IconButton* PClose = nullptr; // owned by the button list
    std::string PlayerPartyLabel;
    std::string OppositionPartyLabel;
    GUI_DropDownList* PPlayerParty = nullptr;     // a child
    GUI_DropDownList* POppositionParty = nullptr; // a child
    GUI_CheckBoxGroup* PTermLength = nullptr;     // a child
    GUI_CheckBoxGroup* PTermLimit = nullptr;      // a child
    GUI_CheckButton* POptions[kOptions] = {};     // owned by the button list
    std::string OptionLabels[kOptions];           // the boxes' label keys
    std::string OptionNames[kOptions];            // the options they switch, same order
    GUI_OptionsSlider* PSliders[kSliders] = {};   // children
    std::string SliderCaptions[kSliders];
};
