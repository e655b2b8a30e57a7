// The test-only report of what is on screen: game mode, windows, buttons and their rectangles, for a scripted
// player.
#include "APP_UIQuery.h"

#include "GEngine.h"
#include "GEngineInternalState.h"
#include "GTranslation.h"
#include "GUI_AttackReport.h"
#include "GUI_ButtonBase.h"
#include "GUI_ButtonText.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_DropDownList.h"
#include "GUI_FocusGroupData.h"
#include "GUI_GameModeBase.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconConnector.h"
#include "GUI_IconsList.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_ModsBrowser.h"
#include "GUI_Message.h"
#include "GUI_PolicySlider.h"
#include "GUI_NeuralEffect.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_Sounds.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TextEditWindow.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_Tutorial.h"
#include "GUI_VoterDetails.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"
#include "PlatformUtils.h"
#include "SIM_Gameplay.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <SDL.h>
#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace
{
// Report indexes this table by the game mode after clamping it to 0..APP_Game::kModeCount, both
// ends included. It therefore needs kModeCount + 1 names in the enumeration's order, and a mode
// added there needs its name at the same place here.
constexpr const char* kModeNames[] = {
    "SPLASH",   "GAME",          "MAINMENU", "OPTIONS", "CHOOSEMISSION", "CUSTOMISEMISSION",
    "LOADGAME", "LOADINGSCREEN", "MODS",     "COMPASS", "NONE"};

// Tabs and line breaks would split a record.
std::string Flat(std::string text)
{
    // Characters are replaced one for one, so the length stays the same: "a\tb\r\n" becomes "a b"
    // and two blanks. The text is a copy, so the caller's string keeps its tabs.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

template <typename T> std::string ClassName(const T& object)
{
    // On a reference to a polymorphic object typeid gives the dynamic type, so a button passed as
    // GUI_ButtonBase is reported under its derived class.
    const char* raw = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with std::free
    // and not with delete. If it fails, the raw type name is reported instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : raw;
}

std::string Rect(const RECT& r)
{
    // Four 32-bit numbers of at most 11 characters, three commas and the terminator need 48 bytes,
    // so 64 are enough.
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", static_cast<long>(r.left), static_cast<long>(r.top),
                  static_cast<long>(r.right), static_cast<long>(r.bottom));
    return text;
}

std::string NameOf(const GUI_BaseElement& e)
{
    // A nameless element is written as "-", so the name field is not left empty.
    return e.Name.empty() ? "-" : Flat(e.Name);
}

// Many callers hand the table a text that is already shown as written (a mission's own name,
// a situation's title) and get it back unchanged. A key is one word of letters, digits and
// underscores, with an underscore or in capitals: "MAINMENU_NEWGAME", "POLICY_NAME_Tax".
bool LooksLikeKey(const std::string& text)
{
    // An empty text must be refused here: it has no lower-case letter, so the last test would
    // accept it as a key.
    if (text.empty()) return false;
    bool underscore = false, lower = false;
    // The bytes are read as unsigned because islower and its relatives are undefined for negative
    // values, which a plain char can give for bytes above 127.
    for (unsigned char c : text)
    {
        if (c == '_')
            underscore = true;
        else if (std::islower(c))
            lower = true;
        else if (!std::isupper(c) && !std::isdigit(c))
            return false;
    }
    // "TAX" and "42" pass because they hold no lower-case letter, and "POLICY_NAME_Tax" passes
    // through its underscore. "Tax" fails here, and "Raise TAX" has already failed at its blank.
    return underscore || !lower;
}

// The translation table's hook, told of each lookup and whether it succeeded. A key is kept once,
// in the order of first failure, however often it is asked for again. The lock is the one Report
// holds while it reads the list.
void RecordMissingKey(const char* key, bool found)
{
    if (found || !LooksLikeKey(key)) return;
    APP_UIQuery* query = APP_GetUIQuery();
    const std::lock_guard<std::mutex> hold(query->RecordLock);
    std::vector<std::string>& keys = query->MissingKeys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
}
// The window as asked (the windowed flag the program started with) and as SDL made it: a
// windowed size equal to the desktop becomes a full-desktop window.
std::string DisplayRecord()
{
    GEngine* engine = GEngine::GetEngine();
    // Without an engine state or a window the record still appears, as size 0x0 and "window",
    // because the flags then stay 0.
    SDL_Window* window = engine->PState ? engine->PState->PWindow : nullptr;
    const Uint32 flags = window ? SDL_GetWindowFlags(window) : 0;
    // SDL's full-desktop value contains the plain full-screen bit, so the whole mask is compared,
    // and compared first. A mere non-zero test would call an exclusive full-screen window
    // "desktop" too.
    const char* shown = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP ? "desktop"
                        : (flags & SDL_WINDOW_FULLSCREEN) != 0 ? "fullscreen"
                                                               : "window";
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return std::string("display\t") + (engine->BWindowed ? "windowed" : "fullscreen") + "\t" +
           std::to_string(width) + "x" + std::to_string(height) + "\t" + shown + "\n";
}
} // namespace

// Switches the report on when QV_UIQUERY names a folder. With the variable unset or empty it
// returns before any hook is installed, so nothing is collected. The hooks stay installed
// afterwards and fill the lists that Report reads.
void APP_UIQuery::Start()
{
    const char* folder = std::getenv("QV_UIQUERY");
    if (!folder || !*folder) return;
    Folder = folder;
    // The hook notes the box's title and text as two fields and answers 0. It keeps a pointer to
    // this object, which must therefore outlive the hook; the static instance in APP_GetUIQuery
    // does.
    PlatformUtils::SetMessageBoxHook(
        [this](const PlatformUtils::MessageBoxRequest& box)
        {
            const std::lock_guard<std::mutex> hold(RecordLock);
            Boxes.push_back(Flat(box.Title) + "\t" + Flat(box.Text));
            return 0;
        });
    GTranslation::AskHook = &RecordMissingKey;
    // Called as a text is queued, the one moment when PDrawing still names the element that is
    // drawing it. The order stays 0 until the flush, since queued text reaches the screen only
    // then.
    LibTextEngine::QueueWatcher = [](char const* text, RECT box) {
        APP_GetUIQuery()->Queued.push_back(Line{text, box, GUI_BaseElement::PDrawing, 0});
    };
    LibTextEngine::FlushWatcher = [](bool drawn)
    {
        APP_UIQuery* query = APP_GetUIQuery();
        if (drawn && !query->Queued.empty())
        {
            // The whole batch shares one number, taken from the counter the elements use, so a
            // reader can tell whether a text was drawn before or after a window or button.
            const unsigned long order = ++GUI_BaseElement::DrawCount;
            const RECT clip = GEngine::GetEngine()->Viewport; // what a scrolled list cuts away is not seen
            for (Line& line : query->Queued)
            {
                line.Order = order;
                // The box is cut to the viewport: 10,90,200,130 in a viewport of 0,100,400,500
                // becomes 10,100,200,130. A box wholly outside comes out with no width or height
                // and is dropped by the next test.
                line.Box = {std::max(line.Box.left, clip.left), std::max(line.Box.top, clip.top),
                            std::min(line.Box.right, clip.right), std::min(line.Box.bottom, clip.bottom)};
                if (line.Box.right > line.Box.left && line.Box.bottom > line.Box.top)
                    query->Drawn.push_back(std::move(line));
            }
        }
        // The queue is emptied after an undrawn flush as well, or its lines would be reported with
        // the next batch.
        query->Queued.clear();
    };
}

// Gives the last field of a window or button record and, as a side effect, numbers that record.
// The text records refer to these numbers, so it must be called exactly once per record, in output
// order. The field is "-" when the element has not been drawn since the previous report.
std::string APP_UIQuery::Order(const GUI_BaseElement& e)
{
    Records.emplace(&e, static_cast<int>(Records.size()));
    return e.DrawnOrder > FrameStart ? "\t" + std::to_string(e.DrawnOrder) : std::string("\t-");
}

// Writes one record per button, at the depth of the list that holds it. The label comes from the
// first class that matches and, failing that, from the tooltip's first line.
void APP_UIQuery::AddButtons(std::string& out, GUIButtonList* list, int depth)
{
    for (GUI_ButtonBase* b : list->Buttons)
    {
        std::string label;
        std::string flags;
        RECT rect = b->Rect;
        if (!b->BEnabled) flags += 'd';
        if (!b->BVisible) flags += 'h';
        if (auto* text = dynamic_cast<GUI_ButtonText*>(b))
        {
            label = text->Text;
            if (text->BSelected) flags += 's';
        }
        else if (auto* menu = dynamic_cast<GUI_MainMenuButton*>(b))
            label = menu->Label;
        else if (auto* check = dynamic_cast<GUI_CheckButton*>(b))
        {
            label = check->Label;
            if (check->BChecked) flags += 's';
            rect = check->BoxRect(); // only the box takes the click
        }
        // An icon's button is known by its tooltip.
        if (label.empty() && b->PTooltip && !b->PTooltip->Lines.empty()) label = b->PTooltip->Lines.front();
        // The flags are d for disabled, h for hidden and s for selected or checked, so a disabled,
        // checked box gives "ds". An empty label still keeps its tabs, so the fields after it do
        // not move.
        out += "button\t" + std::to_string(depth) + "\t" + ClassName(*b) + "\t" + NameOf(*b) + "\t" +
               Rect(rect) + "\t" + (flags.empty() ? "-" : flags) + "\t" + Flat(label) + Order(*b) + "\n";
    }
}

// Writes a window, then its buttons at the same depth, then its children one level deeper. Only
// the outermost call passes a kind (m for modal, f for full-screen), so children show just their
// own flags.
void APP_UIQuery::AddWindow(std::string& out, GUI_WindowBase* window, int depth, const char* kind)
{
    std::string flags = kind;
    if (!window->BVisible) flags += 'h';
    if (!window->BSolid && !window->BRaiseOnClick) flags += 'p'; // a click beside its parts goes on below
    std::string text;
    // The first cast that succeeds decides the text, so a class derived from one of these must be
    // tested before its base. A window that matches none is reported with an empty text.
    if (auto* message = dynamic_cast<GUI_Message*>(window))
        text = message->Text;
    else if (auto* confirm = dynamic_cast<GUI_ConfirmDialog*>(window))
        text = confirm->Text;
    else if (auto* group = dynamic_cast<GUI_CheckBoxGroup*>(window))
        text = group->Title;
    else if (auto* edit = dynamic_cast<GUI_TextEditWindow*>(window))
        text = edit->Text;
    else if (auto* entry = dynamic_cast<GUI_DropDownListEntry*>(window))
        text = entry->Text;
    else if (auto* mod = dynamic_cast<GUI_Mod*>(window))
        text = mod->GUIName; // a mods-screen entry: the mod's name as shown
    else if (auto* slider = dynamic_cast<GUI_PolicySlider*>(window))
    {
        char value[16];
        std::snprintf(value, sizeof value, "%.2f", slider->Value);
        text = value;
    }
    else if (auto* voter = dynamic_cast<GUI_FocusGroupData*>(window))
        text = voter->Name;
    else if (auto* policies = dynamic_cast<GUI_NewPolicies*>(window))
        text = policies->PCurrentGroupOfWindow ? policies->PCurrentGroupOfWindow->Name : std::string();
    else if (auto* statistic = dynamic_cast<GUI_SimValueDetails*>(window))
        text = statistic->PValue ? statistic->PValue->Name : "";
    else if (auto* situation = dynamic_cast<GUI_SituationDetails*>(window))
        text = situation->PSituation ? situation->PSituation->Name : "";
    else if (auto* policy = dynamic_cast<GUI_PolicyDetails*>(window))
        text = policy->PPolicy ? policy->PPolicy->Name : "";
    else if (auto* group = dynamic_cast<GUI_VoterDetails*>(window))
        text = group->PGroup ? group->PGroup->Name : "";
    else if (auto* pile = dynamic_cast<GUI_TimelineCollection*>(window))
    {
        // The names follow the numbers of the pile's State. A value outside 0..3 gives an empty
        // text instead of reading past the table.
        static constexpr const char* kStates[] = {"collapsed", "collapsing", "expanded", "expanding"};
        text = pile->State >= 0 && pile->State < 4 ? kStates[pile->State] : "";
    }
    out += "window\t" + std::to_string(depth) + "\t" + ClassName(*window) + "\t" + NameOf(*window) + "\t" +
           Rect(window->Rect) + "\t" + (flags.empty() ? "-" : flags) + "\t" + Flat(text) + Order(*window) +
           "\n";
    if (auto* report = dynamic_cast<GUI_AttackReport*>(window);
        report && !report->Picture.Texture.GetTextureName().empty())
    {
        const _D3DTLVERTEX* v = report->Picture.Verts; // top-left first, bottom-right last
        out += "picture\t" +
               Rect(RECT{static_cast<int32_t>(v[0].sx), static_cast<int32_t>(v[0].sy),
                         static_cast<int32_t>(v[3].sx), static_cast<int32_t>(v[3].sy)}) +
               "\t" + Flat(report->Picture.Texture.GetTextureName()) + "\n";
    }
    AddButtons(out, window, depth);
    for (GUI_WindowBase* child : window->Children)
        AddWindow(out, child, depth + 1, "");
}

// Builds the whole report as tab-separated records, one per line. Both ways out finish with "end",
// which a reader can take as the sign of a complete report. It must run before Frame clears the
// lines and tooltips it lists.
std::string APP_UIQuery::Report()
{
    APP_Game* game = GetGame();
    std::string out = "frame\t" + std::to_string(Frames) + "\n";
    // The upper bound is kModeCount itself, so a mode beyond the known range is reported as the
    // table's last entry instead of reading past it.
    const int mode = std::clamp(static_cast<int>(game->GameMode), 0, APP_Game::kModeCount);
    out += "mode\t" + std::to_string(mode) + "\t" + kModeNames[mode] + "\n";
    // Which instance wrote this: a display-mode change restarts the program.
    out += "pid\t" + std::to_string(static_cast<long>(getpid())) + "\n";
    out += DisplayRecord();
    // While a job runs the worker owns the simulation and may delete windows and elements:
    // the report then says only that it is busy.
    if (SIM_GetThreadManager()->IsThreadRunning())
    {
        out += "loading\tbusy\n";
        // The message boxes can be reported even now, because they belong to this object and have
        // their own lock. A box raised during a job is thus not held back until the job ends.
        const std::lock_guard<std::mutex> hold(RecordLock);
        for (const std::string& box : Boxes)
            out += "box\t" + box + "\n";
        return out + "end\n";
    }
    out += "turn\t" + std::to_string(SIM_GetGameplay()->CurrentTurn) + "\n";
    // The ready flag stays set from the last job until the worker clears it, which the
    // check above covers.
    out += std::string("loading\t") + (GUI_GetLoadingScreen()->BReady ? "ready" : "busy") + "\n";
    out += std::string("transition\t") + (GUI_GetTransition()->BRunning ? "running" : "idle") + "\n";
    GUI_TutorialWindow* tutorial = GUI_TutorialWindow::PTheWindow;
    out += "tutorial\t" + (tutorial && tutorial->PEvent ? Flat(tutorial->PEvent->Name) : std::string("-")) +
           "\n";
    // Only effect lines at full visibility count; one at 0.99 is left out.
    int lines = 0;
    for (GUI_IconConnector* connector : GUI_GetIconConnectionManager()->AllConnectors)
        for (GUI_NeuralEffect* line : connector->Lines)
            if (line->Visibility >= 1.0f) ++lines;
    out += "lines\t" + std::to_string(lines) + "\n";

    // The numbering starts again with every full report, so no pointer to an element of an earlier
    // frame can match.
    Records.clear();
    if (game->PCurrentMode)
    {
        const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
        out += "window\t0\t" + ClassName(*game->PCurrentMode) + "\tmode\t" +
               Rect(RECT{0, 0, screen.Width, screen.Height}) + "\t-\t\t-\n";
        // This takes number 0 for the mode's record, so that the first button after it gets 1.
        // Without it every later number would be one too low.
        Records.emplace(nullptr, static_cast<int>(Records.size())); // the mode's record owns no text
        if (auto* list = dynamic_cast<GUIButtonList*>(game->PCurrentMode)) AddButtons(out, list, 0);
    }
    if (game->GameMode == APP_Game::GAMEMODE_MAINMENU)
        out += "area\tcredits\t" + Rect(GUI_GetMainMenu()->CreditsArea) + "\n";
    // A sector is a wedge from the screen's centre: a small square on its middle angle, well
    // outside the voter-group column and below the top strip, stands for it.
    if (game->GameMode == APP_Game::GAMEMODE_GAME && GUI_PolicyGroupManager::PTheWindow)
    {
        const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
        // On a screen 1080 high the square's centre lies about 410 pixels out.
        const float reach = 0.38f * static_cast<float>(screen.Height);
        for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        {
            // A sector without a policy group has no name to report.
            if (!sector->PGroup) continue;
            // A sector may run across 0 degrees. From 300 to 60 the span is -240, corrected to
            // 120; the middle is then 300 + 60 = 360, which wraps to 0.
            float span = sector->EndAngle - sector->StartAngle;
            if (span < 0) span += 360.0f;
            float middle = sector->StartAngle + span / 2;
            if (middle >= 360.0f) middle -= 360.0f;
            const V2 p = GUI_IconsList::GetPosition(middle, reach);
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            out += "area\tSECTOR_" + Flat(sector->PGroup->Name) + "\t" +
                   Rect(RECT{x - 10, y - 10, x + 10, y + 10}) + "\n";
        }
    }

    // Top first: modal windows take the input over everything, then the full-screen ones,
    // then the plain windows. Over a full-screen window the dialogs are drawn and take the
    // clicks first, so they come before it.
    GUI_WindowManager* manager = GUI_GetWindowManager();
    // The lists are walked backwards, so the entry added last is reported first.
    for (auto it = manager->ModalWindows.rbegin(); it != manager->ModalWindows.rend(); ++it)
        AddWindow(out, *it, 0, "m");
    // A modal window may stand in one of the other lists as well. Leaving it out there keeps it
    // from being reported twice, which would also upset the record numbers, since Order gives an
    // element only one.
    auto modal = [manager](GUI_WindowBase* w)
    {
        return std::find(manager->ModalWindows.begin(), manager->ModalWindows.end(), w) !=
               manager->ModalWindows.end();
    };
    const bool fullscreen = manager->HasFullscreen();
    // Dialogs move ahead only while a full-screen window is open. With windows A, dialog D and B
    // and a full-screen F, the order is D, F, B, A; without F it is B, D, A.
    auto aboveFullscreen = [&](GUI_WindowBase* w) { return fullscreen && !modal(w) && w->IsDialog(); };
    for (auto it = manager->Windows.rbegin(); it != manager->Windows.rend(); ++it)
        if (aboveFullscreen(*it)) AddWindow(out, *it, 0, "");
    for (auto it = manager->FullScreenWindows.rbegin(); it != manager->FullScreenWindows.rend(); ++it)
        if (!modal(*it)) AddWindow(out, *it, 0, "f");
    for (auto it = manager->Windows.rbegin(); it != manager->Windows.rend(); ++it)
        if (!modal(*it) && !aboveFullscreen(*it)) AddWindow(out, *it, 0, ""); // modal ones listed above

    for (GUI_BaseElement* e : GUI_BaseElement::NamedElements)
    {
        // An element counts as drawn in the current frame or the one before: at frame 50 that
        // means 49 or 50, but not 48.
        out += "named\t" + NameOf(*e) + "\t" + Rect(e->Rect) + "\t" +
               (e->DrawnFrame + 1 >= GUI_BaseElement::DrawFrame ? "drawn" : "-");
        // A map icon says which policy, statistic or situation it stands for.
        if (auto* icon = dynamic_cast<GUI_IconBase*>(e); icon && icon->PNeuron)
            out += "\t" + Flat(icon->PNeuron->Name);
        out += "\n";
    }
    // The tutorial's darkening: what was drawn before it lies under it by design.
    if (GUI_GetTutorialHighlighter()->ShadeOrder > FrameStart)
        out += "shade\t" + std::to_string(GUI_GetTutorialHighlighter()->ShadeOrder) + "\n";
    for (const Line& line : Drawn)
    {
        // The owner's address serves only as a key and is not followed, so an element deleted
        // since it drew the text does no harm. A text without an owner, or whose owner has no
        // record in this report, gets -1.
        const auto owner = line.POwner ? Records.find(line.POwner) : Records.end();
        out += "text\t" + std::to_string(line.Order) + "\t" + Rect(line.Box) + "\t" +
               std::to_string(owner == Records.end() ? -1 : owner->second) + "\t" + Flat(line.Text) + "\n";
    }
    for (const GUI_Tooltip::ShownBox& shown : GUI_Tooltip::Shown)
        out += "tooltip\t" + Rect(shown.Box) + "\t" + Flat(shown.Text) + "\n";
    {
        // Boxes and missing keys are not cleared after a report, so each one repeats all those
        // collected since the start.
        const std::lock_guard<std::mutex> hold(RecordLock);
        for (const std::string& box : Boxes)
            out += "box\t" + box + "\n";
        for (const std::string& key : MissingKeys)
            out += "missingkey\t" + Flat(key) + "\n";
    }
    // A cache entry without a sample stands for a sound that was asked for but has no data to
    // play.
    for (const auto& [path, sample] : GUI_GetSounds()->SampleCache)
        if (!sample) out += "missingsound\t" + Flat(path) + "\n";
    out += "end\n";
    return out;
}

// Writes one report and starts collecting for the next. The report comes first because it reads
// the lists and the FrameStart that the following lines reset.
void APP_UIQuery::Frame()
{
    if (!IsOn()) return;
    ++Frames;
    const std::string text = Report();
    GUI_Tooltip::Shown.clear(); // a frame that draws no tooltips reports none
    Drawn.clear();
    // From here on only higher numbers count as drawn: with the counter at 120, an element
    // numbered 120 shows "-" in the next report and one numbered 121 shows its number.
    FrameStart = GUI_BaseElement::DrawCount;
    const std::string path = Folder + "/ui.txt";
    // The text goes to a second file in the same folder, which is then renamed over ui.txt. A
    // player reading at any moment finds the previous report or the new one, never half of one.
    const std::string temporary = path + ".tmp";
    FILE* file = PlatformUtils::OpenFile(temporary, "wb");
    // When the file cannot be opened this frame's report is lost, and the next one still starts
    // from cleared lists.
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
}

APP_UIQuery* APP_GetUIQuery()
{
    // Built on the first call, which the language guarantees happens once even if two threads ask
    // together, and kept until the program exits.
    static APP_UIQuery instance;
    return &instance;
}
