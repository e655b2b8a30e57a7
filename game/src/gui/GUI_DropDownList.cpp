// A drop-down list: the current value in an edit box and, on a click, a column of entries below it.
#include "GUI_DropDownList.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "app_game.h"
#include "GUI_TextEditWindow.h"
#include "LibTextEngine.h"

namespace
{
constexpr unsigned int kListFill = 0xFFC8C8C8; // also an entry under the mouse
constexpr unsigned int kEdge = 0xFF808080;
constexpr unsigned int kEntryFill = 0xFFFFFFFF;
constexpr int kIndent = 10; // the column starts right of the list's left edge
} // namespace

// ---- Entry ----

GUI_DropDownListEntry::GUI_DropDownListEntry(std::string text, GUI_DropDownList* owner)
    : Text(std::move(text)), POwner(owner)
{
}

bool GUI_DropDownListEntry::CheckClick(float, float)
{
    if (!BVisible || !MouseInside()) return false;
    GUI_DropDownList* list = POwner;
    list->SetText(Text);
    list->Collapse();
    list->OnSelectionChange(); // last: the callback may rebuild the list
    return true;
}

void GUI_DropDownListEntry::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (MouseInside()) SetCursorClickable();
}

void GUI_DropDownListEntry::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&Rect, MouseInside() ? kListFill : kEntryFill);
    engine->FrameRect(&Rect, kEdge);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Text, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         GetGame()->ColourBlack, static_cast<float>(Width - 10), LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1); // before the next row's fill covers it
}

// ---- Column ----

GUI_DropDownListContainer::GUI_DropDownListContainer(GUI_DropDownList* owner) : POwner(owner) {}

GUI_DropDownListContainer::~GUI_DropDownListContainer()
{
    for (GUI_DropDownListEntry* e : Entries)
        RemoveChild(e);
    if (POwner && POwner->PContainer == this)
    {
        // Deleted by the window manager (Escape, closing the dialogs): the list collapses and
        // keeps its entries in a fresh column.
        auto* fresh = new GUI_DropDownListContainer(POwner);
        fresh->Entries = std::move(Entries);
        POwner->PContainer = fresh;
        POwner->BExpanded = false;
    }
    for (GUI_DropDownListEntry* e : Entries)
        delete e;
    Entries.clear();
}

void GUI_DropDownListContainer::Expand()
{
    const RECT l = POwner->Rect;
    const int h = static_cast<int>(GUI_DropDownListEntry::kHeight);
    for (size_t k = 0; k < Entries.size(); ++k)
    {
        const int top = l.bottom + h * static_cast<int>(k);
        Entries[k]->SetPosition(float(l.left + kIndent), float(top), float(l.right), float(top + h));
        AddChild(Entries[k]);
    }
    SavedRect = Rect;
    // One row short: the last row lies below the column and is reached through the children.
    const int rows = static_cast<int>(Entries.size()) - 1;
    SetPosition(float(l.left + kIndent), float(l.bottom), float(l.right), float(l.bottom + h * rows));
    AddToGUI();
    SetModal(true);
}

void GUI_DropDownListContainer::Collapse()
{
    for (GUI_DropDownListEntry* e : Entries)
        RemoveChild(e);
    SetPosition(float(SavedRect.left), float(SavedRect.top), float(SavedRect.right), float(SavedRect.bottom));
    SetModal(false);
    RemoveFromGUI();
}

bool GUI_DropDownListContainer::CheckClick(float x, float y)
{
    const uint64_t self = Token.Serial();
    const bool taken = GUI_WindowBase::CheckClick(x, y);
    if (!GUI_LiveToken::IsLive(self)) return true;
    if (MouseInside() || !POwner->BExpanded) return taken;
    // A click beside the open column closes it. On the list itself that is all it does;
    // anywhere else it also ends the typing in the list's box and, as a click beside an edit
    // box, is not taken: the window manager hands it on to what lies under it.
    GUI_DropDownList* list = POwner;
    list->Collapse();
    if (list->MouseInside()) return true;
    list->PEditBox->StopEditing();
    return false;
}

void GUI_DropDownListContainer::Draw()
{
    DrawChildren();
}

// ---- List ----

GUI_DropDownList::GUI_DropDownList()
    : PEditBox(new GUI_TextEditWindow("", kMaxTextLength)), PContainer(new GUI_DropDownListContainer(this))
{
    AddChild(PEditBox);
}

GUI_DropDownList::~GUI_DropDownList()
{
    GUI_DropDownListContainer* column = PContainer;
    PContainer = nullptr; // the column then deletes its entries
    delete column;
}

void GUI_DropDownList::AddEntry(std::string text)
{
    PContainer->Entries.push_back(new GUI_DropDownListEntry(text, this));
    SetText(std::move(text));
}

void GUI_DropDownList::SetText(std::string text)
{
    // Shown as given: a value is not typed, so the edit box's filter does not apply.
    PEditBox->StopEditing();
    PEditBox->Text = std::move(text);
    PEditBox->Caret = static_cast<int>(PEditBox->Text.size());
}

std::string GUI_DropDownList::GetText() const
{
    return PEditBox->Text;
}

void GUI_DropDownList::ClearContents()
{
    if (BExpanded) Collapse();
    GAssert(PContainer != nullptr, __FILE__, __LINE__, "PContainer");
    if (PContainer)
    {
        for (GUI_DropDownListEntry* e : PContainer->Entries)
        {
            PContainer->RemoveChild(e);
            delete e;
        }
        PContainer->Entries.clear();
    }
    SetText("");
}

void GUI_DropDownList::Expand()
{
    BExpanded = true;
    PContainer->Expand();
}

void GUI_DropDownList::Collapse()
{
    BExpanded = false;
    PContainer->Collapse();
}

void GUI_DropDownList::OnSelectionChange()
{
    if (PSelectionCallback) PSelectionCallback(0);
}

void GUI_DropDownList::PopulateFromDirectory(std::string pattern)
{
    GFileList files;
    files.AddFiles(pattern);
    for (const std::string& name : files.Files)
        AddEntry(name);
}

bool GUI_DropDownList::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    const uint64_t self = Token.Serial();
    GUI_WindowBase::CheckClick(x, y); // the edit box takes the focus
    if (!GUI_LiveToken::IsLive(self)) return true;
    if (!MouseInside()) return false;
    if (BExpanded)
        Collapse();
    else
        Expand();
    return true;
}

void GUI_DropDownList::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (MouseInside()) SetCursorClickable();
}

void GUI_DropDownList::Draw()
{
    if (!BVisible) return;
    PEditBox->SetPosition(float(Rect.left), float(Rect.top), float(Rect.right), float(Rect.bottom));
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&Rect, kListFill);
    engine->FrameRect(&Rect, kEdge);
    DrawChildren();
}
