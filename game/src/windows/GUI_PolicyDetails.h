// The policy-details window: one policy in force, its effects, minister, slider and money, and the buttons
// that apply, cancel or revert a change.
#pragma once

/*
 * Full-screen and modal; one open at a time (PTheWindow). The slider writes its moves into
 * the simulation at once; the window decides when it closes whether they stand: the price in
 * political capital is checked, the player confirms, cynicism, the flip-flop check and the
 * change log run (SIM_PolicyChange), or the slider goes back. The commit runs in the
 * destructor, so every close goes through it; screens delete the window only through Close.
 * A close with the setting where it was at opening is no change: nothing is asked, charged or
 * logged. Just introduced, the setting is free and unconfirmed and takes effect at once.
 * Main thread only.
 *
 * PTheWindow may also hold a test's stand-in window, which AttemptToClose deletes unless
 * BRefuseClose is set.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_IconButton;
class GUI_IconTextButton;
class GUI_PolicyEffects;
class GUI_PolicySlider;
class SIM_Policy;

class GUI_PolicyDetails : public GUI_WindowBase
{
public:
    static constexpr int kWideScreen = 1280; // from here on the icon shows

    // A null policy is reported ("ppol"); one window at a time ("!PTheWindow").
    static void Create(SIM_Policy* policy, bool introducing);
    // The apply button, the quit icon and Escape.
    static void AttemptClose(unsigned long);
    // True when the window closed at once; false when it waits for the player's answer or
    // refused for want of capital.
    static bool AttemptToClose();
    static void Close(unsigned long);
    static void AttemptCancel(unsigned long);
    static void CancelPolicy(unsigned long);
    static void RevertChanges(unsigned long);
    // The open window when it is one of these (PTheWindow may be a stand-in).
    static GUI_PolicyDetails* Current();

    GUI_PolicyDetails(SIM_Policy* policy, bool introducing);
    ~GUI_PolicyDetails() override;

    bool TryToClose();
    void Revert();
    void SetChangesMade(bool changed);
    // Taken in hand and moved off the value at opening.
    bool HasChange() const;
    void Draw() override;

    SIM_Policy* PPolicy = nullptr; // not owned
    GUI_IconButton* PQuitButton = nullptr;
    RECT MainRect{0, 0, 0, 0}, TextRect{0, 0, 0, 0}, UpperRect{0, 0, 0, 0}, ButtonRect{0, 0, 0, 0};
    float StartValue = 0.0f;
    GUI_IconTextButton* PCancelButton = nullptr; // owned by the button list
    GUI_IconTextButton* PRevertButton = nullptr;
    GUI_IconTextButton* PApplyButton = nullptr;
    bool BChangesMade = false;
    bool BCancelPolicy = false;
    int PendingCost = 0;
    bool BJustIntroduced = false;
    CTexturedSprite Dividers[3];
    GUI_WindowBackground UpperFrame, ButtonFrame;
    bool BLargeLayout = false;
    CTexturedSprite Icon, IconBase;
    GUI_PolicyEffects* PEffects = nullptr; // children
    GUI_PolicySlider* PSlider = nullptr;

    static GUI_WindowBase* PTheWindow; // the open window, or a test's stand-in, or null
    static bool BRefuseClose;          // a stand-in refuses to close
    static int Opened;                 // Create calls so far
    static const void* PSubject;       // the policy of the last Create
};
