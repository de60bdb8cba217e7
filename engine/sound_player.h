// Plays one sound file of the sound queue at a time through the platform's
// sound functions: waves with PlaySoundW, MIDI and MP3 through an MCI device.
// Without a sound device every start fails, and the queue goes silent.
#pragma once

#include "platform/platform.h"

// 1 when the play of the file started.
int StartSoundFile(const wchar_t* path);
// 1 when the sound started last has ended (or never started). A sound that
// plays longer than kSoundTimeLimitMs counts as ended, so that the game never
// waits on a device that does not report the end.
int IsSoundFileFinished();
void StopSoundFile();
// A MIDI or MP3 sound's device, closed when the main window is told of the
// sound's end (MM_MCINOTIFY) or when the sound is stopped.
void CloseMciDevice();
// The notice (its lParam) is about the device playing now, not one stopped before.
int IsCurrentMciDevice(LPARAM deviceId);

constexpr unsigned kSoundTimeLimitMs = 30000;
