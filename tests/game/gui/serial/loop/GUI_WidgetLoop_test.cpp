// Widgets through the real program: typed UTF-8 and keys pushed into the loop reach the
// focused edit box through the screen's key receiver, the filter and the bounds hold,
// Ctrl+V pastes, and a drop-down's open column closes on a click beside it (which goes on)
// and on Escape alone.
#include "GUI_DropDownList.h"
#include "GUI_GameModeBase.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// A screen that is nothing but the window manager, and closes the top dialog on Escape.
struct WidgetScreen : GUI_GameModeBase
{
    void Draw() override { GUI_GetWindowManager()->Draw(); }
    void ProcessInput() override { GUI_GetWindowManager()->ProcessInput(); }
    void CheckClick() override { GUI_GetWindowManager()->CheckClick(); }
    void HandleKey(unsigned int key) override
    {
        if (key == SDL_SCANCODE_ESCAPE && GUI_GetWindowManager()->CloseTopDialog()) return;
        GUI_GameModeBase::HandleKey(key);
    }
};
WidgetScreen Screen;

// A registered plain window that counts the clicks it is offered.
struct Panel : GUI_WindowBase
{
    explicit Panel(RECT r)
    {
        SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
        AddToGUI();
    }
    bool CheckClick(float x, float y) override
    {
        ++Clicks;
        return GUI_WindowBase::CheckClick(x, y);
    }
    void Draw() override
    {
        GUI_WindowBase::Draw();
        DrawChildren();
    }
    int Clicks = 0;
};

class WidgetLoopTest : public qvtest::AppLoopTest
{
public:
    void RegisterScreens() override
    {
        AppLoopTest::RegisterScreens();
        GetGame()->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                                [] { return static_cast<GUI_GameModeBase*>(&Screen); });
    }

protected:
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        GUI_GetWindowManager()->CloseAll();
        AppLoopTest::TearDown();
    }
    // Leaves the splash for the widget screen.
    void ToScreen()
    {
        Frame();
        Key(SDL_SCANCODE_ESCAPE);
        Frame();
        ASSERT_EQ(GetGame()->PCurrentMode, &Screen);
    }
    // A registered edit box on (100, 100, 400, 130), clicked into focus.
    GUI_TextEditWindow* FocusedBox(int maxLength)
    {
        auto* box = new GUI_TextEditWindow("", maxLength);
        box->SetPosition(100, 100, 400, 130);
        box->AddToGUI();
        Click(150, 115);
        Frame();
        EXPECT_TRUE(box->BEditing);
        EXPECT_EQ(Screen.PKeyboardHandler, box);
        return box;
    }
};

TEST_F(WidgetLoopTest, TypedUtf8ArrivesAsWindows1252BytesInOrder)
{
    ToScreen();
    GUI_TextEditWindow* box = FocusedBox(40);
    Text("Soci\xC3\xA9t\xC3\xA9");
    Key(SDL_SCANCODE_SPACE);
    Text(" "); // a typed space comes twice: as the key and as text, which the filter drops
    Text("2\xC2\xA3");
    Frame();
    EXPECT_EQ(box->Text, "Soci\xE9t\xE9 2\xA3");
    Text("abc"); // an input method may send several characters in one event
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_BACKSPACE);
    Frame();
    EXPECT_EQ(box->Text, "Soci\xE9t\xE9 2\xA3"
                         "ac");
    Key(SDL_SCANCODE_RETURN);
    Text("x");
    Frame();
    EXPECT_FALSE(box->BEditing);
    EXPECT_EQ(Screen.PKeyboardHandler, nullptr);
    EXPECT_EQ(box->Text, "Soci\xE9t\xE9 2\xA3"
                         "ac")
        << "no receiver after Return";
}

TEST_F(WidgetLoopTest, AFileNameBoxRefusesTheMarksOfPathsAndEveryByteAbove127)
{
    ToScreen();
    GUI_TextEditWindow* box = FocusedBox(40);
    box->BFileNameMode = true;
    Text("a*b.c/d:e<f>g?h\\i\xC3\xA9j\xC2\xA3k");
    Frame();
    EXPECT_EQ(box->Text, "abcdefghijk");
}

TEST_F(WidgetLoopTest, ANumberBoxClampsToItsBoundAndStopsTakingKeys)
{
    ToScreen();
    GUI_TextEditWindow* box = FocusedBox(4);
    box->SetType(GUI_TextEditWindow::NUMBER);
    box->SetMinMax(1, 10);
    Text("2");
    Text("5");
    Frame();
    EXPECT_EQ(box->Text, "10");
    EXPECT_FALSE(box->BEditing);
    Text("3");
    Frame();
    EXPECT_EQ(box->Text, "10");
}

TEST_F(WidgetLoopTest, CtrlVPastesTheClipboardFilteredAndCutToTheLength)
{
    ToScreen();
    ASSERT_EQ(SDL_SetClipboardText("Soci\xC3\xA9t\xC3\xA9 \"2\"\xC2\xA3 and more"), 0);
    GUI_TextEditWindow* box = FocusedBox(12);
    Key(SDL_SCANCODE_V); // without Ctrl: nothing
    Frame();
    EXPECT_EQ(box->Text, "");
    SDL_SetModState(KMOD_LCTRL); // pushed events do not set the modifiers
    Key(SDL_SCANCODE_V);
    Frame();
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(box->Text, "Soci\xE9t\xE9 2\xA3 a");
}

// The open column takes the clicks first. One beside it closes it; beside the list too, it is
// the edit box's click beside the box: the typing ends and the click reaches what lies under
// it (the screen's Play after a typed name). On the list itself it only closes the column.
TEST_F(WidgetLoopTest, AnOpenColumnClosesOnAClickBesideItThatGoesOnAndEscapeClosesOnlyTheColumn)
{
    ToScreen();
    auto* screen = new Panel({50, 50, 600, 400});
    auto* list = new GUI_DropDownList;
    list->SetPosition(100, 100, 300, 130);
    screen->AddChild(list);
    for (const char* entry : {"A", "B", "C"})
        list->AddEntry(entry);
    auto* other = new Panel({700, 100, 900, 300});
    EXPECT_EQ(list->GetText(), "C");

    Click(200, 115);
    Frame();
    ASSERT_TRUE(list->BExpanded);
    GUI_DropDownListContainer* column = list->PContainer;
    EXPECT_TRUE(column->BInGUI);
    EXPECT_TRUE(list->PEditBox->BEditing);
    Text("x");
    Frame();
    EXPECT_EQ(list->GetText(), "Cx");
    other->Clicks = 0;
    Click(800, 200);
    Frame();
    EXPECT_FALSE(list->BExpanded) << "a click outside closes it";
    EXPECT_EQ(other->Clicks, 1) << "and goes on to the window under it";
    EXPECT_FALSE(list->PEditBox->BEditing);
    Text("y");
    Frame();
    EXPECT_EQ(list->GetText(), "Cx") << "the typing ended";

    Click(200, 115);
    Frame();
    ASSERT_TRUE(list->BExpanded);
    Click(200, 115);
    Frame();
    EXPECT_FALSE(list->BExpanded) << "a click on the list closes the open column and opens nothing";
    EXPECT_TRUE(list->PEditBox->BEditing) << "the click was in the box";

    Click(200, 115);
    Frame();
    ASSERT_TRUE(list->BExpanded);
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_FALSE(list->BExpanded);
    EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.size(), 0u);
    ASSERT_EQ(list->PContainer->Entries.size(), 3u) << "the entries survive";
    EXPECT_FALSE(list->PContainer->BInGUI);

    Click(200, 115);
    Frame();
    ASSERT_TRUE(list->BExpanded);
    Click(200, 130 + 40 + 10); // the last row, below the column's own rectangle
    Frame();
    EXPECT_FALSE(list->BExpanded);
    EXPECT_EQ(list->GetText(), "C");
    Click(200, 115);
    Frame();
    Click(200, 130 + 10);
    Frame();
    EXPECT_EQ(list->GetText(), "A");
    delete other;
    delete screen;
}
} // namespace
