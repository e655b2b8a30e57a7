// The root of every window and widget: a screen rectangle with a size, an optional name and attached
// elements.
#include "GUI_BaseElement.h"

#include "GEngine.h"

#include <algorithm>

namespace
{
// Keeps the screen rectangle of an interface element, moves attached elements along with it and
// finds elements by name. SetPosition updates Rect and passes the move down through Relatives,
// while the other placing methods change only the element itself. A shared registry holds the
// named elements until their destructors take them out.
constexpr int kTopMargin = 30; // keeps a window's title clear of the top strip
}

std::vector<GUI_BaseElement*> GUI_BaseElement::NamedElements;

GUI_BaseElement::~GUI_BaseElement()
{
    if (PDrawing == this) PDrawing = nullptr; // deleted from inside its own drawing
    auto it = std::find(NamedElements.begin(), NamedElements.end(), this);
    if (it != NamedElements.end()) NamedElements.erase(it);
    // Records shared by several entries are freed once.
    std::sort(Relatives.begin(), Relatives.end());
    Relatives.erase(std::unique(Relatives.begin(), Relatives.end()), Relatives.end());
    for (Relative* r : Relatives)
        delete r;
}

bool GUI_BaseElement::CheckClick(float, float)
{
    return false;
}

void GUI_BaseElement::Draw() {}

void GUI_BaseElement::DrawMarked()
{
    MarkDrawn();
    DrawnOrder = ++DrawCount;
    // The outer element is held in a local, so nested drawing restores it even when this element
    // deletes itself and its destructor clears PDrawing.
    GUI_BaseElement* outer = PDrawing;
    PDrawing = this;
    Draw(); // may delete this element: nothing of it is touched afterwards
    PDrawing = outer;
}

// Centres with integer halves: width 301 on a screen 800 wide gives left 250 and right 551.
// Attached elements are not moved.
void GUI_BaseElement::PlaceCentral()
{
    const GEngine* engine = GEngine::GetEngine();
    Rect.left = engine->CurrentMode.Width / 2 - Width / 2;
    Rect.top = engine->CurrentMode.Height / 2 - Height / 2;
    Rect.right = Rect.left + Width;
    Rect.bottom = Rect.top + Height;
}

void GUI_BaseElement::SetPosition(float left, float top, float right, float bottom)
{
    Rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    Width = static_cast<int>(right - left);
    Height = static_cast<int>(bottom - top);
    UpdateRelatives();
}

void GUI_BaseElement::SetPosition(float x, float y)
{
    Rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + Width),
            static_cast<int>(y + Height)};
    UpdateRelatives();
}

// Rect keeps its old extent until the element is next placed by a point or centred.
void GUI_BaseElement::SetSize(float width, float height)
{
    Width = static_cast<int>(width);
    Height = static_cast<int>(height);
}

// The left and top edges count as inside, the right and bottom edges as outside.
bool GUI_BaseElement::PtInside(float x, float y)
{
    return PtInRect(&Rect, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)});
}

// The order decides which edge wins when the element does not fit. On a screen 600 high, an
// element 580 high is first put at top 30, bottom 610, then moved up to top 20, bottom 600.
void GUI_BaseElement::ForceOnscreen()
{
    const GEngine* engine = GEngine::GetEngine();
    const int screenW = engine->CurrentMode.Width, screenH = engine->CurrentMode.Height;
    if (Rect.top < kTopMargin)
    {
        Rect.top = kTopMargin;
        Rect.bottom = kTopMargin + Height;
    }
    if (Rect.bottom > screenH)
    {
        Rect.bottom = screenH;
        Rect.top = screenH - Height;
    }
    if (Rect.right > screenW)
    {
        Rect.right = screenW;
        Rect.left = screenW - Width;
    }
    // Tested last, so an element wider than the screen keeps its left edge visible.
    if (Rect.left < 0)
    {
        Rect.left = 0;
        Rect.right = Width;
    }
}

// Takes the offset from the two current positions, so both must be placed beforehand.
void GUI_BaseElement::AddRelative(GUI_BaseElement* e)
{
    AddRelative(e,
                V2{static_cast<float>(e->Rect.left - Rect.left), static_cast<float>(e->Rect.top - Rect.top)});
}

void GUI_BaseElement::AddRelative(GUI_BaseElement* e, V2 offset)
{
    // The record is owned here but the element is not; remove it before it is destroyed, or
    // UpdateRelatives will follow a dead pointer.
    Relatives.push_back(new Relative{e, offset.x, offset.y});
}

void GUI_BaseElement::RemoveRelative(GUI_BaseElement* e)
{
    auto it = std::find_if(Relatives.begin(), Relatives.end(), [e](Relative* r) { return r->PElement == e; });
    if (it == Relatives.end()) return;
    Relative* record = *it;
    // Drops every entry that shares this record before it is freed once.
    Relatives.erase(std::remove(Relatives.begin(), Relatives.end(), record), Relatives.end());
    delete record;
}

void GUI_BaseElement::UpdateRelatives()
{
    for (Relative* r : Relatives)
    {
        GUI_BaseElement* e = r->PElement;
        const float x = Rect.left + r->Dx, y = Rect.top + r->Dy;
        e->Rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + e->Width),
                   static_cast<int>(y + e->Height)};
        // Recurses through the attached elements, so attachments must never form a cycle.
        e->UpdateRelatives();
    }
}

void GUI_BaseElement::SetName(std::string const& name)
{
    Name = name;
    auto it = std::find(NamedElements.begin(), NamedElements.end(), this);
    // Renaming moves the element to the end of the registry; with duplicate names, GetByName
    // returns the one named earliest.
    if (it != NamedElements.end()) NamedElements.erase(it);
    NamedElements.push_back(this);
}

GUI_BaseElement* GUI_BaseElement::GetByName(char const* name)
{
    if (!name) return nullptr;
    for (GUI_BaseElement* e : NamedElements)
        if (e->Name == name) return e;
    return nullptr;
}

void GUI_BaseElementList::Draw()
{
    // Calls Draw directly, so DrawnOrder and PDrawing are not updated by this list.
    for (GUI_BaseElement* e : Elements)
        e->Draw();
    Elements.clear();
}
