// The message that announces the end of a situation: its icon on a green or red disc, its name
// and its end text.
#pragma once

/*
 * Opened only from a situation-ended entry of the quarterly report. It is an image message,
 * so it shares the one-at-a-time slot (GUI_ImageMessage::PTheWindow) with the other picture
 * messages; closing it deletes it. A modal dialog without an action button, main thread only.
 */

#include "GUI_ImageMessage.h"

class SIM_Situation;

class GUI_SituationMessage : public GUI_ImageMessage
{
public:
    static constexpr float kWidth = 700;
    static constexpr float kHeight = 220;

    // The picture is the situation's icon; the disc is green for a good situation, red
    // otherwise (red as well without a situation).
    GUI_SituationMessage(std::string picture, std::string title, std::string text, SIM_Situation* situation);

    // Replaces any open image message.
    static void Create(const std::string& picture, const std::string& title, const std::string& text,
                       SIM_Situation* situation);

    void Draw() override;

    CTexturedSprite Disc;
    CTexturedSprite Ring;
};
