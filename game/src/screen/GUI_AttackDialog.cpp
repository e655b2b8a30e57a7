// The report window of a plot that succeeded.
#include "GUI_AttackDialog.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Attack.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_VoterType.h"
#include "app_game.h"

GUI_AttackDialog* GUI_AttackDialog::PTheWindow = nullptr;

std::string GUI_AttackDialog::PictureOf(const SIM_Attack* attack)
{
    if (!attack || !attack->PGroup || !attack->PGroup->PBaseGroup) return "";
    return attack->PGroup->PBaseGroup->Picture;
}

GUI_AttackDialog::GUI_AttackDialog(SIM_Attack* attack)
{
    GAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
    PTheWindow = this;
    if (attack)
    {
        Title = attack->GUIName;
        Text = attack->SuccessText;
    }
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float textHeight = GetTextEngine()->GetWrappedHeight(Text.c_str(), kTextWidth);
    SetSize(kWidth, textHeight + 120);
    PlaceCentral();
    SetModal(true);
    BFullScreen = true;
    AddToGUI();

    PFinish = new GUI_ButtonText("ATTACKDIALOG_FINISH", &GUI_AttackDialog::Close, 0);
    PFinish->SetTooltip("ATTACKDIALOG_FINISH_TOOLTIP", 60);
    AddButton(PFinish);

    GEngine* engine = GEngine::GetEngine();
    Backdrop.SetTexture("intel.jpg");
    Backdrop.Width = Backdrop.Height = 2048;
    Backdrop.PlaceLocal(engine->CurrentMode.Width / 2.0f, engine->CurrentMode.Height / 2.0f);

    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Rect, 32, true);

    // A group without a base voter group gives no picture.
    const std::string picture = PictureOf(attack);
    Picture.Width = 256;
    Picture.Height = 512;
    Picture.PlaceLocal(static_cast<float>(Rect.left), (Rect.top + Rect.bottom) / 2.0f);
    if (!picture.empty()) Picture.SetTexture(picture);
}

GUI_AttackDialog::~GUI_AttackDialog()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
    if (Sound != -1) GUI_GetSounds()->StopSound(Sound);
}

void GUI_AttackDialog::Create(SIM_Attack* attack)
{
    delete PTheWindow;
    new GUI_AttackDialog(attack);
}

void GUI_AttackDialog::Close(unsigned long)
{
    delete PTheWindow;
}

void GUI_AttackDialog::Draw()
{
    if (BFirstFrame)
    {
        Sound = GUI_GetSounds()->Play2DSound("qv_intel.ogg", 0.5f, false, true);
        BFirstFrame = false;
    }
    Backdrop.Draw();
    Frame.Draw();
    PFinish->SetPosition(Rect.left + 150.0f, Rect.bottom - 50.0f, Rect.right - 150.0f, Rect.bottom - 20.0f);
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    if (!Picture.Texture.GetTextureName().empty()) Picture.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Rect.left), Rect.top + 20.0f, game->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Text, Rect.left + 84.0f, Rect.top + 60.0f, Rect.right - Rect.left - 168.0f,
                           game->ColourBlack, -1);
    text->ProcessTextQueue(-1);
}
