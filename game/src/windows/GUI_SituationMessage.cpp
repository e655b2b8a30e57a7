// The message that announces the end of a situation.
#include "GUI_SituationMessage.h"

#include "LibTextEngine.h"
#include "SIM_Situation.h"
#include "app_game.h"

GUI_SituationMessage::GUI_SituationMessage(std::string picture, std::string title, std::string text,
                                           SIM_Situation* situation)
    : GUI_ImageMessage(picture, title, text, "", nullptr)
{
    SetSize(kWidth, kHeight);
    PlaceCentral();
    UpdateClientArea();
    const float x = ClientArea.left + 74.0f, y = ClientArea.top + 74.0f;
    const bool good = situation && situation->BGood;
    Disc.SetTexture("ui_icon_base.dds");
    Disc.Width = Disc.Height = 128;
    Disc.PlaceLocal(x, y);
    Disc.SetColorGradient(good ? LibColor{18, 218, 63, 255} : LibColor{234, 39, 39, 255},
                          good ? LibColor{82, 157, 32, 255} : LibColor{157, 32, 32, 255});
    Ring.SetTexture("circ_highlight.dds");
    Ring.Width = Ring.Height = 112;
    Ring.PlaceLocal(x, y);
    Picture.Width = Picture.Height = 80;
    Picture.PlaceLocal(x, y);
    Picture.SetVertexColor(24, 24, 24, 255);
}

void GUI_SituationMessage::Create(const std::string& picture, const std::string& title,
                                  const std::string& text, SIM_Situation* situation)
{
    delete GUI_ImageMessage::PTheWindow;
    new GUI_SituationMessage(picture, title, text, situation);
}

void GUI_SituationMessage::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const float left = Picture.Verts[1].sx + 20;
    text->AddWrappedString(Text, left, ClientArea.top + 15.0f, ClientArea.right - left, game->ColourGrey, -1);
    Disc.Draw();
    Picture.Draw();
    Ring.Draw();
    text->ProcessTextQueue(-1);
}
