#include "dialogs/voice_paths.h"

// No seat has a voice until the voice settings are in place.
void BuildVoiceFilePath(int word, int seat, wchar_t* path)
{
    (void)word;
    (void)seat;
    if (path) path[0] = 0;
}
