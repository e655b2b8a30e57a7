// The entries of the quarterly report's grid.
#include "GUI_NextTurnItem.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_Cabinet.h"
#include "GUI_Dilemma.h"
#include "GUI_Event.h"
#include "GUI_Finance.h"
#include "GUI_ImageMessage.h"
#include "GUI_Intel.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_MinisterWarning.h"
#include "GUI_NextTurn.h"
#include "GUI_PartyManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SituationDetails.h"
#include "GUI_SituationMessage.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_Transition.h"
#include "GUI_VotingIntentions.h"
#include "LibTextEngine.h"
#include "SIM_Dilemma.h"
#include "SIM_Event.h"
#include "SIM_Issue.h"
#include "SIM_Minister.h"
#include "SIM_ReportManager.h"
#include "SIM_Situation.h"
#include "app_game.h"

namespace
{
// Shows one cell of the report's grid and opens the matching window when it is clicked. The base
// class serves plain report items; GUI_Issue serves notices, and its two subclasses swap the
// picture for a minister's portrait or a situation's icon. MakeFor picks the class from the
// issue's type. Constructors fill in title, text and textures, Initialise lays them out once Rect
// is set, and CheckClick leads to the virtual-style ShowDetails of the entry. The type of an item
// or issue decides which picture, wording, cast and window are used.
constexpr const char* kResignationEvent = "_MinisterialResignation";
constexpr LibColor kGoodTop{18, 218, 63, 255}, kGoodBottom{82, 157, 32, 255};
constexpr LibColor kBadTop{234, 39, 39, 255}, kBadBottom{157, 32, 32, 255};

SIM_Neuron* NeuronOf(SIM_Issue* issue)
{
    // The cast is not checked at run time. Callers go by the issue's Type for the further cast to
    // a minister, event, dilemma or situation.
    return static_cast<SIM_Neuron*>(issue->PObject);
}
} // namespace

const char* GUI_NextTurnItem::PictureFor(int itemType)
{
    switch (itemType)
    {
    case CReportableItem::ITEM_ECONOMY:
        return "newturn_economy.jpg";
    case CReportableItem::ITEM_SECURITY:
        return "newturn_security.jpg";
    case CReportableItem::ITEM_BUDGET:
        return "newturn_budget.jpg";
    case CReportableItem::ITEM_POPULARITY:
        return "newturn_polls.jpg";
    case CReportableItem::ITEM_ELECTION:
        return "newturn_vote.jpg";
    case CReportableItem::ITEM_CABINET:
        return "newturn_cabinet.jpg";
    default:
        return "";
    }
}

GUI_NextTurnItem* GUI_NextTurnItem::MakeFor(SIM_Issue* issue)
{
    // Situation starts and ends share one class, which tells them apart by Type later. Types
    // without a class of their own become a plain GUI_Issue.
    switch (issue->Type)
    {
    case ISSUE_MINISTER_LOYALTY:
        return new GUI_Loyalty(issue);
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
        return new GUI_NextTurnSituation(issue);
    default:
        return new GUI_Issue(issue);
    }
}

GUI_NextTurnItem::GUI_NextTurnItem(CReportableItem* item) : PItem(item)
{
    Picture.Width = Picture.Height = kPictureSize;
    // Notices pass null here and have their title, text and picture set by the derived
    // constructors.
    if (item)
    {
        Title = item->Title;
        Text = item->Text;
        Picture.SetTexture(PictureFor(item->Type));
    }
    Frame.SetTexture("window_background.dds");
    PTextBox = new GUI_TextContainer();
    AddChild(PTextBox);
}

void GUI_NextTurnItem::Initialise()
{
    Frame.SetPosition(Rect, 16, true);
    Picture.PlaceLocal(Rect.left + 10 + kPictureSize / 2, Rect.top + 10 + kPictureSize / 2);
    // The text begins to the right of the picture with a gap of 10 pixels on either side of it,
    // and 35 below the top to leave room for the title.
    const RECT area{static_cast<int>(Rect.left + 10 + kPictureSize + 10), Rect.top + 35, Rect.right - 10,
                    Rect.bottom - 10};
    // Selected before the text box is initialised, so that the text is laid out in the font Draw
    // uses for it.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    PTextBox->Initialise(Text, area);
    PTextBox->TextColour = GetGame()->ColourGrey;
}

bool GUI_NextTurnItem::HasScrollBar()
{
    return PTextBox && !PTextBox->BFits;
}

bool GUI_NextTurnItem::CheckClick(float x, float y)
{
    if (!MouseInside()) return false;
    GUI_ScrollingWindow* bar = PTextBox ? PTextBox->PScrollBar : nullptr;
    // A click on the text's own scroll bar scrolls and is used up there; without this test it
    // would open the details.
    if (HasScrollBar() && bar && bar->MouseInside())
    {
        bar->CheckClick(x, y);
        return true;
    }
    ShowDetails(); // may delete this entry with the report
    return true;
}

void GUI_NextTurnItem::ProcessInput()
{
    if (MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

void GUI_NextTurnItem::DrawBackground()
{
    Frame.Draw();
}

void GUI_NextTurnItem::QueueTitle(float x, float y, unsigned long colour)
{
    LibTextEngine* text = GetTextEngine();
    // Crops to the space left before the right margin: in an entry 477 wide with the title
    // starting 110 in, 357 pixels remain.
    text->AddQueueString(text->GetCroppedToDots(static_cast<int>(Rect.right - 10 - x), Title), x, y, colour,
                         0, LibTextEngine::LEFT);
}

void GUI_NextTurnItem::Draw()
{
    DrawBackground();
    Picture.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_BOLD_24);
    // Vertex 1 supplies the picture's right edge, so the picture must have been placed before the
    // title is.
    QueueTitle(Picture.Verts[1].sx + 10, static_cast<float>(Rect.top + 10), game->ColourDarkGrey);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    text->ProcessTextQueue(-1);
}

void GUI_NextTurnItem::ShowDetails()
{
    if (!PItem) return;
    // Copied out first so that the switch does not depend on the item.
    const int type = PItem->Type; // the report closes below, and this entry with it
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    switch (type)
    {
    case CReportableItem::ITEM_ECONOMY:
    case CReportableItem::ITEM_BUDGET:
        GUI_Finance::Create();
        GUI_Finance::SetTab(GUI_Finance::kChartsTab);
        break;
    case CReportableItem::ITEM_SECURITY:
        GUI_Intel::Create();
        break;
    case CReportableItem::ITEM_POPULARITY:
        // Started by hand for this window and the party manager. In the other cases the report's
        // destructor starts one if none is running by then.
        GUI_GetTransition()->InitiateTransition();
        GUI_VotingIntentions::Create();
        break;
    case CReportableItem::ITEM_ELECTION:
        GUI_GetTransition()->InitiateTransition();
        GUI_PartyManager::Create();
        break;
    case CReportableItem::ITEM_CABINET:
        GUI_Cabinet::Create();
        break;
    default:
        break;
    }
    // Must stay last, as it deletes the report and this entry with it. An item of a type not
    // listed above opens nothing but still closes the report.
    GUI_NextTurn::Close();
}

GUI_Issue::GUI_Issue(SIM_Issue* issue) : GUI_NextTurnItem(nullptr), PIssue(issue)
{
    Picture.SetTexture(issue ? issue->Texture : std::string());
    if (!issue) return;
    SIM_Neuron* neuron = NeuronOf(issue);
    // The loyalty and situation cases are reached through the subclasses, which run this
    // constructor first and rely on it for title and text.
    switch (issue->Type)
    {
    case ISSUE_DILEMMA:
        if (neuron) Title = neuron->GUIName;
        Text = GTranslation::GetString("DILEMMA_EXPLANATION");
        break;
    case ISSUE_SITSTART:
        if (neuron) Title = neuron->GUIName;
        Text = GTranslation::GetString("NEXTTURN_SITSTART_DESC");
        break;
    case ISSUE_SITEND:
        if (neuron) Title = neuron->GUIName;
        Text = GTranslation::GetString("NEXTTURN_SITEND_DESC");
        break;
    case ISSUE_MINISTER_LOYALTY:
        Title = GTranslation::GetString("MINISTER_MESSAGE");
        if (neuron)
            GTranslation::ReplaceToken(Title, "<NAME>", static_cast<SIM_Minister*>(neuron)->FullName.c_str());
        Text = GTranslation::GetString("MINISTER_MESSAGE_TEXT");
        break;
    case ISSUE_EVENT:
        // A name set on the issue itself wins over the event's general name. Events get a title
        // only; Text stays as it was.
        Title = !issue->DynName.empty() ? issue->DynName : neuron ? neuron->GUIName : std::string();
        break;
    }
}

void GUI_Issue::DrawText(float textLeft, float titleTop)
{
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_BOLD_24);
    QueueTitle(textLeft, titleTop, game->ColourBlack);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The body wraps between the title's left edge and the 10 pixel right margin, and starts 35
    // below the entry's top wherever the title stands.
    text->AddWrappedString(Text, textLeft, static_cast<float>(Rect.top + 35), (Rect.right - 10) - textLeft,
                           game->ColourGrey, -1);
    text->ProcessTextQueue(-1);
}

void GUI_Issue::Draw()
{
    DrawBackground();
    // Placed again on each draw, overriding the spot Initialise chose; DrawText takes its left
    // edge and title height from the vertices this sets.
    Picture.PlaceLocal(Rect.left + 50.0f, Rect.top + 50.0f);
    Picture.Draw();
    DrawText(Picture.Verts[1].sx + 10, Picture.Verts[0].sy + 4);
}

void GUI_Issue::ShowDetails()
{
    // Unlike the base version, this one does not call Close on the report after opening a window.
    SIM_Issue* issue = PIssue;
    if (!issue) return;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    SIM_Neuron* neuron = NeuronOf(issue);
    // Tested before the switch because every case there uses the object. The click has already
    // sounded, but nothing opens.
    if (!neuron)
    {
        GetDebug()->DebugOut("Report entry: the notice names nothing to open");
        return;
    }
    switch (issue->Type)
    {
    case ISSUE_DILEMMA:
        GUI_Dilemma::Create(static_cast<SIM_Dilemma*>(neuron));
        break;
    case ISSUE_SITSTART:
        GUI_SituationDetails::Create(static_cast<SIM_Situation*>(neuron));
        break;
    case ISSUE_SITEND:
    {
        SIM_Situation* situation = static_cast<SIM_Situation*>(neuron);
        GUI_SituationMessage::Create(situation->IconTexture, situation->GUIName, situation->EndMessage,
                                     situation);
        break;
    }
    case ISSUE_MINISTER_LOYALTY:
        GUI_MinisterWarning::Create(static_cast<SIM_Minister*>(neuron));
        break;
    case ISSUE_EVENT:
    {
        SIM_Event* event = static_cast<SIM_Event*>(neuron);
        // A resignation is recognised by its event name and gets a message with a button to the
        // cabinet, while other events open the event window.
        if (event->Name != kResignationEvent)
        {
            GUI_Event::Create(event);
            break;
        }
        GUI_ImageMessage::Create(event->Texture, event->GUIName, event->Description, "MANAGE_CABINET",
                                 &GUI_Cabinet::StaticCreate);
        if (!event->GUISound.empty())
        {
            const int source = GUI_GetSounds()->Play2DSound(event->GUISound, 1.0f, false, false);
            // The sound starts after the message is created, so its source can be handed to that
            // window; the window is checked in case none is open.
            if (GUI_ImageMessage::PTheWindow) GUI_ImageMessage::PTheWindow->SoundSource = source;
        }
        break;
    }
    }
}

GUI_Loyalty::GUI_Loyalty(SIM_Issue* issue) : GUI_Issue(issue)
{
    GAssert(issue != nullptr, __FILE__, __LINE__, "pissue");
    GAssert(issue && issue->Type == ISSUE_MINISTER_LOYALTY, __FILE__, __LINE__,
            "pissue->Type == ISSUE_MINISTER_LOYALTY");
    if (issue) PMinister = static_cast<SIM_Minister*>(issue->PObject);
    // The asserts above do not replace this test: without a minister the entry goes on without a
    // portrait, and PlacePortrait checks for that.
    if (!PMinister) return;
    // The pool was composed when the game began; a face the device lost is composed here.
    PPortrait = new GUI_MinisterPortrait;
    PPortrait->SetMinister(&PMinister->Portrait);
    // Added after the text box, which the base constructor has already added; the drawing order
    // noted in Draw rests on this.
    AddChild(PPortrait);
}

void GUI_Loyalty::PlacePortrait()
{
    if (!PPortrait) return;
    const float left = Rect.left + kPortraitMargin, top = Rect.top + kPortraitMargin;
    PPortrait->SetPosition(left, top, left + kPictureSize, top + kPictureSize);
}

void GUI_Loyalty::Initialise()
{
    GUI_NextTurnItem::Initialise();
    PlacePortrait();
}

void GUI_Loyalty::Draw()
{
    DrawBackground();
    // Repeated before each draw so that the portrait follows the entry if Rect has changed since
    // Initialise.
    PlacePortrait();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren(); // the warning text, then the portrait
    text->ProcessTextQueue(-1);
    // Worked out from Rect and the margin, not from Picture's vertices, because the portrait
    // stands in for Picture in this entry.
    const float right = Rect.left + kPortraitMargin + kPictureSize, top = Rect.top + kPortraitMargin;
    game->SetFont(APP_Game::FONT_BOLD_24);
    QueueTitle(right + 10, top + 4, game->ColourBlack);
    text->ProcessTextQueue(-1);
}

GUI_NextTurnSituation::GUI_NextTurnSituation(SIM_Issue* issue) : GUI_Issue(issue)
{
    GAssert(issue != nullptr, __FILE__, __LINE__, "pissue");
    GAssert(issue && (issue->Type == ISSUE_SITSTART || issue->Type == ISSUE_SITEND), __FILE__, __LINE__,
            "pissue->Type == ISSUE_SITSTART || pissue->Type == ISSUE_SITEND");
    if (issue) PSituation = static_cast<SIM_Situation*>(issue->PObject);
    // Icon and ring scale with the base picture: a size of 80 would give an icon of 50 and a ring
    // of 70, so both fit inside it.
    Icon.Width = Icon.Height = 0.625f * kPictureSize;
    Ring.Width = Ring.Height = 0.875f * kPictureSize;
    // Replaces the issue's own texture, which the GUI_Issue constructor has just set.
    Picture.SetTexture("ui_icon_base.dds");
    // A missing situation counts as bad and gets the red gradient.
    const bool good = PSituation && PSituation->BGood;
    Picture.SetColorGradient(good ? kGoodTop : kBadTop, good ? kGoodBottom : kBadBottom);
    Icon.SetTexture(PSituation ? PSituation->IconTexture : std::string());
    Icon.SetVertexColor(24, 24, 24, 255);
    Ring.SetTexture("circ_highlight.dds");
}

void GUI_NextTurnSituation::Draw()
{
    DrawBackground();
    const float x = Rect.left + 45.0f, y = (Rect.top + Rect.bottom) / 2.0f;
    // The order matters, since all three share one centre: the base is drawn first, then the icon,
    // then the ring on top. In an entry 125 high that centre lies 62.5 below the top.
    for (CTexturedSprite* s : {&Picture, &Icon, &Ring})
    {
        s->PlaceLocal(x, y);
        s->Draw();
    }
    DrawText(Picture.Verts[1].sx + 10, static_cast<float>(Rect.top + 14));
}
