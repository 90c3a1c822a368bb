#pragma once
// The process-wide table of the Ogg Vorbis decoder's entry points and file callbacks. Ogg
// operations are only allowed while it is marked ready: the sound engine marks it when it is
// constructed and clears the mark when it is destroyed.

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <atomic>

namespace Sound {

struct VorbisFunctions {
    int (*open)(void* file, OggVorbis_File* decoder, const char* initial, long initialBytes, ov_callbacks callbacks);
    vorbis_info* (*info)(OggVorbis_File* decoder, int link);
    double (*timeTotal)(OggVorbis_File* decoder, int link);
    ogg_int64_t (*pcmTotal)(OggVorbis_File* decoder, int link);
    long (*read)(OggVorbis_File* decoder, char* buffer, int length, int bigEndian, int wordSize, int isSigned,
                 int* bitstream);
    int (*rawSeek)(OggVorbis_File* decoder, ogg_int64_t position);
    int (*clear)(OggVorbis_File* decoder);
    // read, seek, close and tell on a C stdio file.
    ov_callbacks fileCallbacks;
};

// The table; its entries are fixed, only readiness changes.
const VorbisFunctions& GetVorbisFunctions();
bool IsVorbisReady();
void InitVorbisFunctions();
void ClearVorbisFunctions();

// Decodes up to `length` bytes of 16-bit signed little-endian samples into `buffer` and returns
// the number of bytes written; fewer than `length` only at the end of the stream or on a
// decoder error. A hole in the stream (lost or corrupt pages) is skipped. Six-channel frames
// come out in the WAVE speaker order.
unsigned DecodeVorbis(OggVorbis_File* decoder, unsigned char* buffer, unsigned length, unsigned channels);

// Rearranges 16-bit six-channel frames from the Vorbis speaker order (front left, centre,
// front right, rear left, rear right, LFE) to the WAVE order (front left, front right,
// centre, LFE, rear left, rear right).
void ReorderSixChannels(unsigned char* buffer, unsigned bytes);

} // namespace Sound
