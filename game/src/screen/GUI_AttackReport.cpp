// The panel that reports an attack's success, a plot's or the one that ends the game.
#include "GUI_AttackReport.h"

#include "GUI_ButtonText.h"
#include "GUI_TextureCache.h"
#include "LibTextEngine.h"
#include "app_game.h"

void GUI_AttackReport::OpenPanel()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float textHeight = GetTextEngine()->GetWrappedHeight(Text.c_str(), kWidth - TextMargins);
    SetSize(kWidth, textHeight + 120);
    PlaceCentral();
    SetModal(true);
    BFullScreen = true;
    AddToGUI();
}

void GUI_AttackReport::PlaceFrameAndPicture(const std::string& picture)
{
    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Rect, 32, true);
    Picture.Width = 256;
    Picture.Height = 512;
    // Centred left of the panel's edge, so that the whole picture, the prop in the figure's hand
    // as well, stays clear of the text beside it.
    Picture.PlaceLocal(Rect.left + kTextLeft - kFigureGap - Picture.Width / 2,
                       (Rect.top + Rect.bottom) / 2.0f);
    if (!picture.empty()) Picture.SetTexture(picture);
}

void GUI_AttackReport::DrawReport(GUI_ButtonText* button)
{
    Frame.Draw();
    button->SetPosition(Rect.left + 150.0f, Rect.bottom - 50.0f, Rect.right - 150.0f, Rect.bottom - 20.0f);
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (!Picture.Texture.GetTextureName().empty()) Picture.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    // The title is centred over the text's column, beside the figure; a long one is drawn
    // smaller until it fits.
    const float column = Rect.right - Rect.left - TextMargins;
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    const float titleWidth = static_cast<float>(text->GetStringLength(Title.c_str()));
    if (titleWidth > column)
        text->SetCurrentFont(text->PCurrentFont->Name, text->Size * (column - 4) / titleWidth); // 4: rounding
    text->AddQueueString(Title, Rect.left + kTextLeft, Rect.top + 20.0f, game->ColourBlack, column,
                         LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Text, Rect.left + kTextLeft, Rect.top + 60.0f, column, game->ColourBlack, -1);
    text->ProcessTextQueue(-1);
}
