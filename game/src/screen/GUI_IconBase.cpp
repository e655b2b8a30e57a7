// A round map icon bound to one neuron.
#include "GUI_IconBase.h"

#include "APP_Input.h"
#include "GUI_Cursor.h"
#include "GUI_FeatureManager.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Tooltip.h"
#include "GUI_TutorialHighlighter.h"
#include "SIM_Neuron.h"
#include "app_game.h"

// Keeps one icon's place, lit state and opacity in step with the icon manager and its own
// connector. In each of the manager's frames UnHighlight clears the lit state, Update sets it
// again if the mouse still rests here, and Draw turns the result into colours and queues the
// sprites. Highlight also tells the manager that an icon is lit, which starts the fade of the
// others. The constructor enters the connector and the icon in their managers' lists, and the
// destructor takes both out again.
GUI_IconBase::GUI_IconBase() : GUI_ButtonBase(nullptr, 0)
{
    BaseSprite.SetTexture("ui_icon_base.dds");
    RingSprite.SetTexture("circ_highlight.dds");
    PConnector = new GUI_IconConnector(this);
    GUI_GetIconManager()->AddIcon(this);
    SetRawTooltip("", kTooltipFrames);
}

GUI_IconBase::~GUI_IconBase()
{
    // The connector goes first and takes its own lines with it, so ForgetIcon then has to search
    // just the other icons' connectors for lines that end here.
    delete PConnector;
    PConnector = nullptr;
    GUI_GetIconConnectionManager()->ForgetIcon(this);
    // The neuron outlives its icon: the game releases the screen before the simulation.
    if (PNeuron && PNeuron->PIcon == this) PNeuron->PIcon = nullptr;
    GUI_GetIconManager()->RemoveIcon(this);
}

void GUI_IconBase::SetNeuron(SIM_Neuron* neuron)
{
    PNeuron = neuron;
    if (!neuron) return;
    if (PTooltip) PTooltip->SetText(neuron->GUIName.c_str());
    BTooltipPlaced = false;
    neuron->PIcon = this;
}

V2 GUI_IconBase::Centre() const
{
    return V2{(Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f};
}

void GUI_IconBase::PlaceAt(V2 centre, float radius)
{
    // A centre of (100, 80) with radius 20 gives the rectangle 80, 60, 120, 100.
    SetPosition(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

void GUI_IconBase::SetPosition(float left, float top, float right, float bottom)
{
    GUI_ButtonBase::SetPosition(left, top, right, bottom);
    const float w = static_cast<float>(Rect.right - Rect.left),
                h = static_cast<float>(Rect.bottom - Rect.top);
    // Sizes come from Rect as the base class stored it. For an icon 40 wide the disc is 48, the
    // picture 30 and the ring 42, so the disc shows around both.
    const V2 c = Centre();
    BTooltipPlaced = false; // measured when it first shows: layouts move icons many times
    auto place = [&](CTexturedSprite& sprite, float scale) {
        sprite.PlaceVerts(c.x - w * scale / 2, c.y - h * scale / 2, c.x + w * scale / 2, c.y + h * scale / 2);
    };
    place(BaseSprite, 1.2f);
    place(PictureSprite, 0.75f);
    place(RingSprite, 1.05f);
    // Comes after the base call because the manager reads Centre(), which is worked out from the
    // new Rect.
    GUI_GetIconManager()->IconMoved(this);
}

void GUI_IconBase::Highlight()
{
    if (!PConnector) return;
    BHighlighted = true;
    Alpha = 1.0f;
    GUI_GetIconManager()->RefreshHighlightTimer();
}

void GUI_IconBase::UnHighlight()
{
    BHighlighted = false;
    Alpha = GUI_GetIconManager()->FadeAlpha;
    if (PConnector) PConnector->UnHighlight();
    RingColour = RestRing;
}

void GUI_IconBase::Update()
{
    APP_Input* input = GetInput();
    // A mouse claimed elsewhere counts as not hovering, so the icon stays as UnHighlight left it
    // this frame.
    if (!PointInside(input->MouseX, input->MouseY) || input->BMouseClaimed) return;
    if (input->StillFrames >= kHoverFrames)
    {
        if (GUI_GetFeatureManager()->IsFeatureEnabled("ICON_MOUSEOVERS"))
        {
            // The lines light along with the icon. With the feature switched off neither does, and
            // the ring colour set below stays unseen because Draw shows the ring just for a lit
            // icon.
            if (PConnector) PConnector->Highlight();
            Highlight();
        }
        RingColour = HoverRing;
    }
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

bool GUI_IconBase::Touch()
{
    if (!PTooltip) return false;
    PTooltip->Ping(false);
    return true;
}

bool GUI_IconBase::PointInside(float x, float y)
{
    const V2 c = Centre();
    const float half = static_cast<float>((Rect.right - Rect.left) / 2);
    const float dx = x - c.x, dy = y - c.y;
    // Squares are compared, which saves the root. For an icon 40 wide, a point 15 right and 15
    // below the centre gives 450 against 400: outside, although it lies within the square.
    return dx * dx + dy * dy <= half * half;
}

void GUI_IconBase::Draw()
{
    GUI_IconManager* manager = GUI_GetIconManager();
    Alpha = BHighlighted ? 1.0f : manager->FadeAlpha;
    const int a = BHighlighted ? 255 : static_cast<int>(Alpha * 255.0f);
    // Opacity below 1/255 rounds down to 0, and the icon then skips its tooltip as well as its
    // sprites.
    if (a < 1) return;
    BaseTop.a = BaseBottom.a = PictureTint.a = RingColour.a = a;
    BaseSprite.SetColorGradient(BaseTop, BaseBottom);
    PictureSprite.SetVertexColor(PictureTint);
    RingSprite.SetVertexColor(RingColour);
    // Queued sprites appear when the manager draws its batches, so a redraw outside that pass has
    // to draw them directly.
    if (GUI_GetTutorialHighlighter()->BDrawing)
    {
        BaseSprite.Draw();
        PictureSprite.Draw();
        if (BHighlighted) RingSprite.Draw();
    }
    else
    {
        manager->Bases.Add(&BaseSprite);
        manager->Pictures.Add(&PictureSprite);
        if (BHighlighted) manager->Rings.Add(&RingSprite);
    }
    if (!PTooltip) return;
    if (PTooltip->Fade > 0 && !BTooltipPlaced)
    {
        // Centred under the icon, overlapping its lower eighth.
        GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
        const float h = static_cast<float>(Rect.bottom - Rect.top);
        // An icon 40 high with its bottom at 200 gets its tooltip at 195.
        PTooltip->ReCalcPosition(Centre().x - PTooltip->CalcWidth() / 2, Rect.bottom - h / 8);
        BTooltipPlaced = true;
    }
    PTooltip->Draw();
}
