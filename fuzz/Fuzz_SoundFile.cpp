#include "Fuzz_SoundFile.h"

#include "Internal_ALGuard.h"
#include "Sound_Engine.h"
#include "Sound_SoundData.h"

namespace Fuzz {

void ReadSoundFile(const Core::String& path) {
    // The engine marks the Ogg decoder ready; without a device it opens nothing of OpenAL.
    static Sound::SoundEngine* const engine = new Sound::SoundEngine;
    (void)engine;
    static Sound::ALGuard guard;
    {
        Sound::SoundData whole(guard);
        whole.LoadWhole(path);
        whole.Release();
    }
    Sound::SoundData stream(guard);
    if (stream.Open(path) != Sound::SoundResult::Ok) return;
    unsigned bytes = 0;
    for (int i = 0; i < 64 && stream.ReadData(bytes) == Sound::SoundResult::Ok && bytes > 0; ++i) {
    }
    stream.RewindData();
    stream.SeekData(1000);
    stream.ReadData(bytes);
    stream.Release();
}

} // namespace Fuzz
