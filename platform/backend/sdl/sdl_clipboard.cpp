/*
 * Adapts SDL's clipboard calls to the layer's device, a constant pair of functions, with no value
 * returned when there is no text.
 */
#include "platform/backend/sdl/sdl_clipboard.h"

#include <SDL.h>

namespace {

bool SetText(const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; }

std::optional<std::string> GetText()
{
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    std::string copy = text;
    // SDL allocated the text, so SDL must free it.
    SDL_free(text);
    return copy;
}

const ClipboardDevice kSdlClipboard = {SetText, GetText};

} // namespace

const ClipboardDevice* SdlClipboardDevice() { return &kSdlClipboard; }
