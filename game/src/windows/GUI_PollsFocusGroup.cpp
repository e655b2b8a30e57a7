// The polls' focus-group tab.
#include "GUI_PollsFocusGroup.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_FocusGroup.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

// Shows a sample of voters and a picture that follows the voter chosen in it. Refresh makes the
// sample, at first from Initialise and later from the button through the static Populate, which
// finds the panel by PTheWindow. Draw finishes the layout of a new sample before it looks at the
// chosen voter.
GUI_PollsFocusGroup* GUI_PollsFocusGroup::PTheWindow = nullptr;

GUI_PollsFocusGroup::GUI_PollsFocusGroup()
{
    PTheWindow = this;
    BClaimsMouse = false;
    PNewSampleButton = new GUI_ButtonText("POLLS_FOCUSGROUP_POPULATE", Populate, 0);
    AddButton(PNewSampleButton);
    Picture.Width = 256;
    Picture.Height = 512;
}

GUI_PollsFocusGroup::~GUI_PollsFocusGroup()
{
    // Cleared only if it still points here, so a panel built before this one is destroyed keeps
    // its place.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PollsFocusGroup::Initialise()
{
    PNewSampleButton->SetPosition(Rect.left + 250.0f, Rect.bottom - 40.0f, Rect.left + 450.0f,
                                  Rect.bottom - 10.0f);
    Refresh();
    // Placed by its centre: half of 256 by 512 puts its left edge on the panel's and its foot 50
    // above the bottom, level with the focus group's.
    Picture.PlaceLocal(Rect.left + 128.0f, Rect.bottom - 306.0f);
}

void GUI_PollsFocusGroup::Refresh()
{
    if (PFocusGroup)
    {
        delete PFocusGroup; // a child detaches itself
        PFocusGroup = nullptr;
    }
    SIM_VoterType* all = SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup);
    GAssert(all != nullptr, __FILE__, __LINE__, "pall");
    // Without the group the panel stays without a sample, which Draw allows for.
    if (!all) return;
    BNeedsLayout = true;
    PFocusGroup = new GUI_FocusGroup(all);
    AddChild(PFocusGroup);
    PFocusGroup->SetPosition(Rect.left + 250.0f, Rect.top + 20.0f, Rect.right - 20.0f, Rect.bottom - 50.0f);
}

void GUI_PollsFocusGroup::Populate(unsigned long)
{
    if (PTheWindow) PTheWindow->Refresh();
}

void GUI_PollsFocusGroup::Draw()
{
    if (!BVisible) return;
    if (BNeedsLayout && PFocusGroup)
    {
        PFocusGroup->Initialise(RowsFor(GEngine::GetEngine()->CurrentMode.Height));
        BNeedsLayout = false;
    }
    if (PFocusGroup && PFocusGroup->PCurrentVoter && PFocusGroup->PCurrentVoter != PPicturedVoter)
    {
        // Remembered even when no picture is found, so the lookup runs once per change of voter
        // and not at each draw.
        PPicturedVoter = PFocusGroup->PCurrentVoter;
        // A voter without a strongest group (reported where it is looked up) keeps the picture.
        if (SIM_VoterType* best = PPicturedVoter->GetStrongestGroup(); best && !best->Picture.empty())
        {
            Picture.SetTexture(best->Picture);
            BHasPicture = true;
        }
    }
    GEngine* engine = GEngine::GetEngine();
    if (BHasPicture)
    {
        engine->SetPointFilter();
        Picture.Draw();
        engine->SetLinearFilter();
    }
    // The serial is copied to a local because the base's Draw may destroy this panel, and its
    // members could not be read afterwards.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawChildren();
}
