#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <map>

namespace {

struct LoadedSound {
    Mix_Chunk* chunk = nullptr; // a wave sound, played on a channel
    Mix_Music* music = nullptr; // music, played on the one music stream
    int channel = -1;
};

std::map<int, LoadedSound> gSounds;
int gNextSound = 1;
bool gAudioOpen = false;

LoadedSound* Find(int sound)
{
    auto it = gSounds.find(sound);
    return it == gSounds.end() ? nullptr : &it->second;
}

// Only RIFF wave files reach SDL's wave loader (it leaks on some damaged files).
bool HasWaveHeader(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char header[12] = {};
    return file.read(header, sizeof header) && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

bool OpenAudio()
{
    if (gAudioOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Without a device the audio subsystem stays up until SDL_Quit at the end:
    // closing it now waits for SDL's device watch to wake (up to 100 ms of
    // every start on a machine without sound).
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return false;
    Mix_Init(MIX_INIT_MID | MIX_INIT_MP3); // formats that are missing just fail to load
    Mix_AllocateChannels(8);
    gAudioOpen = true;
    return true;
}

int Load(const std::string& path, SoundKind kind)
{
    if (!gAudioOpen) return 0;
    LoadedSound sound;
    if (kind == SoundKind::Wave) sound.chunk = HasWaveHeader(path) ? Mix_LoadWAV(path.c_str()) : nullptr;
    else sound.music = Mix_LoadMUS(path.c_str());
    if (sound.chunk == nullptr && sound.music == nullptr) return 0;
    const int id = gNextSound++;
    gSounds[id] = sound;
    return id;
}

bool IsPlaying(int id)
{
    const LoadedSound* sound = Find(id);
    if (sound == nullptr) return false;
    if (sound->music) return Mix_PlayingMusic() != 0 && sound->channel == 0;
    return sound->channel >= 0 && Mix_Playing(sound->channel) != 0 && Mix_GetChunk(sound->channel) == sound->chunk;
}

void Stop(int id)
{
    LoadedSound* sound = Find(id);
    if (sound == nullptr || !IsPlaying(id)) return;
    if (sound->music) Mix_HaltMusic();
    else Mix_HaltChannel(sound->channel);
    sound->channel = -1;
}

bool Play(int id, bool loop)
{
    LoadedSound* sound = Find(id);
    if (sound == nullptr) return false;
    if (sound->music) {
        // One music stream: whatever played there ends.
        for (auto& [otherId, other] : gSounds)
            if (other.music) other.channel = -1;
        if (Mix_PlayMusic(sound->music, loop ? -1 : 0) != 0) return false;
        sound->channel = 0;
        return true;
    }
    sound->channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    return sound->channel >= 0;
}

void Unload(int id)
{
    LoadedSound* sound = Find(id);
    if (sound == nullptr) return;
    Stop(id);
    if (sound->chunk) Mix_FreeChunk(sound->chunk);
    if (sound->music) Mix_FreeMusic(sound->music);
    gSounds.erase(id);
}

const SoundDevice kSdlSound = {OpenAudio, Load, Play, IsPlaying, Stop, Unload};

} // namespace

const SoundDevice* SdlSoundDevice() { return &kSdlSound; }

void CloseSdlSound()
{
    if (!gAudioOpen) return;
    while (!gSounds.empty()) Unload(gSounds.begin()->first);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit(); // nothing else of SDL in use
    gAudioOpen = false;
}
