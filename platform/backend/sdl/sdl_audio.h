// The desktop's sound device: SDL2_mixer plays wave files on mixing channels
// and music (MIDI, MP3, wave) on its music stream.
#pragma once

#include "platform/system/sound.h"

// The device; its Open fails when SDL finds no audio output.
const SoundDevice* SdlSoundDevice();
// Closes the audio output (at shut-down, or between tests).
void CloseSdlSound();
