// A test dialog drawn as the player sees it: frame and shadow, the title cut to width, the
// close icon, text buttons in their four states, check boxes and a tooltip at the screen's
// right edge. Pixels are probed and the picture saved as "gui_dialog.png" in the build folder.
#include "../GUI_ToolkitDisplay.h"

#include "GUI_ButtonText.h"
#include "GUI_CheckButton.h"
#include "GUI_Dialog.h"
#include "GUI_IconButton.h"
#include "GUI_Tooltip.h"

namespace
{
using guitest::ToolkitDisplayTest;

class PictureDialog : public GUI_Dialog
{
public:
    PictureDialog() : GUI_Dialog(true)
    {
        SetPosition(200, 150, 700, 500);
        SetRawTitle("A test dialog whose title is much too long for it to show in full at all");
        const char* labels[4] = {"Normal", "Highlighted", "Disabled", "Selected"};
        for (int i = 0; i < 4; ++i)
        {
            Text[i] = new GUI_ButtonText("", nullptr, 0);
            Text[i]->SetRawText(labels[i]);
            Text[i]->SetPosition(230.0f, 220.0f + 50 * i, 430.0f, 260.0f + 50 * i);
            AddButton(Text[i]);
        }
        Text[2]->BEnabled = false;
        Text[3]->BSelected = true;
        for (int i = 0; i < 2; ++i)
        {
            Box[i] = new GUI_CheckButton("", nullptr, 0);
            Box[i]->SetRawText(i == 0 ? "Checked" : "Unchecked");
            Box[i]->SetPosition(450.0f, 220.0f + 50 * i, 680.0f, 262.0f + 50 * i);
            AddButton(Box[i]);
        }
        Box[0]->BChecked = true;
    }

    GUI_ButtonText* Text[4];
    GUI_CheckButton* Box[2];
};

TEST_F(ToolkitDisplayTest, DialogAsThePlayerSeesIt)
{
    auto* dialog = new PictureDialog;
    // The mouse over the second button highlights it.
    GetInput()->MouseX = 300;
    GetInput()->MouseY = 290;
    dialog->ProcessInput();
    ASSERT_EQ(dialog->Text[1]->State, 1);
    EXPECT_EQ(GetInput()->PHoverWindow, dialog);

    // A button at the right edge whose tooltip must stay on the screen.
    GUI_IconButton edge("", nullptr, 0);
    edge.SetPosition(990, 600, 1020, 630);
    edge.SetRawTooltip("A tooltip that would run off the right edge", 0);
    for (int i = 0; i < 8; ++i)
        edge.PTooltip->Ping(true);
    edge.PTooltip->Draw();

    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    SaveScreenshot("gui_dialog.png");

    const RECT r = dialog->Rect;
    const int midY = (r.top + r.bottom) / 2, midX = (r.left + r.right) / 2;
    // The shadow: 8 pixels right and down, darker than the background; beyond it the background.
    EXPECT_FALSE(qvtest::IsColour(At(r.right + 4, midY), kBackground)) << "shadow at the right";
    EXPECT_FALSE(qvtest::IsColour(At(midX, r.bottom + 4), kBackground)) << "shadow below";
    EXPECT_TRUE(qvtest::IsColour(At(r.right + 9, midY), kBackground));
    EXPECT_TRUE(qvtest::IsColour(At(r.left + 4, r.bottom + 4), kBackground))
        << "no shadow under the left corner";
    // The frame: grey edges, white centre.
    EXPECT_TRUE(qvtest::IsColour(At(r.left + 4, midY), guitest::kFrameEdge));
    EXPECT_TRUE(qvtest::IsColour(At(midX, r.bottom - 40), guitest::kWhite));
    // The close icon on the square (right - 74, top + 10, right - 10, top + 74), in cell 27.
    EXPECT_TRUE(qvtest::IsColour(At(r.right - 42, r.top + 42), guitest::kCloseRed));
    // The title cut to the dialog's width.
    EXPECT_LT(dialog->TitleBar.Title.size(), dialog->Title.size());
    EXPECT_EQ(dialog->TitleBar.Title.substr(dialog->TitleBar.Title.size() - 3), "...");
    // Text buttons: white, blue, white (disabled) and light blue frames on a white texture.
    const uint32_t frames[4] = {0xFFFFFFFF, 0xFFFF9E2C, 0xFFFFFFFF, 0xFFFFCE95};
    for (int i = 0; i < 4; ++i)
    {
        const RECT b = dialog->Text[i]->Rect;
        EXPECT_TRUE(qvtest::IsColour(At(b.left + 3, (b.top + b.bottom) / 2), frames[i])) << "button " << i;
    }
    // Check boxes: the fill shows only in the checked one.
    const RECT checked = dialog->Box[0]->BoxRect(), unchecked = dialog->Box[1]->BoxRect();
    EXPECT_TRUE(qvtest::IsColour(At(checked.left + 17, checked.top + 17), guitest::kFillDark));
    EXPECT_TRUE(qvtest::IsColour(At(unchecked.left + 17, unchecked.top + 17), guitest::kBoxGrey));
    // The tooltip moved back inside the screen.
    EXPECT_EQ(edge.PTooltip->Rect.right, kWidth);
    EXPECT_TRUE(qvtest::IsColour(At(kWidth - 5, edge.PTooltip->Rect.top + 1), 0xFFEBEBEB));
}
} // namespace
