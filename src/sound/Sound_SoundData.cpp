/*
 * Reads WAV (RIFF) and Ogg Vorbis files into OpenAL buffers, either whole or a chunk at a time for
 * streaming. Open picks the reader from the file extension, checks the header and chooses an
 * OpenAL format. LoadWhole then decodes all the PCM into pcm_, and UploadWhole hands it to one
 * buffer, or to two when a loop point splits it into an intro and a loop part. For streaming,
 * PrepareStream fills two or more buffers from the open file, and each later StreamChunk refills
 * one buffer. Samples wider than 16 bits are cut down to 16 bits before any upload, and every
 * OpenAL call goes through guard_.
 */
#include "Sound_SoundData.h"

#include "Core_ByteOrder.h"
#include "Core_Path.h"
#include "Internal_ALGuard.h"
#include "Internal_Vorbis.h"

#include <AL/al.h>

#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace Sound {

namespace {

// Limits on header fields that size allocations: the fastest rate and the widest frame
// (8 channels of 32 bits) any supported file can have.
constexpr std::uint32_t kMaxSampleRate = 768000;
constexpr std::uint32_t kMaxChannels = 8;
// 768000 × 8 × 4 = 24,576,000 bytes per second, the upper bound CheckWavFormat accepts for the
// header's byte rate.
constexpr std::uint32_t kMaxBytesPerSecond = kMaxSampleRate * kMaxChannels * 4;

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// A "fmt " chunk larger than this is not read (the extensible layout is 40 bytes).
constexpr std::uint32_t kFmtChunkCapacity = 44;
// Shortest fmt chunk accepted for a plain tag and for the extensible tag; OpenWav refuses anything
// shorter before reading fields from it.
constexpr std::uint32_t kPlainFmtSize = 16;
constexpr std::uint32_t kExtensibleFmtSize = 40;
// The integer PCM sub-format of the extensible layout.
constexpr unsigned char kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Speaker masks of the extensible layout.
constexpr std::uint32_t kMaskCentre = 4;
constexpr std::uint32_t kMaskFront = 3;
constexpr std::uint32_t kMaskBack = 48;
constexpr std::uint32_t kMaskQuad = 51;
constexpr std::uint32_t kMask51 = 63;
constexpr std::uint32_t kMask61 = 319;
constexpr std::uint32_t kMask71 = 1599;

// Compares as many bytes as `text` holds, so `bytes` must have at least that many readable bytes;
// no terminator is needed in `bytes`.
bool EqualsNoCase(const unsigned char* bytes, const char* text) {
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (std::toupper(bytes[i]) != std::toupper(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Chooses the reader from the last three characters, compared without regard to case, so "a.Wav"
// gives Wav. A path under three characters gives CannotOpen, and any other ending gives BadFile;
// `kind` is written only on success.
SoundResult DetectFileKind(const Core::String& path, SoundFileKind& kind) {
    if (path.size() < 3) return SoundResult::CannotOpen;
    const auto* const tail = reinterpret_cast<const unsigned char*>(path.data() + path.size() - 3);
    if (EqualsNoCase(tail, "WAV")) {
        kind = SoundFileKind::Wav;
    } else if (EqualsNoCase(tail, "OGG")) {
        kind = SoundFileKind::Ogg;
    } else {
        return SoundResult::BadFile;
    }
    return SoundResult::Ok;
}

} // namespace

SoundData::SoundData(ALGuard& guard) : guard_(guard) {}

SoundData::~SoundData() { Release(); }

SoundResult SoundData::Open(const Core::String& pathArgument) {
    const Core::String path = pathArgument; // it may be this record's own file name, cleared below
    // Everything from a previous open is dropped before the new file is tried, so a failed Open
    // leaves the record empty with no file name and no format.
    CloseDecoder();
    ResetWave();
    fileName_.clear();
    alFormat_ = 0;
    const SoundResult kindResult = DetectFileKind(path, fileKind_);
    if (kindResult != SoundResult::Ok) return kindResult;
    const std::string nativePath = Core::ToNativePath(path);
    const SoundResult result = fileKind_ == SoundFileKind::Ogg ? OpenOgg(nativePath) : OpenWav(nativePath);
    // The name is kept only on success, and it is the caller's text, not the native path.
    if (result == SoundResult::Ok) fileName_ = path;
    return result;
}

SoundResult SoundData::OpenOgg(const std::string& nativePath) {
    if (!IsVorbisReady()) return SoundResult::DecoderUnavailable;
    std::FILE* const file = std::fopen(nativePath.c_str(), "rb");
    if (file == nullptr) return SoundResult::CannotOpen;
    // The decoder state is allocated once and reused by every later Ogg open of this record.
    if (decoder_ == nullptr) decoder_ = std::make_unique<OggVorbis_File>();
    const VorbisFunctions& vorbis = GetVorbisFunctions();
    if (vorbis.open(file, decoder_.get(), nullptr, 0, vorbis.fileCallbacks) != 0) {
        std::fclose(file); // a failed open leaves the file to its caller
        return SoundResult::BadFile;
    }
    vorbis_info* const info = vorbis.info(decoder_.get(), -1);
    if (info == nullptr) {
        // CloseDecoder cannot be used yet because decoderInfo_ is still null, so the decoder is
        // cleared directly.
        vorbis.clear(decoder_.get()); // closes the file
        return SoundResult::BadFile;
    }
    // Set before the range check so that CloseDecoder, which does nothing while decoderInfo_ is
    // null, clears the decoder on refusal.
    decoderInfo_ = info;
    if (info->channels < 1 || info->channels > static_cast<int>(kMaxChannels) || info->rate < 1 ||
        info->rate > static_cast<long>(kMaxSampleRate)) {
        CloseDecoder();
        return SoundResult::BadFile;
    }
    waveFormatKind_ = WaveFormatKind::Plain;
    channels_ = static_cast<std::uint16_t>(info->channels);
    sampleRate_ = static_cast<std::uint32_t>(info->rate);
    // Decoded output is always 16-bit, so all the format fields describe that output rather than
    // the compressed file.
    bitsPerSample_ = 16;
    sampleBytes_ = 2;
    blockAlign_ = static_cast<std::uint16_t>(channels_ * 2);
    // For example, 2 channels at 44100 Hz give blockAlign_ 4 and 176400 bytes per second, which is
    // also LoadWholeOgg's piece size.
    bytesPerSecond_ = blockAlign_ * sampleRate_;
    const double seconds = vorbis.timeTotal(decoder_.get(), -1);
    duration_ = seconds > 0.0 ? seconds : 0.0;
    // A length beyond 32 bits of bytes saturates rather than wrapping to a small size.
    const ogg_int64_t frames = vorbis.pcmTotal(decoder_.get(), -1);
    const std::uint64_t bytes = frames > 0 ? static_cast<std::uint64_t>(frames) * blockAlign_ : 0;
    // An estimate of the decoded size; LoadWholeOgg replaces it with the count actually decoded.
    dataSize_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
    dataOffset_ = 0;
    SeekData(0);
    // Only channel counts of 1, 2, 4 and 6 get a format here; any other count is refused and the
    // record is emptied.
    const SoundResult format = SelectBufferFormat();
    if (format != SoundResult::Ok) {
        CloseDecoder();
        ResetWave();
    }
    return format;
}

SoundResult SoundData::OpenWav(const std::string& nativePath) {
    file_ = std::fopen(nativePath.c_str(), "rb");
    if (file_ == nullptr) return SoundResult::CannotOpen;
    // The file's size bounds dataPresent_, so a data chunk that claims more than the file holds is
    // noticed.
    off_t fileSize = 0;
    if (fseeko(file_, 0, SEEK_END) != 0 || (fileSize = ftello(file_)) < 0 || fseeko(file_, 0, SEEK_SET) != 0) {
        ResetWave();
        return SoundResult::CannotOpen;
    }
    unsigned char header[12] = {};
    // The 12-byte RIFF header: its first four bytes must read "RIFF" and bytes 8 to 11 "WAVE"; the
    // size field between them is not used.
    if (std::fread(header, 1, sizeof(header), file_) != sizeof(header) || !EqualsNoCase(header, "RIFF") ||
        !EqualsNoCase(header + 8, "WAVE")) {
        ResetWave();
        return SoundResult::BadFile;
    }
    bool anyChunk = false;
    bool fmtFound = false;
    bool dataFound = false;
    unsigned char chunk[8] = {};
    // Each chunk is an 8-byte header of four tag bytes and a little-endian size. The loop stops at
    // the first short read or failed seek, so chunks after the data chunk are still searched for a
    // fmt chunk.
    while (std::fread(chunk, 1, sizeof(chunk), file_) == sizeof(chunk)) {
        anyChunk = true;
        const std::uint32_t size = Core::ReadLittleU32(chunk + 4);
        bool skip = true;
        // A fmt chunk larger than the buffer falls through and is skipped like any unknown chunk,
        // so it never counts as found.
        if (EqualsNoCase(chunk, "fmt ") && size <= kFmtChunkCapacity) {
            // Zero-filled, so a 16-byte plain chunk reads extensionSize_ as 0 instead of stale
            // bytes.
            unsigned char fmt[kFmtChunkCapacity] = {};
            if (std::fread(fmt, 1, size, file_) != size) {
                ResetWave();
                return SoundResult::BadFile;
            }
            skip = false;
            const std::uint16_t tag = size >= 2 ? Core::ReadLittleU16(fmt) : 0;
            // Fields the chunk is too short to hold would be read as zeros: refused.
            if (size < kPlainFmtSize || (tag == kTagExtensible && size < kExtensibleFmtSize)) {
                ResetWave();
                return SoundResult::BadFile;
            }
            fmtFound = true;
            // Another tag still sets fmtFound, but its fields are left at zero, so CheckWavFormat
            // refuses the file later.
            if (tag == kTagPcm || tag == kTagExtensible) {
                waveFormatKind_ = tag == kTagPcm ? WaveFormatKind::Plain : WaveFormatKind::Extensible;
                formatTag_ = tag;
                channels_ = Core::ReadLittleU16(fmt + 2);
                sampleRate_ = Core::ReadLittleU32(fmt + 4);
                bytesPerSecond_ = Core::ReadLittleU32(fmt + 8);
                blockAlign_ = Core::ReadLittleU16(fmt + 12);
                bitsPerSample_ = Core::ReadLittleU16(fmt + 14);
                extensionSize_ = Core::ReadLittleU16(fmt + 16);
                // Extensible fields: valid bits at 18, the speaker mask at 20 and the 16-byte
                // sub-format at 24, all inside the 40 bytes checked above.
                if (tag == kTagExtensible) {
                    validBits_ = Core::ReadLittleU16(fmt + 18);
                    channelMask_ = Core::ReadLittleU32(fmt + 20);
                    std::memcpy(subFormat_, fmt + 24, sizeof(subFormat_));
                }
            }
        } else if (EqualsNoCase(chunk, "data")) {
            const off_t offset = ftello(file_);
            // The offset must fit in 32 bits because dataOffset_ stores it.
            if (offset < 0 || offset > static_cast<off_t>(std::numeric_limits<std::uint32_t>::max())) {
                ResetWave();
                return SoundResult::BadFile;
            }
            // A data chunk may claim more than the file holds (a cut file): a stream plays what
            // is there and ends, a whole load refuses the short read without allocating.
            dataSize_ = size;
            dataOffset_ = static_cast<std::uint32_t>(offset);
            const std::uint64_t present =
                offset < fileSize ? static_cast<std::uint64_t>(fileSize) - static_cast<std::uint64_t>(offset) : 0;
            dataPresent_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, present));
            dataFound = true;
        }
        // A data chunk is skipped as well, so the search goes on past it. A fmt chunk that was
        // read skips only its pad byte; for example a size of 17 gives 17 + 1 skipped bytes when
        // the chunk is skipped.
        const off_t skipBytes = (skip ? static_cast<off_t>(size) : 0) + (size & 1u); // chunks are padded to even sizes
        if (skipBytes != 0 && fseeko(file_, skipBytes, SEEK_CUR) != 0) break;
    }
    if (!anyChunk || !fmtFound || !dataFound || CheckWavFormat() != SoundResult::Ok) {
        ResetWave();
        return SoundResult::BadFile;
    }
    // A trailing partial frame cannot be played; OpenAL refuses data that ends inside a frame.
    dataSize_ -= dataSize_ % blockAlign_;
    // Computed once every chunk is read, so a data chunk before the fmt chunk gets it right.
    duration_ = static_cast<double>(dataSize_) / static_cast<double>(bytesPerSecond_);
    // Leaves the file at the first data byte, where ReadData and LoadWholeWav begin.
    if (fseeko(file_, dataOffset_, SEEK_SET) != 0) {
        ResetWave();
        return SoundResult::BadFile;
    }
    const SoundResult format = SelectBufferFormat();
    if (format != SoundResult::Ok) ResetWave();
    return format;
}

SoundResult SoundData::CheckWavFormat() {
    if (formatTag_ != kTagPcm && formatTag_ != kTagExtensible) return SoundResult::BadFile;
    // blockAlign_ must be a whole number of bytes per channel, because the per-sample width is
    // derived from it.
    if (channels_ < 1 || channels_ > kMaxChannels || blockAlign_ == 0 || blockAlign_ % channels_ != 0) {
        return SoundResult::BadFile;
    }
    const unsigned sampleBytes = blockAlign_ / channels_;
    // For example, 24-bit stereo with blockAlign_ 6 gives 3 bytes per sample, and (24 + 7) / 8 = 3
    // agrees. A 20-bit sample stored in 3 bytes also passes.
    if (sampleBytes > 4 || bitsPerSample_ == 0 || (bitsPerSample_ + 7u) / 8u != sampleBytes) return SoundResult::BadFile;
    if (sampleRate_ < 1 || sampleRate_ > kMaxSampleRate || bytesPerSecond_ < 1 || bytesPerSecond_ > kMaxBytesPerSecond) {
        return SoundResult::BadFile;
    }
    // Floating-point (or any other) samples would reach OpenAL as noise.
    if (formatTag_ == kTagExtensible && std::memcmp(subFormat_, kPcmSubFormat, sizeof(subFormat_)) != 0) {
        return SoundResult::BadFile;
    }
    // Only set once every check has passed; FrameBytes, NarrowSamples and the 8-bit choice all
    // read it.
    sampleBytes_ = sampleBytes;
    return SoundResult::Ok;
}

SoundResult SoundData::SelectBufferFormat() {
    if (!IsOpen()) return SoundResult::NotOpen;
    // 8-bit audio keeps its width. Samples of 3 or 4 bytes are cut to 16 bits before upload, so
    // they get the 16-bit format names.
    const bool eightBit = sampleBytes_ == 1;
    const bool sixteenBit = bitsPerSample_ == 16;
    const char* name = nullptr;
    if (fileKind_ == SoundFileKind::Ogg) {
        switch (channels_) {
        case 1: name = "AL_FORMAT_MONO16"; break;
        case 2: name = "AL_FORMAT_STEREO16"; break;
        case 4: name = "AL_FORMAT_QUAD16"; break;
        case 6: name = "AL_FORMAT_51CHN16"; break;
        default: break;
        }
    } else if (waveFormatKind_ == WaveFormatKind::Plain) {
        if (channels_ == 1) name = eightBit ? "AL_FORMAT_MONO8" : "AL_FORMAT_MONO16";
        if (channels_ == 2) name = eightBit ? "AL_FORMAT_STEREO8" : "AL_FORMAT_STEREO16";
        if (channels_ == 4 && sixteenBit) name = "AL_FORMAT_QUAD16";
    } else {
        // An extensible file gets a format only when its speaker mask is exactly the one listed
        // for its channel count; any other layout is refused.
        if (channels_ == 1 && channelMask_ == kMaskCentre) name = eightBit ? "AL_FORMAT_MONO8" : "AL_FORMAT_MONO16";
        if (channels_ == 2 && channelMask_ == kMaskFront) name = eightBit ? "AL_FORMAT_STEREO8" : "AL_FORMAT_STEREO16";
        if (channels_ == 2 && channelMask_ == kMaskBack && sixteenBit) name = "AL_FORMAT_REAR16";
        if (channels_ == 4 && channelMask_ == kMaskQuad && sixteenBit) name = "AL_FORMAT_QUAD16";
        if (channels_ == 6 && channelMask_ == kMask51 && sixteenBit) name = "AL_FORMAT_51CHN16";
        if (channels_ == 7 && channelMask_ == kMask61 && sixteenBit) name = "AL_FORMAT_61CHN16";
        if (channels_ == 8 && channelMask_ == kMask71 && sixteenBit) name = "AL_FORMAT_71CHN16";
    }
    if (name == nullptr) return SoundResult::BadFile;
    ALenum format = 0;
    // The format value is looked up by name at run time. A name the OpenAL implementation does not
    // know comes back as 0 or -1, and the file is refused.
    guard_.Unchecked([&] { format = alGetEnumValue(name); });
    if (format == 0 || format == -1) return SoundResult::BadFile;
    alFormat_ = format;
    return SoundResult::Ok;
}

SoundResult SoundData::LoadWhole(const Core::String& path) {
    const SoundResult result = Open(path);
    if (result != SoundResult::Ok) return result;
    return fileKind_ == SoundFileKind::Ogg ? LoadWholeOgg() : LoadWholeWav();
}

SoundResult SoundData::LoadWholeOgg() {
    // One second at a time into separate pieces, joined once at the end.
    const unsigned chunk = bytesPerSecond_;
    std::vector<std::vector<unsigned char>> pieces;
    std::uint64_t total = 0;
    for (;;) {
        std::vector<unsigned char> piece(chunk);
        const unsigned got = DecodeVorbis(decoder_.get(), piece.data(), chunk, channels_);
        piece.resize(got);
        total += got;
        pieces.push_back(std::move(piece));
        // A short piece means the decoder has reached the end; the empty or partial last piece is
        // still kept.
        if (got < chunk) break;
        // Refused past 4 GiB because dataSize_ is 32 bits; the same limit keeps the reserve below
        // from overflowing.
        if (total > std::numeric_limits<std::uint32_t>::max()) {
            CloseDecoder();
            ResetWave();
            return SoundResult::BadFile;
        }
    }
    pcm_.clear();
    pcm_.reserve(static_cast<std::size_t>(total));
    for (const std::vector<unsigned char>& piece : pieces) pcm_.insert(pcm_.end(), piece.begin(), piece.end());
    dataSize_ = static_cast<std::uint32_t>(total);
    // Close keeps pcm_ and the format fields and drops only the file and decoder, unlike
    // ResetWave.
    Close();
    return SoundResult::Ok;
}

SoundResult SoundData::LoadWholeWav() {
    // The read would come up short: nothing is allocated for bytes the file does not hold.
    if (dataPresent_ < dataSize_) {
        ResetWave();
        return SoundResult::BadFile;
    }
    pcm_.resize(dataSize_);
    if (std::fread(pcm_.data(), 1, dataSize_, file_) != dataSize_) {
        ResetWave();
        return SoundResult::BadFile;
    }
    // In place: for example, 6 bytes of 24-bit audio become 4 bytes, and pcm_ shrinks to match.
    dataSize_ = NarrowSamples(dataSize_);
    pcm_.resize(dataSize_);
    Close();
    return SoundResult::Ok;
}

// Moves the top two bytes of each sample forward in place. Each write index is at or below its
// read index, so no sample is overwritten before it is read. For example, with 3-byte samples,
// sample 1 is read from bytes 4 and 5 and written to bytes 2 and 3.
unsigned SoundData::NarrowSamples(unsigned bytes) {
    if (sampleBytes_ <= 2) return bytes;
    // Little-endian samples: the top two bytes of each are its 16-bit value.
    const unsigned samples = bytes / sampleBytes_;
    for (unsigned i = 0; i < samples; ++i) {
        const unsigned char* const from = pcm_.data() + i * sampleBytes_ + sampleBytes_ - 2;
        pcm_[i * 2] = from[0];
        pcm_[i * 2 + 1] = from[1];
    }
    return samples * 2;
}

// Bytes per frame after narrowing; for example, 24-bit stereo gives 2 × 2 = 4.
unsigned SoundData::FrameBytes() const { return channels_ * std::min(sampleBytes_, 2u); }

SoundResult SoundData::ReadData(unsigned& bytesRead) {
    if (!IsOpen()) return SoundResult::NotOpen;
    // While streaming, pcm_ has chunkSize_ bytes; the smaller of the two keeps a read inside pcm_.
    const unsigned capacity = std::min<std::size_t>(chunkSize_, pcm_.size());
    if (fileKind_ == SoundFileKind::Ogg) {
        if (!IsVorbisReady()) return SoundResult::DecoderUnavailable;
        bytesRead = DecodeVorbis(decoder_.get(), pcm_.data(), capacity, channels_);
        return SoundResult::Ok;
    }
    // Never past the end of the data chunk, whatever the position.
    const off_t position = ftello(file_);
    const std::uint64_t end = static_cast<std::uint64_t>(dataOffset_) + dataSize_;
    // Zero when the position is before the data or at or past its end. A read never runs into a
    // chunk that follows the data chunk.
    const std::uint64_t left =
        position >= static_cast<off_t>(dataOffset_) && static_cast<std::uint64_t>(position) < end
            ? end - static_cast<std::uint64_t>(position)
            : 0;
    const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(capacity, left));
    const unsigned got = static_cast<unsigned>(std::fread(pcm_.data(), 1, count, file_));
    // For example, with capacity 4096, 1000 bytes left and blockAlign_ 6, 1000 are read, 996
    // whole-frame bytes are kept, and with 3-byte samples these narrow to 664 bytes.
    const unsigned narrowed = NarrowSamples(got - got % blockAlign_);
    bytesRead = narrowed;
    return SoundResult::Ok;
}

SoundResult SoundData::RewindData() { return SeekData(0); }

SoundResult SoundData::SeekData(std::int32_t offset) {
    if (!IsOpen()) return SoundResult::NotOpen;
    if (fileKind_ == SoundFileKind::Ogg) {
        if (!IsVorbisReady()) return SoundResult::DecoderUnavailable;
        GetVorbisFunctions().rawSeek(decoder_.get(), offset);
        return SoundResult::Ok;
    }
    // Clears the end-of-file flag set by a read that reached the end, so that reads work again
    // after the seek.
    std::clearerr(file_);
    // The offset is relative to the start of the data chunk.
    fseeko(file_, static_cast<off_t>(dataOffset_) + offset, SEEK_SET);
    return SoundResult::Ok;
}

SoundResult SoundData::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    CloseDecoder();
    return SoundResult::Ok;
}

void SoundData::CloseDecoder() {
    // Only a decoder that opened successfully is cleared, and only once, because decoderInfo_ is
    // reset below.
    if (decoderInfo_ == nullptr) return;
    // Runs whatever the table's state: the decoder owns memory and the file.
    GetVorbisFunctions().clear(decoder_.get());
    decoderInfo_ = nullptr;
}

void SoundData::ResetWave() {
    waveFormatKind_ = WaveFormatKind::Plain;
    formatTag_ = 0;
    channels_ = 0;
    sampleRate_ = 0;
    bytesPerSecond_ = 0;
    blockAlign_ = 0;
    bitsPerSample_ = 0;
    extensionSize_ = 0;
    validBits_ = 0;
    channelMask_ = 0;
    std::memset(subFormat_, 0, sizeof(subFormat_));
    // Swapping with an empty vector frees the capacity as well, which clear alone would keep.
    std::vector<unsigned char>().swap(pcm_);
    dataSize_ = 0;
    duration_ = 0.0;
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    dataOffset_ = 0;
    dataPresent_ = 0;
    sampleBytes_ = 0;
}

void SoundData::Release() {
    // The buffers are deleted first, while guard_ still takes the OpenAL calls.
    DeleteBuffers();
    fileName_.clear();
    CloseDecoder();
    ResetWave();
}

bool SoundData::GenerateBuffers(std::uint32_t count) {
    // The names are filled by alGenBuffers. bufferCount_ changes only on success, so a failure
    // leaves DeleteBuffers nothing to delete.
    bufferNames_.assign(count, 0);
    if (!guard_.Succeeds([&] { alGenBuffers(static_cast<ALsizei>(count), bufferNames_.data()); })) {
        bufferNames_.clear();
        return false;
    }
    bufferCount_ = count;
    return true;
}

void SoundData::DeleteBuffers() {
    if (bufferCount_ != 0) {
        guard_.Unchecked([&] { alDeleteBuffers(static_cast<ALsizei>(bufferCount_), bufferNames_.data()); });
    }
    bufferNames_.clear();
    bufferCount_ = 0;
}

bool SoundData::BufferData(std::uint32_t buffer, const unsigned char* data, std::uint32_t bytes) {
    return guard_.Succeeds([&] {
        alBufferData(buffer, alFormat_, data, static_cast<ALsizei>(bytes), static_cast<ALsizei>(sampleRate_));
    });
}

bool SoundData::UploadWhole(float loopPoint) {
    // Zero, negative and NaN loop points all mean one buffer without a loop part.
    const bool split = loopPoint > 0.0f;
    // A loop point above 1 is clamped to 1, which puts the whole sound in the intro and gives the
    // loop buffer 0 bytes.
    loopPoint_ = split ? std::min(loopPoint, 1.0f) : 0.0f;
    if (!GenerateBuffers(split ? 2 : 1)) return false;
    bool ok = false;
    if (!split) {
        ok = BufferData(bufferNames_[0], pcm_.data(), dataSize_);
    } else {
        std::uint32_t intro = static_cast<std::uint32_t>(static_cast<double>(dataSize_) * loopPoint_);
        // Rounded down to whole frames. For example, 10000 bytes of 16-bit stereo at 0.333 give
        // 3330, then 3328 bytes of intro and 6672 bytes of loop.
        intro -= intro % FrameBytes();
        ok = BufferData(bufferNames_[0], pcm_.data(), intro) &&
             BufferData(bufferNames_[1], pcm_.data() + intro, dataSize_ - intro);
    }
    if (!ok) return false;
    // Freed only after both uploads succeed; a failed upload leaves pcm_ in place.
    std::vector<unsigned char>().swap(pcm_); // OpenAL holds the data now
    return true;
}

bool SoundData::PrepareStream(float seconds, std::uint32_t count) {
    const double chunk = static_cast<double>(bytesPerSecond_) * static_cast<double>(seconds);
    // The negated test also refuses NaN. For example, 176400 bytes per second × 0.25 s gives a
    // chunk of 44100 bytes, a whole number of 4-byte frames.
    if (!(chunk >= blockAlign_) || chunk > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return false;
    if (!GenerateBuffers(std::max<std::uint32_t>(count, 2))) return false;
    chunkSize_ = static_cast<std::uint32_t>(chunk);
    chunkSize_ -= chunkSize_ % blockAlign_;
    // chunkSize_ counts bytes read from the file; narrowed data fits in the same buffer because it
    // only ever shrinks.
    pcm_.assign(chunkSize_, 0);
    // Each buffer gets the next chunk in turn. For a file shorter than the buffers together, the
    // later buffers get fewer bytes, or none.
    for (std::uint32_t i = 0; i < bufferCount_; ++i) {
        unsigned bytes = 0;
        ReadData(bytes);
        if (!BufferData(bufferNames_[i], pcm_.data(), bytes)) return false;
    }
    return true;
}

unsigned SoundData::StreamChunk(std::uint32_t buffer, bool wrap) {
    unsigned bytes = 0;
    ReadData(bytes);
    // At the end of the data, a looping stream rewinds and reads again. A stream that does not
    // loop returns 0 and uploads nothing, so the caller can see that it has ended.
    if (bytes == 0 && wrap) {
        RewindData();
        ReadData(bytes);
    }
    if (bytes != 0) BufferData(buffer, pcm_.data(), bytes);
    return bytes;
}

} // namespace Sound
