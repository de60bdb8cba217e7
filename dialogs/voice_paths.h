// The voice file of a spoken word for a seat.
#pragma once

// Writes the seat's voice prefix path plus the word into path (520
// characters); an empty path when no voice is set for the seat.
void BuildVoiceFilePath(int word, int seat, wchar_t* path);
