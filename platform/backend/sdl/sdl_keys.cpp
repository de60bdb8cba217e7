/*
 * Translates an SDL key event in two separate ways: into a virtual key code, and into the control
 * character it types. Virtual keys are looked up first by physical position in a table, and only
 * then by the symbol the layout gives the key. Both functions depend only on the key passed in and
 * keep no state, and both answer 0 when they have nothing to offer.
 */
#include "platform/backend/sdl/sdl_keys.h"

#include "platform/core/input.h"

namespace {

// Several scancodes may share one virtual key: left and right Shift both give VK_SHIFT, so the
// side is lost here.
struct KeyCode {
    SDL_Scancode scancode;
    int virtualKey;
};

// By position on the keyboard, so that the numeric pad stays apart from the
// main keys whatever the layout.
constexpr KeyCode kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},   {SDL_SCANCODE_TAB, VK_TAB},         {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},  {SDL_SCANCODE_LSHIFT, VK_SHIFT},    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},    {SDL_SCANCODE_RCTRL, VK_CONTROL},   {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},        {SDL_SCANCODE_PAUSE, VK_PAUSE},     {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},    {SDL_SCANCODE_SPACE, VK_SPACE},     {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},    {SDL_SCANCODE_END, VK_END},         {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},        {SDL_SCANCODE_UP, VK_UP},           {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},        {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT}, {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},    {SDL_SCANCODE_HELP, VK_HELP},       {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},     {SDL_SCANCODE_KP_2, VK_NUMPAD2},    {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4},     {SDL_SCANCODE_KP_5, VK_NUMPAD5},    {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},     {SDL_SCANCODE_KP_8, VK_NUMPAD8},    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY}, {SDL_SCANCODE_KP_PLUS, VK_ADD}, {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE}, {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},            {SDL_SCANCODE_F3, VK_F3},           {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, VK_F5},            {SDL_SCANCODE_F6, VK_F6},           {SDL_SCANCODE_F7, VK_F7},
    {SDL_SCANCODE_F8, VK_F8},            {SDL_SCANCODE_F9, VK_F9},           {SDL_SCANCODE_F10, VK_F10},
    {SDL_SCANCODE_F11, VK_F11},          {SDL_SCANCODE_F12, VK_F12},         {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
};

} // namespace

int VirtualKeyFromSdl(const SDL_Keysym& key)
{
    // The table comes before the symbols, so a keypad 5 gives VK_NUMPAD5 and never '5'.
    for (const KeyCode& k : kKeys)
        if (k.scancode == key.scancode) return k.virtualKey;
    // Letters and digits by what the layout writes on them, as the program's
    // accelerators expect ('A'-'Z', '0'-'9').
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
    // SDLK_7 lies 7 after SDLK_0, giving '7'.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + (key.sym - SDLK_0);
    // Plus and equals share one code, because a layout may have both on one key and the symbol
    // names just the unshifted one.
    switch (key.sym) {
    case SDLK_PLUS:
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    default: return 0;
    }
}

wchar_t ControlCharacterFromSdl(const SDL_Keysym& key)
{
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return L'\r';
    case SDL_SCANCODE_TAB: return L'\t';
    case SDL_SCANCODE_BACKSPACE: return L'\b';
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    default: break;
    }
    // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 1 + 2 = 3. Shift makes no
    // difference. Ctrl together with Alt is left out, since that pair can stand for AltGr, which
    // types ordinary characters.
    if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<wchar_t>(1 + (key.sym - SDLK_a));
    return 0;
}
