// Opens a window over the whole screen.
#include "GUI_CoverScreen.h"

#include "GEngine.h"
#include "GUI_WindowBase.h"

// Fits a window to the current display mode, setting its size, place and flags before AddToGUI so
// that it is registered complete.
void GUI_CoverScreen(GUI_WindowBase* window, bool modal)
{
    const GEngine* engine = GEngine::GetEngine();
    window->SetSize(static_cast<float>(engine->CurrentMode.Width),
                    static_cast<float>(engine->CurrentMode.Height));
    window->PlaceCentral();
    window->BFullScreen = true;
    if (modal) window->SetModal(true);
    window->AddToGUI();
}
