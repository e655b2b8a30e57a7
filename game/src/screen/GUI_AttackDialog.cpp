// The report window of a plot that succeeded.
#include "GUI_AttackDialog.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "SIM_Attack.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_VoterType.h"

// Shows a succeeded attack in a panel over a large backdrop. Create deletes the open window and
// builds the next, whose constructor registers it in PTheWindow; Close deletes it, and the
// destructor clears the pointer and stops the sound. Title and Text are copied before the panel
// opens, because its height is measured from the text.
GUI_AttackDialog* GUI_AttackDialog::PTheWindow = nullptr;

std::string GUI_AttackDialog::PictureOf(const SIM_Attack* attack)
{
    if (!attack || !attack->PGroup || !attack->PGroup->PBaseGroup) return "";
    return attack->PGroup->PBaseGroup->Picture;
}

// 550 - 382 leaves 168 for the two margins, 84 on each side of the text.
GUI_AttackDialog::GUI_AttackDialog(SIM_Attack* attack) : GUI_AttackReport(kWidth - kTextWidth)
{
    GAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
    PTheWindow = this;
    if (attack)
    {
        Title = attack->GUIName;
        Text = attack->SuccessText;
    }
    OpenPanel();

    PFinish = new GUI_ButtonText("ATTACKDIALOG_FINISH", &GUI_AttackDialog::Close, 0);
    PFinish->SetTooltip("ATTACKDIALOG_FINISH_TOOLTIP", 60);
    AddButton(PFinish);

    GEngine* engine = GEngine::GetEngine();
    Backdrop.SetTexture("intel.jpg");
    Backdrop.Width = Backdrop.Height = 2048;
    Backdrop.PlaceLocal(engine->CurrentMode.Width / 2.0f, engine->CurrentMode.Height / 2.0f);
    // A group without a base voter group gives no picture.
    PlaceFrameAndPicture(PictureOf(attack));
}

GUI_AttackDialog::~GUI_AttackDialog()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
    if (Sound != -1) GUI_GetSounds()->StopSound(Sound);
}

void GUI_AttackDialog::Create(SIM_Attack* attack)
{
    delete PTheWindow;
    new GUI_AttackDialog(attack);
}

void GUI_AttackDialog::Close(unsigned long)
{
    delete PTheWindow;
}

void GUI_AttackDialog::Draw()
{
    if (BFirstFrame)
    {
        // Sound stays -1 until this runs, so closing an undrawn window stops nothing.
        Sound = GUI_GetSounds()->Play2DSound("qv_intel.ogg", 0.5f, false, true);
        BFirstFrame = false;
    }
    Backdrop.Draw();
    // Drawing the children may delete this window, so no member may be touched after this call.
    DrawReport(PFinish);
}
