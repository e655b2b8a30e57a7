// The policy-details window: one policy in force, its effects, minister, slider and money, and the buttons
// that apply, cancel or revert a change.
#include "GUI_PolicyDetails.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_CoverScreen.h"
#include "GUI_Finance.h"
#include "GUI_Polls.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_Message.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyFinanceHistory.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySlider.h"
#include "GUI_TextContainer.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PoliticalCapital.h"
#include "app_game.h"
#include "app_options.h"

// Typed as the base class because it may hold another kind of window; Current tells them apart.
// BRefuseClose is consulted only for that other kind.
GUI_WindowBase* GUI_PolicyDetails::PTheWindow = nullptr;
bool GUI_PolicyDetails::BRefuseClose = false;
int GUI_PolicyDetails::Opened = 0;
const void* GUI_PolicyDetails::PSubject = nullptr;

namespace
{
// A policy without an input neuron reads as 0 both at opening and later, so HasChange stays false
// for it.
float Value(const SIM_Policy* policy)
{
    return policy->PPlayerInputNeuron ? policy->PPlayerInputNeuron->Value : 0.0f;
}

// The length goes into Width either way, and a vertical divider is the same sprite turned by 90
// degrees, so x and y give its middle.
void Divider(CTexturedSprite& divider, float length, float x, float y, bool vertical)
{
    divider.SetTexture("divider.bmp");
    divider.Width = length;
    divider.Height = 2;
    if (vertical) divider.Rotation = 90;
    divider.PlaceLocal(x, y);
}

template <typename T> void Place(T* child, int left, int top, int right, int bottom)
{
    child->SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                       static_cast<float>(bottom));
}
} // namespace

// Gives null when nothing is open and also when PTheWindow is a different kind of window, so
// callers need only one test.
GUI_PolicyDetails* GUI_PolicyDetails::Current()
{
    return dynamic_cast<GUI_PolicyDetails*>(PTheWindow);
}

// A null policy or a window already open leaves the counter and the subject untouched. The
// constructor registers the new window in PTheWindow, and Close deletes it.
void GUI_PolicyDetails::Create(SIM_Policy* policy, bool introducing)
{
    GAssert(policy != nullptr, __FILE__, __LINE__, "ppol");
    if (!policy) return;
    // Modal: nothing reaches here while a window is open.
    GAssert(PTheWindow == nullptr, __FILE__, __LINE__, "!PTheWindow");
    if (PTheWindow) return;
    ++Opened;
    PSubject = policy;
    GUI_GetTransition()->InitiateTransition();
    new GUI_PolicyDetails(policy, introducing);
}

GUI_PolicyDetails::GUI_PolicyDetails(SIM_Policy* policy, bool introducing)
    : PPolicy(policy), BJustIntroduced(introducing)
{
    const GEngine* engine = GEngine::GetEngine();
    const int W = engine->CurrentMode.Width, H = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);
    // Before the children: the capital panel reads whether the policy was just introduced.
    PTheWindow = this;

    BLargeLayout = W >= kWideScreen;
    const int A = BLargeLayout ? 620 : 512;
    // The panel is 740 high and 1240 or 1024 wide, centred on the screen. In the large layout at
    // 1920 by 1080 it spans 340 to 1580 across and 170 to 910 down. The upper frame then ends at
    // 1260 and 415, and the button frame starts at 1320 and 720; the effects fill the band between
    // them.
    MainRect = {W / 2 - A, H / 2 - 370, W / 2 + A, H / 2 + 370};
    const RECT& M = MainRect;
    UpperRect = {M.left, M.top, M.right - 320, M.top + 245};
    ButtonRect = {M.right - 260, M.bottom - 190, M.right, M.bottom};
    const RECT &U = UpperRect, &P = ButtonRect;
    TextRect = {BLargeLayout ? U.left + 148 : U.left + 20, U.top + 45, U.right - 20, U.bottom - 74};
    const RECT& T = TextRect;

    // Smaller than the other windows' corner icon: the minister panel under it writes its title
    // from 52 pixels below the top, right up to the panel's edge.
    constexpr float kQuitSize = 40;
    PQuitButton = GUI_IconButton::CornerClose(AttemptClose, 0, M.right, M.top, kQuitSize);
    PQuitButton->SetName("QUIT_POLICY");
    AddButton(PQuitButton);

    PEffects = new GUI_PolicyEffects(policy);
    Place(PEffects, M.left, U.bottom, M.right, P.top);
    PEffects->Initialise();
    AddChild(PEffects);

    // The panel is given a null minister when the policy has no group or the group has no
    // minister.
    GUI_PolicyMinister* minister =
        new GUI_PolicyMinister(policy->PGroup ? policy->PGroup->PMinister : nullptr, policy);
    Place(minister, U.right, U.top, M.right, U.bottom);
    minister->Initialise();
    AddChild(minister);

    PSlider = new GUI_PolicySlider(policy, this);
    Place(PSlider, M.left, P.top, P.left, P.bottom);
    PSlider->Initialise();
    AddChild(PSlider);

    GUI_TextContainer* description = new GUI_TextContainer;
    description->TextColour = GetGame()->ColourGrey;
    AddChild(description);
    description->Initialise(policy->Description, T);

    // Half of the upper frame's width less 200, used to share out the bottom row. For a frame from
    // 340 to 1260 it is 360: the delay takes 360 to 510, the implementation 530 to 870 and the
    // popularity starts at 890. The vertical dividers fall in the gaps, at 520 and 880.
    const int h = static_cast<int>(((U.right - 200) - U.left) * 0.5f);
    GUI_PolicyDelay* delay = new GUI_PolicyDelay(policy->ImplementationTurns);
    Place(delay, U.left + 20, U.bottom - 70, U.left + 170, U.bottom - 15);
    AddChild(delay);
    GUI_Implementation* implementation = new GUI_Implementation(policy);
    Place(implementation, U.left + 190, U.bottom - 70, U.left + 170 + h, U.bottom - 15);
    implementation->Initialise();
    AddChild(implementation);
    GUI_PolicyPopularity* popularity = new GUI_PolicyPopularity(policy);
    Place(popularity, U.left + 190 + h, U.bottom - 70, T.right - 10, U.bottom - 15);
    popularity->Initialise();
    AddChild(popularity);

    // Only the large layout has the icon. Its base covers 14 to 134 from the left edge, which is
    // why the text column starts at 148 there and at 20 otherwise.
    if (BLargeLayout)
    {
        IconBase.SetTexture("ui_icon_base.dds");
        IconBase.Width = IconBase.Height = 120;
        IconBase.PlaceLocal(M.left + 74.0f, M.top + 94.0f);
        IconBase.SetColorGradient({255, 255, 255, 255}, {212, 212, 212, 255});
        Icon.SetTexture(policy->IconTexture);
        Icon.Width = Icon.Height = 75;
        Icon.PlaceLocal(M.left + 74.0f, M.top + 94.0f);
        Icon.SetVertexColor(24, 24, 24, 255);
    }

    // The value to go back to. Revert restores it, and HasChange, the capital check and the
    // recorded change all measure against it.
    StartValue = Value(policy);

    // Pitch of the three buttons, with 20 kept free above and below and 5 between them. A frame
    // 190 high gives (190 - 40 + 5) / 3 = 51.7, so each button is about 46.7 high.
    const float s = ((P.bottom - P.top) - 40 + 5) / 3.0f, y0 = P.top + 20.0f;
    auto button =
        [&](const char* key, const char* icon, const char* hover, GUI_ButtonBase::Callback callback, int row)
    {
        GUI_IconTextButton* b = new GUI_IconTextButton(key, icon, hover, callback, 0);
        b->ClickSound = SOUND_HEAVYCLICK;
        b->SetPosition(P.left + 20.0f, y0 + row * s, P.right - 20.0f, y0 + (row + 1) * s - 5);
        b->Initialise();
        AddButton(b);
        return b;
    };
    PApplyButton = button("POLICY_APPLY_BUTTON", "ui_policy_apply_button.dds", "ui_policy_apply_button_h.dds",
                          AttemptClose, 0);
    // A policy just introduced can be applied as it stands. Otherwise the button waits until
    // SetChangesMade reports a change.
    PApplyButton->BEnabled = BJustIntroduced;
    PCancelButton = button("POLICY_CANCEL_BUTTON", "ui_policy_cancel_button.dds",
                           "ui_policy_cancel_button_h.dds", AttemptCancel, 1);
    // Decided once, at opening.
    PCancelButton->BEnabled = SIM_PolicyChange::CanCancel(policy) == SIM_PolicyChange::RESULT_DONE;
    PRevertButton = button("POLICY_REVERT_BUTTON", "ui_policy_revert_button.dds",
                           "ui_policy_revert_button_h.dds", RevertChanges, 2);
    PRevertButton->SetName("REVERT_CHANGES");
    PRevertButton->BEnabled = false;

    Divider(Dividers[0], (U.right - U.left) - 16.0f, (U.left + U.right) / 2.0f, U.bottom - 75.0f, false);
    Divider(Dividers[1], 70, U.left + 180.0f, U.bottom - 42.0f, true);
    Divider(Dividers[2], 70, static_cast<float>(U.left + 180 + h), U.bottom - 42.0f, true);

    for (GUI_WindowBackground* frame : {&UpperFrame, &ButtonFrame})
    {
        frame->AddShadow();
        frame->SetTexture("window_background.dds");
    }
    UpperFrame.SetPosition(U, 32, true);
    ButtonFrame.SetPosition(P, 32, true);
}

// The outcome is settled here and not by the buttons. A cancel takes precedence, then a fresh
// introduction, then a moved slider, whose pending cost is spent only at this point. One branch
// runs at most, so a window closed without changes commits nothing.
GUI_PolicyDetails::~GUI_PolicyDetails()
{
    GUI_GetTransition()->InitiateTransition();
    SIM_Policy* policy = PPolicy;
    if (BCancelPolicy)
    {
        // A just-introduced policy had its cynicism when the window closed; the cancel's own follows.
        if (BJustIntroduced) policy->CalculateCynicism();
        SIM_PolicyChange::CommitCancel(policy);
        // The map is built again without the policy's icon; nothing touches this window after.
        SIM_GetGameplay()->ReleaseGUI();
        SIM_GetGameplay()->RebuildGUI();
        // A finance window under this one shows the budget without the policy.
        if (GUI_Finance::PTheWindow) GUI_Finance::PTheWindow->Refresh();
        // Polls under this one lose the policy's tile.
        if (GUI_Polls::PTheWindow) GUI_Polls::PTheWindow->RefreshPolicies();
    }
    else if (BJustIntroduced)
        SIM_PolicyChange::CommitIntroduced(policy);
    else if (HasChange())
        SIM_GetPoliticalCapital()->SpendPoints(PendingCost);
    // Close has already cleared the pointer; this serves a window deleted by another route and
    // leaves a different window's pointer alone.
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_PolicyFinanceHistory::Close();
    SIM_PolicyChange::CheckFlipFlopAchievement();
}

// The flag alone isn't enough: a slider moved from 0.40 to 0.55 and back to 0.40 counts as
// unchanged, so it closes without a question and costs nothing.
bool GUI_PolicyDetails::HasChange() const
{
    return BChangesMade && Value(PPolicy) != StartValue;
}

void GUI_PolicyDetails::AttemptClose(unsigned long)
{
    AttemptToClose();
}

// True means that no window is left open. False means that it stays for now: the close was
// refused, the change was reverted for lack of capital, or the player is still being asked.
bool GUI_PolicyDetails::AttemptToClose()
{
    if (!PTheWindow) return true;
    if (GUI_PolicyDetails* window = Current()) return window->TryToClose();
    if (BRefuseClose) return false;
    GUI_WindowBase* standIn = PTheWindow;
    PTheWindow = nullptr;
    delete standIn;
    return true;
}

bool GUI_PolicyDetails::TryToClose()
{
    // A new introduction closes without a question even if its slider was moved; the destructor
    // commits it. Close deletes this window, so nothing but the return may follow.
    if (BJustIntroduced || !HasChange())
    {
        Close(0);
        return true;
    }
    // Too little capital puts the slider back and keeps the window open, so nothing is spent.
    if (SIM_PolicyChange::IsCapitalShort(PPolicy, StartValue, PendingCost))
    {
        GUI_Message::Create(GTranslation::GetString("INSUFFICIENT_POLITICAL_CAPITAL_TITLE"),
                            GTranslation::GetString("INSUFFICIENT_POLITICAL_CAPITAL_TEXT"));
        Revert();
        return false;
    }
    // The dialog's answer arrives later through the callbacks: yes runs Close, no runs
    // RevertChanges. Until then the window remains and the result is false.
    GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_POLICYCHANGE_TEXT"),
                              "CONFIRM_POLICYCHANGE_TITLE", Close, RevertChanges);
    return false;
}

void GUI_PolicyDetails::Close(unsigned long)
{
    GUI_PolicyDetails* window = Current();
    if (!window) return;
    // Recorded while the window still holds the policy and its starting value. The pointer is then
    // cleared before the delete, so code run from the destructor finds no details window open.
    if (!window->BJustIntroduced && window->HasChange())
        SIM_PolicyChange::RecordSliderChange(window->PPolicy, window->StartValue);
    PTheWindow = nullptr;
    delete window;
}

// Only asks. The policy stays in force unless the player confirms, which runs CancelPolicy; a no
// needs no callback.
void GUI_PolicyDetails::AttemptCancel(unsigned long)
{
    GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_POLICYCANCEL_TEXT"),
                              "CONFIRM_POLICYCANCEL_TITLE", CancelPolicy, nullptr);
}

void GUI_PolicyDetails::CancelPolicy(unsigned long)
{
    GUI_PolicyDetails* window = Current();
    GAssert(window != nullptr, __FILE__, __LINE__, "PTheWindow");
    if (!window) return;
    GAssert(window->PPolicy->BCancellable, __FILE__, __LINE__, "PTheWindow->PPolicy->CanBeCancelled()");
    if (!window->PPolicy->BCancellable) return;
    // The slider goes back first so that HasChange is false and TryToClose goes straight to Close,
    // without the capital check or a second question. The flag then makes the destructor carry out
    // the cancel. The window no longer exists after the last call.
    window->Revert();
    window->BCancelPolicy = true;
    window->TryToClose();
}

// Serves both the revert button and a no to the change question; it does nothing if the window has
// gone.
void GUI_PolicyDetails::RevertChanges(unsigned long)
{
    if (GUI_PolicyDetails* window = Current()) window->Revert();
}

// The policy itself is set back as well as the slider on screen, whose value and key target must
// agree with it. The change flag and pending cost are cleared last, so nothing done while the
// slider is reset remains marked as a change.
void GUI_PolicyDetails::Revert()
{
    PPolicy->SetSlider(StartValue);
    if (PSlider)
    {
        PSlider->SetValue(StartValue);
        PSlider->KeyTarget = StartValue;
    }
    SetChangesMade(false);
    PendingCost = 0;
}

// The flag and the two buttons change together here, so revert and apply are offered only while
// there is something to act on, apart from a fresh introduction's apply button at opening.
void GUI_PolicyDetails::SetChangesMade(bool changed)
{
    BChangesMade = changed;
    PRevertButton->BEnabled = changed;
    PApplyButton->BEnabled = changed;
}

void GUI_PolicyDetails::Draw()
{
    if (!BVisible) return;
    GUI_GetGameBackground()->Draw();
    UpperFrame.Draw();
    ButtonFrame.Draw();
    if (BLargeLayout)
    {
        IconBase.Draw();
        Icon.Draw();
    }
    for (CTexturedSprite& divider : Dividers)
        divider.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(PPolicy->GUIName, TextRect.left + 5.0f, MainRect.top + 12.0f, game->ColourDarkGrey,
                         0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Drawing the children can end with this window deleted, so the serial is copied first and
    // checked before the buttons are touched. The buttons come last because their callbacks can
    // close the window too; after them only the local text engine pointer is used.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    text->ProcessTextQueue(-1);
}
