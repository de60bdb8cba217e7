// Plays one sound file of the sound queue at a time through the platform's
// sound functions: waves with PlaySoundW, MIDI and MP3 through an MCI device.
// Without a sound device every start fails, and the queue goes silent.
#pragma once

// 1 when the play of the file started.
int StartSoundFile(const wchar_t* path);
// 1 when the sound started last has ended (or never started). A sound that
// plays longer than kSoundTimeLimitMs counts as ended, so that the game never
// waits on a device that does not report the end.
int IsSoundFileFinished();
void StopSoundFile();

constexpr unsigned kSoundTimeLimitMs = 30000;
