// The input manager: the frame's mouse state, and SDL keyboard and mouse events turned into handler calls.
#include "GUI_InputManager.h"

#include <cmath>

namespace
{
constexpr Uint8 kLeftButton = 1;
constexpr Uint8 kRightButton = 3;
constexpr unsigned char kFirstNonAscii = 128; // typed text is plain ASCII
} // namespace

void GUI_InputManager::UpdateMouse()
{
    // The test uses last frame's position; this frame's is read afterwards.
    if (std::fabs(MouseX - HoverX) < kHoverSlack && std::fabs(MouseY - HoverY) < kHoverSlack)
        ++StillFrames;
    else
    {
        StillFrames = 0;
        HoverX = MouseX;
        HoverY = MouseY;
    }
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    MouseX = static_cast<float>(x);
    MouseY = static_cast<float>(y);
}

void GUI_InputManager::Process()
{
    UpdateMouse();
    BEatMoves = false;
}

void GUI_InputManager::GetMouseData()
{
    UpdateMouse();
}

void GUI_InputManager::OnKeyboardMessage(SDL_Event const& e)
{
    if (!BEnabled) return;
    if (e.type == SDL_KEYDOWN)
        ProcessKey(static_cast<unsigned int>(e.key.keysym.scancode));
    else if (e.type == SDL_TEXTINPUT)
    {
        const unsigned char first = static_cast<unsigned char>(e.text.text[0]);
        if (first != 0 && e.text.text[1] == '\0' && first < kFirstNonAscii)
            ProcessCharacter(static_cast<char>(first));
    }
}

void GUI_InputManager::OnMouseMessage(SDL_Event const& e)
{
    if (!BEnabled) return;
    switch (e.type)
    {
    case SDL_MOUSEWHEEL:
        if (e.wheel.y > 0)
            MouseWheelUp();
        else
            MouseWheelDown();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == kLeftButton)
            LeftMouseDown();
        else if (e.button.button == kRightButton)
            RightMouseDown();
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == kLeftButton)
            LeftMouseUp();
        else if (e.button.button == kRightButton)
            RightMouseUp();
        break;
    default:
        break;
    }
}

bool GUI_InputManager::KeyDown(int scancode) const
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && scancode >= 0 && scancode < count && state[scancode];
}

bool GUI_InputManager::WasKeyDown(int) const
{
    return false;
}

POINT GUI_InputManager::GetPoint() const
{
    return POINT{static_cast<int32_t>(MouseX), static_cast<int32_t>(MouseY)};
}

bool GUI_InputManager::IsControlDown() const
{
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}

bool GUI_InputManager::IsShiftDown() const
{
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}
