// The input manager: the frame's mouse state, and SDL keyboard and mouse events turned into handler calls.
#include "GUI_InputManager.h"

#include "PlatformUtils.h"

#include <cmath>

namespace
{
constexpr Uint8 kLeftButton = 1;
constexpr Uint8 kRightButton = 3;

// The Windows-1252 byte of a code point, 0 when it has none. 0x80..0x9F hold the
// typographic marks and a few letters; the C1 controls that share those bytes are no
// characters anyone types.
unsigned char Cp1252FromCodePoint(char32_t cp)
{
    if (cp > 0 && cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<unsigned char>(cp);
    if (cp < 0x100) return 0;
    for (unsigned byte = 0x80; byte < 0xA0; ++byte)
        if (PlatformUtils::Cp1252ToUnicode(static_cast<unsigned char>(byte)) == cp)
            return static_cast<unsigned char>(byte);
    return 0;
}
} // namespace

std::string GUI_InputManager::Utf8ToCp1252(const char* utf8)
{
    std::string out;
    if (!utf8) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p)
    {
        const unsigned char lead = *p++;
        int more = 0;
        char32_t cp = 0;
        if (lead < 0x80)
            cp = lead;
        else if ((lead & 0xE0) == 0xC0)
            more = 1, cp = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            more = 2, cp = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            more = 3, cp = lead & 0x07;
        else
            continue; // a stray continuation byte or an invalid lead
        bool broken = false;
        for (; more > 0; --more)
        {
            if ((*p & 0xC0) != 0x80)
            {
                broken = true; // the next character starts here: keep it
                break;
            }
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        if (broken) continue;
        if (const unsigned char byte = Cp1252FromCodePoint(cp)) out += static_cast<char>(byte);
    }
    return out;
}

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
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
    {
        const int scancode = static_cast<int>(e.key.keysym.scancode);
        if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) HeldKeys[scancode] = e.type == SDL_KEYDOWN;
    }
    if (e.type == SDL_KEYDOWN)
        ProcessKey(static_cast<unsigned int>(e.key.keysym.scancode));
    else if (e.type == SDL_TEXTINPUT)
    {
        for (char c : Utf8ToCp1252(e.text.text))
            ProcessCharacter(c);
    }
}

void GUI_InputManager::OnMouseMessage(SDL_Event const& e)
{
    if (!BEnabled) return;
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        // A press queued behind a move in the same batch is tested where the move ended, not
        // where the last frame left the pointer: a hand that jumps to a button and clicks
        // before the next frame still clicks that button.
        MouseX = static_cast<float>(e.motion.x);
        MouseY = static_cast<float>(e.motion.y);
        break;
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
    if (scancode >= 0 && scancode < SDL_NUM_SCANCODES && HeldKeys[scancode]) return true;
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
