// The choice widgets: a check-box group's labels, values, clicks, refusals and layout, and a
// drop-down list whose column the window manager closes with the other dialogs.
#include "../GUI_WidgetDisplay.h"

#include "GTranslation.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_DropDownList.h"
#include "GUI_FeatureManager.h"
#include "GUI_TextEditWindow.h"

#include <string>

namespace
{
using ChoiceTest = guitest::WidgetDisplayTest;

// A group of options 1, 2, 3 and no limit on (100, 100, 700, 180), laid out.
struct Group
{
    // The position and the options come before Initialise, so the labels and option rectangles the
    // tests read are those of a finished layout.
    Group() : W("Turns")
    {
        W.SetPosition(100, 100, 700, 180);
        for (int v : {1, 2, 3, GUI_CheckBoxGroup::kNoLimit})
            W.AddOption(v);
        W.Initialise();
    }
    // Gives one character per option in the order of W.Options, so "-x--" means that the second
    // alone is checked. Comparing the whole string also catches an extra box left checked.
    std::string Checked() const
    {
        std::string s;
        for (GUI_CheckButton* o : W.Options)
            s += o->BChecked ? 'x' : '-';
        return s;
    }
    GUI_CheckBoxGroup W;
};

TEST_F(ChoiceTest, AGroupLabelsItsOptionsAndSetValueChecksTheOneCarryingIt)
{
    Group g;
    ASSERT_EQ(g.W.Options.size(), 4u);
    EXPECT_STREQ(g.W.Options[0]->Label, "1");
    EXPECT_STREQ(g.W.Options[2]->Label, "3");
    EXPECT_STREQ(g.W.Options[3]->Label, GTranslation::GetString("NOLIMIT"));
    // The key must not appear as the label: a lookup that merely handed "NOLIMIT" back would pass
    // the line above but fail here.
    EXPECT_STRNE(g.W.Options[3]->Label, "NOLIMIT");

    struct Case
    {
        int Value;
        const char* Checked;
    } const cases[] = {{-1, "---x"}, {2, "-x--"}, {7, "----"}, {1, "x---"}};
    // The cases share one group, so each starts from the state the last one left. 7 matches no
    // option: every box is cleared, yet Value still becomes 7. The final case leaves Value at 1,
    // which the check after UncheckAll relies on.
    for (const Case& c : cases)
    {
        g.W.SetValue(c.Value);
        EXPECT_EQ(g.Checked(), c.Checked) << c.Value;
        EXPECT_EQ(g.W.Value, c.Value);
    }
    g.W.UncheckAll();
    EXPECT_EQ(g.Checked(), "----");
    EXPECT_EQ(g.W.Value, 1) << "the value stays";
}

TEST_F(ChoiceTest, TheOptionsLieSideBySideCentredBelowTheTitle)
{
    Group g;
    int total = 0;
    for (GUI_CheckButton* o : g.W.Options)
    {
        // The group runs from 100 to 180 vertically, so the options fill its lower 40 pixels and
        // leave 100 to 140 to the title.
        EXPECT_EQ(o->Rect.top, 140);
        EXPECT_EQ(o->Rect.bottom, 180);
        total += o->Rect.right - o->Rect.left;
    }
    for (size_t i = 1; i < g.W.Options.size(); ++i)
        EXPECT_EQ(g.W.Options[i]->Rect.left, g.W.Options[i - 1]->Rect.right);
    const int left = g.W.Options.front()->Rect.left, right = g.W.Options.back()->Rect.right;
    EXPECT_EQ(right - left, total);
    // The margins may differ by one pixel because an odd remainder cannot be halved: options 301
    // wide in the 600 would leave 149 and 150.
    EXPECT_NEAR(left - 100, 700 - right, 1);
}

TEST_F(ChoiceTest, AClickChecksOnlyThatOptionWithTheHeavyClickUnlessRefused)
{
    Group g;
    // Starting from a checked option makes the click prove both halves: option 1 is cleared and
    // option 3 is set.
    g.W.SetValue(1);
    const RECT box = g.W.Options[2]->BoxRect();
    const float x = (box.left + box.right) / 2.0f, y = (box.top + box.bottom) / 2.0f;
    EXPECT_TRUE(ClickAt(g.W, x, y));
    EXPECT_EQ(g.Checked(), "--x-");
    EXPECT_EQ(g.W.Value, 3);
    EXPECT_EQ(Sounds, (std::vector<std::string>{"#2@1.0"}));
    EXPECT_TRUE(ClickAt(g.W, x, y)) << "the checked option stays checked";
    EXPECT_EQ(g.Checked(), "--x-");
    EXPECT_FALSE(ClickAt(g.W, x, 110)) << "the title row is no box";

    // While the tutorial allows only another button, the group keeps its value.
    GUI_GetFeatureManager()->AddAllowedButton("SOMETHING_ELSE");
    const RECT first = g.W.Options[0]->BoxRect();
    // The refused click still returns true, so the group takes it although neither the boxes nor
    // Value change.
    EXPECT_TRUE(ClickAt(g.W, first.left + 5.0f, first.top + 5.0f));
    // The allowed list belongs to the feature manager and not to the group, so it is cleared here
    // to keep the restriction from reaching later code.
    GUI_GetFeatureManager()->ClearAllowedButtons();
    EXPECT_EQ(g.Checked(), "--x-");
    EXPECT_EQ(g.W.Value, 3);
    // One sound was recorded after the first click, so the three later clicks together added just
    // one.
    EXPECT_EQ(Sounds.size(), 2u);
}

TEST_F(ChoiceTest, ADropDownShowsTheLastAddedOrChosenEntryAndSurvivesTheDialogsClosing)
{
    auto* list = new GUI_DropDownList;
    list->SetPosition(100, 100, 300, 130);
    for (const char* e : {"A", "B", "C"})
        list->AddEntry(e);
    EXPECT_EQ(list->GetText(), "C");
    list->SetText("typed");
    EXPECT_EQ(list->GetText(), "typed");

    ASSERT_TRUE(ClickAt(*list, 200, 115));
    ASSERT_TRUE(list->BExpanded);
    GUI_DropDownListContainer* column = list->PContainer;
    EXPECT_EQ(column->Rect.top, 130);
    // 130 to 170 is 40 pixels for three entries, that is (3 - 1) * 20, while all three rows still
    // exist as children.
    EXPECT_EQ(column->Rect.bottom, 170) << "one row short of three";
    EXPECT_EQ(column->Children.size(), 3u);
    // 135 is 5 pixels below the column's top, inside the first row, hence "A".
    EXPECT_TRUE(ClickAt(*column, 200, 135));
    EXPECT_EQ(list->GetText(), "A");
    EXPECT_FALSE(list->BExpanded);
    EXPECT_TRUE(column->Children.empty());

    // The screen closing every dialog while the column is open.
    ClickAt(*list, 200, 115);
    ASSERT_TRUE(list->BExpanded);
    // Closing from outside must only collapse the column. The list keeps its PContainer and the
    // entries in it, and the next click builds the three rows again from them.
    GUI_GetWindowManager()->CloseAllDialogs();
    EXPECT_FALSE(list->BExpanded);
    ASSERT_NE(list->PContainer, nullptr);
    EXPECT_EQ(list->PContainer->Entries.size(), 3u);
    ClickAt(*list, 200, 115);
    EXPECT_TRUE(list->BExpanded);
    EXPECT_EQ(list->PContainer->Children.size(), 3u);

    // Called while the column is open, so it has to close it as well as empty the entries and the
    // text.
    list->ClearContents();
    EXPECT_FALSE(list->BExpanded);
    EXPECT_TRUE(list->PContainer->Entries.empty());
    EXPECT_EQ(list->GetText(), "");
    EXPECT_TRUE(GUI_GetWindowManager()->ModalWindows.empty());
    delete list;
}
} // namespace
