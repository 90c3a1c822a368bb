#include "Internal_Vorbis.h"

#include "Core_LeakSuppressions.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Sound {

namespace {

// When ov_open_callbacks refuses a malformed stream, libvorbisfile's header fetch loses a small
// list it had allocated (16 bytes per failed open; a plain C program that opens the same bytes
// leaks the same), and nothing of it reaches the caller to free. Debian's library has no frame
// pointers, so LeakSanitizer sees that report as malloc called from libvorbisfile and nothing
// further: the module is the narrowest pattern there is. A decoder the engine never cleared
// would still be reported through what libvorbis and libogg allocate for it.
const Core::LeakSuppression s_failedOpenSuppression("leak:libvorbisfile.so");

size_t ReadFile(void* buffer, size_t size, size_t count, void* file) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int origin) {
    return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), origin);
}

int CloseFile(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }

long TellFile(void* file) { return static_cast<long>(ftello(static_cast<std::FILE*>(file))); }

const VorbisFunctions kFunctions = {
    &ov_open_callbacks, &ov_info, &ov_time_total, &ov_pcm_total, &ov_read, &ov_raw_seek, &ov_clear,
    {&ReadFile, &SeekFile, &CloseFile, &TellFile},
};

std::atomic<bool> ready{false};

} // namespace

const VorbisFunctions& GetVorbisFunctions() { return kFunctions; }
bool IsVorbisReady() { return ready.load(); }
void InitVorbisFunctions() { ready.store(true); }
void ClearVorbisFunctions() { ready.store(false); }

unsigned DecodeVorbis(OggVorbis_File* decoder, unsigned char* buffer, unsigned length, unsigned channels) {
    unsigned got = 0;
    int bitstream = 0;
    while (got < length) {
        const long n = kFunctions.read(decoder, reinterpret_cast<char*>(buffer + got), static_cast<int>(length - got),
                                       0, 2, 1, &bitstream);
        if (n == OV_HOLE) continue; // the decoder resumes after the damaged stretch
        if (n <= 0) break;
        got += static_cast<unsigned>(n);
    }
    if (channels == 6) ReorderSixChannels(buffer, got);
    return got;
}

void ReorderSixChannels(unsigned char* buffer, unsigned bytes) {
    constexpr unsigned kFrame = 6 * sizeof(std::int16_t);
    static const int kFrom[6] = {0, 2, 1, 5, 3, 4};
    for (unsigned at = 0; at + kFrame <= bytes; at += kFrame) {
        std::int16_t in[6];
        std::memcpy(in, buffer + at, kFrame);
        std::int16_t out[6];
        for (int i = 0; i < 6; ++i) out[i] = in[kFrom[i]];
        std::memcpy(buffer + at, out, kFrame);
    }
}

} // namespace Sound
