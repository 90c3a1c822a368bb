#pragma once
// One loaded sound: read from a RIFF WAVE or Ogg Vorbis file and held in OpenAL buffers,
// either whole (one buffer, or an intro and a loop part) or as a stream that refills a small
// ring of buffers from the still-open file while it plays.

#include "Core_String.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct OggVorbis_File;
struct vorbis_info;

namespace Sound {

class ALGuard;

enum class SoundFileKind : std::int32_t { Wav = 0, Ogg = 1 };

enum class WaveFormatKind : std::int32_t { Plain = 1, Extensible = 2 };

enum class SoundResult : std::int32_t {
    Ok = 0,
    CannotOpen = -1,
    BadFile = -2,
    NotOpen = -13,
    DecoderUnavailable = -16,
};

class SoundData {
public:
    // Every OpenAL call of the record goes through the engine's guard.
    explicit SoundData(ALGuard& guard);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    // Opens the file (engine path form) and reads its format; WAV data is left at its start,
    // Ogg data is decoded on demand.
    SoundResult Open(const Core::String& path);
    // Opens the file, reads all of its audio into memory and closes it.
    SoundResult LoadWhole(const Core::String& path);
    // Reads the next stream chunk into the chunk buffer; `bytesRead` is 0 at the end.
    SoundResult ReadData(unsigned& bytesRead);
    SoundResult RewindData();
    // Moves the read position to `offset` bytes into the audio data.
    SoundResult SeekData(std::int32_t offset);
    SoundResult Close();
    // Deletes the OpenAL buffers, closes the file or decoder and forgets the format.
    void Release();

    // Uploads the data read by LoadWhole: one buffer, or for a loop point other than 0 an
    // intro buffer and a loop buffer split at that fraction. Frees the memory copy.
    bool UploadWhole(float loopPoint);
    // Makes `count` stream buffers (at least 2) of `seconds` each and fills them from the
    // file, which stays open after the data already buffered.
    bool PrepareStream(float seconds, std::uint32_t count);
    // Streaming: reads the next chunk into OpenAL buffer `buffer` and returns its size in bytes;
    // 0 at the end of the data, unless `wrap` starts the data over from its beginning.
    unsigned StreamChunk(std::uint32_t buffer, bool wrap);

    const Core::String& GetFileName() const { return fileName_; }
    double GetDuration() const { return duration_; }

    bool IsOpen() const { return file_ != nullptr || decoderInfo_ != nullptr; }
    SoundFileKind GetFileKind() const { return fileKind_; }
    WaveFormatKind GetWaveFormatKind() const { return waveFormatKind_; }
    std::uint16_t GetFormatTag() const { return formatTag_; }
    std::uint16_t GetChannels() const { return channels_; }
    std::uint32_t GetSampleRate() const { return sampleRate_; }
    std::uint32_t GetBytesPerSecond() const { return bytesPerSecond_; }
    std::uint16_t GetBlockAlign() const { return blockAlign_; }
    std::uint16_t GetBitsPerSample() const { return bitsPerSample_; }
    std::uint32_t GetChannelMask() const { return channelMask_; }
    std::uint32_t GetDataSize() const { return dataSize_; }
    std::int32_t GetALFormat() const { return alFormat_; }
    std::uint32_t GetBufferCount() const { return bufferCount_; }
    const std::uint32_t* GetBufferNames() const { return bufferNames_.data(); }
    std::uint32_t GetChunkSize() const { return chunkSize_; }
    float GetLoopPoint() const { return loopPoint_; }
    // The audio held in memory (by LoadWhole until UploadWhole; the chunk buffer of a stream).
    const std::vector<unsigned char>& GetPcm() const { return pcm_; }

private:
    SoundResult OpenOgg(const std::string& nativePath);
    SoundResult OpenWav(const std::string& nativePath);
    // Refuses fmt fields that are inconsistent or would size allocations beyond any real file.
    SoundResult CheckWavFormat();
    SoundResult SelectBufferFormat();
    SoundResult LoadWholeOgg();
    SoundResult LoadWholeWav();
    // Narrows 24- and 32-bit samples to 16 bits in place; returns the size of the result.
    unsigned NarrowSamples(unsigned bytes);
    // Bytes per frame of the audio as it goes to OpenAL (after narrowing).
    unsigned FrameBytes() const;
    bool BufferData(std::uint32_t buffer, const unsigned char* data, std::uint32_t bytes);
    bool GenerateBuffers(std::uint32_t count);
    void CloseDecoder();
    void ResetWave();
    void DeleteBuffers();

    ALGuard& guard_;

    SoundFileKind fileKind_ = SoundFileKind::Wav;
    // The wave record, reset as a unit by ResetWave.
    WaveFormatKind waveFormatKind_ = WaveFormatKind::Plain;
    std::uint16_t formatTag_ = 0;
    std::uint16_t channels_ = 0;
    std::uint32_t sampleRate_ = 0;
    std::uint32_t bytesPerSecond_ = 0;
    std::uint16_t blockAlign_ = 0;
    std::uint16_t bitsPerSample_ = 0;
    std::uint16_t extensionSize_ = 0;
    std::uint16_t validBits_ = 0;
    std::uint32_t channelMask_ = 0;
    unsigned char subFormat_[16] = {};
    std::vector<unsigned char> pcm_;
    std::uint32_t dataSize_ = 0;
    double duration_ = 0.0;
    std::FILE* file_ = nullptr;
    std::uint32_t dataOffset_ = 0;
    // WAV: how much of the data chunk the file holds (less than its size in a cut file).
    std::uint32_t dataPresent_ = 0;
    // Bytes per sample in the file (1 to 4); 3 and 4 are narrowed to 2 on reading.
    unsigned sampleBytes_ = 0;

    std::unique_ptr<OggVorbis_File> decoder_;
    vorbis_info* decoderInfo_ = nullptr; // the decoder's stream information while it is open
    Core::String fileName_;
    std::int32_t alFormat_ = 0;
    std::vector<std::uint32_t> bufferNames_;
    std::uint32_t bufferCount_ = 0;
    std::uint32_t chunkSize_ = 0;
    float loopPoint_ = 0.0f;
};

} // namespace Sound
