// One figure of a focus group's crowd: a voter shown as the picture of its strongest group; a click on the
// figure chooses the voter.
#include "GUI_FocusGroupMember.h"

#include "GDebugEngine.h"
#include "GUI_FocusGroup.h"
#include "GUI_Sounds.h"
#include "SIM_Voter.h"
#include "SIM_VoterType.h"

// Shows one voter as a picture in its cell and turns a click on that picture into the owner's
// chosen voter. The picture is looked up at the first visible draw, not at construction. Draw,
// ProcessInput and CheckClick do nothing while BVisible is false, so whoever builds the crowd
// decides when a figure comes to life.
GUI_FocusGroupMember::GUI_FocusGroupMember(SIM_Voter* voter, SIM_VoterType*, GUI_FocusGroup* owner)
    : POwner(owner), PVoter(voter)
{
    GAssert(voter != nullptr, __FILE__, __LINE__, "pvoter");
    Figure.Width = kFigureWidth;
    Figure.Height = kFigureHeight;
}

// The chosen test comes before the mouse test, so a hovered figure that is already chosen stays
// black.
LibColor GUI_FocusGroupMember::FigureColour()
{
    if (POwner && PVoter && POwner->PCurrentVoter == PVoter) return LibColor{0, 0, 0, 255};
    if (MouseInside()) return LibColor{128, 128, 128, 255};
    return LibColor{200, 200, 200, 200};
}

void GUI_FocusGroupMember::Draw()
{
    if (!BVisible) return;
    if (BTexturePending)
    {
        // Cleared before the lookup, so a voter without a strongest group is asked about once and
        // not on every frame.
        BTexturePending = false;
        SIM_VoterType* best = PVoter ? PVoter->GetStrongestGroup() : nullptr;
        if (best && !best->Picture.empty())
        {
            Figure.SetTexture(best->Picture);
            BHasPicture = true;
        }
    }
    if (!BHasPicture) return;
    Figure.SetVertexColor(FigureColour());
    Figure.PlaceLocal((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
    Figure.Draw();
}

void GUI_FocusGroupMember::ProcessInput()
{
    if (!BVisible) return; // not revealed yet
    if (MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

bool GUI_FocusGroupMember::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    // The hit test uses the figure's placed corners, so they are set from the current Rect here
    // instead of relying on an earlier Draw.
    Figure.PlaceLocal((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
    if (!Figure.IsPointInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    if (POwner && PVoter) POwner->SetCurrentVoter(PVoter);
    return true;
}
