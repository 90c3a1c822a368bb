// Reading WAV and Ogg Vorbis files: formats, corrupt and hostile files, decoded content.

#include "Internal_ALGuard.h"
#include "Internal_Vorbis.h"
#include "Sound_SoundData.h"
#include "Sound_TestSupport.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Sound::SoundData;
using Sound::SoundResult;
using namespace SoundTest;

// Each test gets a fresh fixture. SetUp skips the test when this process already started OpenAL
// with another output. It also loads the Vorbis function table again, because a test may clear it.
class SoundDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseOutput(Output::Null)) GTEST_SKIP() << "this process started OpenAL with another output";
        Sound::InitVorbisFunctions();
    }

    // Handed to every SoundData record a test builds, so all the records in one test share this
    // guard.
    Sound::ALGuard guard;
};

// A little 16-bit audio: 8 mono frames.
const Bytes kPcm16 = Samples16({0, 1000, 2000, 3000, -3000, -2000, -1000, 0});

// Returns a copy of file with replacement written over it from offset at. The file never grows, so
// at plus the replacement's length must stay within it. Example: WithBytes(good, 8, {'A', 'V',
// 'I', ' '}) overwrites the four bytes of the WAVE form type.
Bytes WithBytes(Bytes file, std::size_t at, const Bytes& replacement) {
    std::copy(replacement.begin(), replacement.end(), file.begin() + static_cast<long>(at));
    return file;
}

// The first count bytes of the file; count must not exceed its size. Prefix(good, 5) keeps only
// part of the RIFF header.
Bytes Prefix(const Bytes& bytes, std::size_t count) { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(count)); }

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t OggChecksum(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The file followed by a second logical stream (a copy with another serial number) that ends
// inside its header pages: libvorbisfile refuses it and loses 16 bytes while doing so.
Bytes ChainedAndCut(const Bytes& ogg, std::size_t keptOfSecond) {
    Bytes second = ogg;
    std::size_t page = 0;
    // Rewrites only the first two pages of the copy, which are the stream's header pages, and
    // stops early if fewer than 27 header bytes remain. A page's length is the 27-byte header,
    // plus one byte per segment (the count is at offset 26), plus the sum of those segment sizes.
    for (int i = 0; i < 2 && page + 27 <= second.size(); ++i) {
        std::size_t length = 27u + second[page + 26];
        for (unsigned k = 0; k < second[page + 26]; ++k) length += second[page + 27 + k];
        // Puts the new serial number at offset 14 so the copy is a distinct logical stream; with
        // the same serial the appended pages would belong to the first stream instead of starting
        // a chain.
        const unsigned char serial[4] = {0x34, 0x12, 0, 0};
        std::copy(serial, serial + 4, second.begin() + static_cast<long>(page + 14));
        // The checksum field at offsets 22 to 25 must be zero while the page's CRC is computed;
        // the result is then written there low byte first.
        std::fill(second.begin() + static_cast<long>(page + 22), second.begin() + static_cast<long>(page + 26), 0);
        const std::uint32_t crc = OggChecksum(second.data() + page, length);
        for (int b = 0; b < 4; ++b) second[page + 22 + b] = static_cast<unsigned char>(crc >> (8 * b));
        page += length;
    }
    // The first stream is kept whole and only keptOfSecond bytes of the copy follow it, so the
    // second stream breaks off wherever that count falls.
    Bytes file = ogg;
    file.insert(file.end(), second.begin(), second.begin() + static_cast<long>(keptOfSecond));
    return file;
}

// A 16-bit mono 8000 Hz fmt whose block-align field (bytes 12 and 13, little-endian) is set to
// blockAlign; values above 255 lose their high byte. The consistent value is 2 (one channel of two
// bytes), so both 0 and 3 contradict the other fields.
Bytes FmtWithBlockAlign(unsigned blockAlign) {
    Bytes fmt = PlainFmt(1, 8000, 16);
    fmt[12] = static_cast<unsigned char>(blockAlign);
    fmt[13] = 0;
    return fmt;
}

TEST_F(SoundDataTest, WavFilesOpenWithTheirBufferFormatOrAreRefused) {
    const Bytes good = MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}, {"data", kPcm16}});
    Bytes hugeByteRate = PlainFmt(1, 8000, 16);
    // Bytes 8 to 11 are the byte-rate field. Setting all four to 0xFF gives 4294967295 bytes per
    // second, against the 8000 × 2 = 16000 that the other fields imply.
    hugeByteRate[8] = hugeByteRate[9] = hugeByteRate[10] = hugeByteRate[11] = 0xFF;
    struct Case {
        const char* what;
        Bytes file;
        SoundResult result;
        const char* format;
    };
    // Each case gives a file, the result Open must return and, for accepted files, the name of the
    // OpenAL format it maps to; a null format marks a refusal. Widths of 24 and 32 bits map to
    // 16-bit formats because the samples are narrowed. Three channels are refused, while four, six
    // and eight are accepted. Prefix(good, 12 + 8 + 10) keeps the 12-byte RIFF/WAVE header, the
    // fmt chunk's 8-byte header and only 10 bytes of its body.
    const Case cases[] = {
        {"plain 16-bit mono", good, SoundResult::Ok, "AL_FORMAT_MONO16"},
        {"plain 8-bit stereo", MakeWav({{"fmt ", PlainFmt(2, 8000, 8)}, {"data", Bytes(8, 128)}}), SoundResult::Ok,
         "AL_FORMAT_STEREO8"},
        {"plain 24-bit mono, narrowed", MakeWav({{"fmt ", PlainFmt(1, 8000, 24)}, {"data", Bytes(12, 1)}}),
         SoundResult::Ok, "AL_FORMAT_MONO16"},
        {"plain 32-bit stereo, narrowed", MakeWav({{"fmt ", PlainFmt(2, 8000, 32)}, {"data", Bytes(16, 1)}}),
         SoundResult::Ok, "AL_FORMAT_STEREO16"},
        {"plain 16-bit quad", MakeWav({{"fmt ", PlainFmt(4, 8000, 16)}, {"data", Bytes(16, 1)}}), SoundResult::Ok,
         "AL_FORMAT_QUAD16"},
        {"plain 3 channels", MakeWav({{"fmt ", PlainFmt(3, 8000, 16)}, {"data", Bytes(12, 1)}}), SoundResult::BadFile,
         nullptr},
        {"extensible front pair (40-byte fmt)", MakeWav({{"fmt ", ExtensibleFmt(2, 8000, 16, 3)}, {"data", kPcm16}}),
         SoundResult::Ok, "AL_FORMAT_STEREO16"},
        {"extensible back pair", MakeWav({{"fmt ", ExtensibleFmt(2, 8000, 16, 48)}, {"data", kPcm16}}),
         SoundResult::Ok, "AL_FORMAT_REAR16"},
        {"extensible 5.1", MakeWav({{"fmt ", ExtensibleFmt(6, 8000, 16, 63)}, {"data", Bytes(24, 1)}}),
         SoundResult::Ok, "AL_FORMAT_51CHN16"},
        {"extensible 7.1", MakeWav({{"fmt ", ExtensibleFmt(8, 8000, 16, 1599)}, {"data", Bytes(32, 1)}}),
         SoundResult::Ok, "AL_FORMAT_71CHN16"},
        {"extensible mono with a pair's mask", MakeWav({{"fmt ", ExtensibleFmt(1, 8000, 16, 3)}, {"data", kPcm16}}),
         SoundResult::BadFile, nullptr},
        {"extensible floating-point samples",
         MakeWav({{"fmt ", ExtensibleFmt(1, 8000, 32, 4, true)}, {"data", Bytes(16, 1)}}), SoundResult::BadFile,
         nullptr},
        {"plain floating-point tag", MakeWav({{"fmt ", WithBytes(PlainFmt(1, 8000, 32), 0, {3, 0})}, {"data", Bytes(16, 1)}}),
         SoundResult::BadFile, nullptr},
        {"lower-case riff and wave", WithBytes(WithBytes(good, 0, {'r', 'i', 'f', 'f'}), 8, {'w', 'a', 'v', 'e'}),
         SoundResult::Ok, "AL_FORMAT_MONO16"},
        {"odd-sized chunk and its pad byte before fmt",
         MakeWav({{"junk", Bytes(3, 7)}, {"fmt ", PlainFmt(1, 8000, 16)}, {"data", kPcm16}}), SoundResult::Ok,
         "AL_FORMAT_MONO16"},
        {"46-byte fmt chunk is not read", MakeWav({{"fmt ", Bytes(46, 0)}, {"data", kPcm16}}), SoundResult::BadFile,
         nullptr},
        {"fmt chunk too short for its fields", MakeWav({{"fmt ", Prefix(PlainFmt(1, 8000, 16), 14)}, {"data", kPcm16}}),
         SoundResult::BadFile, nullptr},
        {"extensible tag in an 18-byte fmt", MakeWav({{"fmt ", Prefix(ExtensibleFmt(2, 8000, 16, 3), 18)}, {"data", kPcm16}}),
         SoundResult::BadFile, nullptr},
        {"block alignment 0", MakeWav({{"fmt ", FmtWithBlockAlign(0)}, {"data", kPcm16}}), SoundResult::BadFile, nullptr},
        {"block alignment against the sample width", MakeWav({{"fmt ", FmtWithBlockAlign(3)}, {"data", kPcm16}}),
         SoundResult::BadFile, nullptr},
        {"byte rate of 4 GB/s", MakeWav({{"fmt ", hugeByteRate}, {"data", kPcm16}}), SoundResult::BadFile, nullptr},
        {"fmt chunk cut off by the end of the file",
         Prefix(good, 12 + 8 + 10), SoundResult::BadFile, nullptr},
        {"no data chunk", MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}}), SoundResult::BadFile, nullptr},
        {"no fmt chunk", MakeWav({{"data", kPcm16}}), SoundResult::BadFile, nullptr},
        {"not RIFF", WithBytes(good, 0, {'R', 'I', 'F', 'X'}), SoundResult::BadFile, nullptr},
        {"RIFF but not WAVE", WithBytes(good, 8, {'A', 'V', 'I', ' '}), SoundResult::BadFile, nullptr},
        {"header without chunks", MakeWav({}), SoundResult::BadFile, nullptr},
        {"five bytes", Prefix(good, 5), SoundResult::BadFile, nullptr},
        {"empty", Bytes(), SoundResult::BadFile, nullptr},
    };
    // Every case writes to the same temp name, so the file is replaced each round. A new record
    // per case keeps one case's state out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundData data(guard);
        const SoundResult result = data.Open(WriteTempFile("case.wav", c.file).c_str());
        EXPECT_EQ(result, c.result);
        // An accepted file must also load whole from the name the record kept, which checks that
        // Open stored the path it was given.
        if (c.format != nullptr) {
            EXPECT_EQ(data.GetALFormat(), alGetEnumValue(c.format));
            EXPECT_TRUE(data.IsOpen());
            EXPECT_EQ(data.LoadWhole(data.GetFileName()), SoundResult::Ok);
        } else {
            // A refused file leaves the record closed, with an empty name and a data size of 0.
            EXPECT_FALSE(data.IsOpen());
            EXPECT_EQ(data.GetFileName(), "");
            EXPECT_EQ(data.GetDataSize(), 0u);
        }
    }
}

// Only the extension picks the reader, in any letter case. A WAV file named .mp3 is refused as a
// bad file. A path too short to end in three letters, or one in a folder that does not exist,
// cannot be opened at all.
TEST_F(SoundDataTest, PathsAreToldApartByTheirLastThreeLetters) {
    const Bytes ogg = ReadFile(ResourcePath("Tone440Mono.ogg"));
    const Bytes wav = ReadFile(ResourcePath("Tone440Mono.wav"));
    struct Case {
        std::string path;
        SoundResult result;
    };
    const Case cases[] = {
        {WriteTempFile("a.Ogg", ogg), SoundResult::Ok},
        {WriteTempFile("b.OGG", ogg), SoundResult::Ok},
        {WriteTempFile("c.WaV", wav), SoundResult::Ok},
        {WriteTempFile("d.mp3", wav), SoundResult::BadFile},
        {"ab", SoundResult::CannotOpen},
        {"/no/such/folder/x.wav", SoundResult::CannotOpen},
        {"/no/such/folder/x.ogg", SoundResult::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SoundData data(guard);
        EXPECT_EQ(data.Open(c.path.c_str()), c.result);
        // The name is recorded only on success; any failure leaves it empty.
        EXPECT_EQ(data.GetFileName(), c.result == SoundResult::Ok ? c.path.c_str() : "");
    }
}

TEST_F(SoundDataTest, OggFilesOpenWithTheirBufferFormatOrAreRefused) {
    const Bytes mono = ReadFile(ResourcePath("Tone440Mono.ogg"));
    Bytes garbage(4000);
    // A fixed pattern, i × 7 + 3 cut to its low byte, so the same bytes are refused on every run.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 7 + 3);
    struct Case {
        const char* what;
        std::string path;
        SoundResult result;
        const char* format;
        unsigned channels;
    };
    // Decoded Ogg is always checked as 16-bit, so accepted cases give only the channel count; the
    // six-channel file maps to the 5.1 format.
    const Case cases[] = {
        {"mono", ResourcePath("Tone440Mono.ogg"), SoundResult::Ok, "AL_FORMAT_MONO16", 1},
        {"stereo", ResourcePath("Tone440Stereo.ogg"), SoundResult::Ok, "AL_FORMAT_STEREO16", 2},
        {"six channels", ResourcePath("Tone6Channel.ogg"), SoundResult::Ok, "AL_FORMAT_51CHN16", 6},
        {"cut after 200 bytes", WriteTempFile("cut.ogg", Prefix(mono, 200)), SoundResult::BadFile,
         nullptr, 0},
        {"garbage", WriteTempFile("garbage.ogg", garbage), SoundResult::BadFile, nullptr, 0},
        {"a WAV file", WriteTempFile("wave.ogg", ReadFile(ResourcePath("Tone440Mono.wav"))), SoundResult::BadFile,
         nullptr, 0},
        {"empty", WriteTempFile("empty.ogg", Bytes()), SoundResult::BadFile, nullptr, 0},
        // The library's own leak on this refusal is suppressed for the leak check (and only it).
        {"chained stream cut in its headers", WriteTempFile("chained.ogg", ChainedAndCut(mono, 200)),
         SoundResult::BadFile, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundData data(guard);
        EXPECT_EQ(data.Open(c.path.c_str()), c.result);
        EXPECT_EQ(data.IsOpen(), c.result == SoundResult::Ok);
        // Refused cases stop after the open-state check, and their format fields are not compared.
        if (c.format == nullptr) continue;
        EXPECT_EQ(data.GetALFormat(), alGetEnumValue(c.format));
        EXPECT_EQ(data.GetChannels(), c.channels);
        EXPECT_EQ(data.GetBitsPerSample(), 16);
        EXPECT_EQ(data.GetBlockAlign(), c.channels * 2);
        // The resource files are taken to be 44100 Hz. Stereo therefore expects 44100 × 2 × 2 =
        // 176400 bytes per second, and six channels expect 529200.
        EXPECT_EQ(data.GetBytesPerSecond(), 44100u * c.channels * 2);
    }
}

// Order matters here. With the table cleared, Open reports DecoderUnavailable rather than BadFile.
// A record opened while the table was loaded still checks for it again on RewindData. The last
// step restores the table so the rewind succeeds.
TEST_F(SoundDataTest, OggOperationsNeedTheDecoderTable) {
    Sound::ClearVorbisFunctions();
    SoundData data(guard);
    EXPECT_EQ(data.Open(ResourcePath("Tone440Mono.ogg").c_str()), SoundResult::DecoderUnavailable);
    Sound::InitVorbisFunctions();
    ASSERT_EQ(data.Open(ResourcePath("Tone440Mono.ogg").c_str()), SoundResult::Ok);
    Sound::ClearVorbisFunctions();
    EXPECT_EQ(data.RewindData(), SoundResult::DecoderUnavailable);
    Sound::InitVorbisFunctions();
    EXPECT_EQ(data.RewindData(), SoundResult::Ok);
}

// A record that was never opened refuses reads and seeks with NotOpen and leaves the byte count at
// 0, while Close on it returns Ok.
TEST_F(SoundDataTest, OperationsOnAClosedRecordReportNotOpen) {
    SoundData data(guard);
    unsigned bytes = 0;
    EXPECT_EQ(data.ReadData(bytes), SoundResult::NotOpen);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(data.RewindData(), SoundResult::NotOpen);
    EXPECT_EQ(data.SeekData(10), SoundResult::NotOpen);
    EXPECT_EQ(data.Close(), SoundResult::Ok);
}

TEST_F(SoundDataTest, WholeOggDecodesToItsToneAndLength) {
    SoundData data(guard);
    // LoadWhole decodes everything and leaves the record closed. The 88200 bytes are 44100 mono
    // 16-bit frames, one second at 44100 Hz.
    ASSERT_EQ(data.LoadWhole(ResourcePath("Tone440Mono.ogg").c_str()), SoundResult::Ok);
    EXPECT_FALSE(data.IsOpen());
    EXPECT_NEAR(data.GetDuration(), 1.0, 0.01);
    EXPECT_EQ(data.GetDataSize(), 88200u);
    ASSERT_EQ(data.GetPcm().size(), 88200u);
    std::vector<std::int16_t> samples(44100);
    // The decoded bytes are copied into 16-bit samples because the frequency measure works on
    // samples, not bytes.
    std::memcpy(samples.data(), data.GetPcm().data(), 88200);
    EXPECT_NEAR(MeasureFrequency(samples, 0, samples.size()), 440.0, 2.0);
}

TEST_F(SoundDataTest, SixChannelOggComesOutInWaveSpeakerOrder) {
    // One frame (1, 2, 3, 4, 5, 6) in the Vorbis order.
    std::int16_t frame[6] = {1, 2, 3, 4, 5, 6};
    // Works in place on raw bytes, so it is given the 12-byte size of one frame. Output slot i
    // ends up holding the value listed: slot 1 takes the third input and slot 3 the sixth. This
    // turns the Vorbis order (front left, centre, front right, rear left, rear right, LFE) into
    // front left, front right, centre, LFE, rear left, rear right.
    Sound::ReorderSixChannels(reinterpret_cast<unsigned char*>(frame), sizeof(frame));
    EXPECT_EQ(std::vector<std::int16_t>(frame, frame + 6), (std::vector<std::int16_t>{1, 3, 2, 6, 4, 5}));

    // The file's channels have amplitudes 0.1 to 0.6 in the Vorbis order.
    SoundData data(guard);
    ASSERT_EQ(data.LoadWhole(ResourcePath("Tone6Channel.ogg").c_str()), SoundResult::Ok);
    // Each frame is 6 channels × 2 bytes = 12 bytes, and over 10000 frames are required so the
    // power sums are not dominated by a few samples.
    const std::size_t frames = data.GetPcm().size() / 12;
    ASSERT_GT(frames, 10000u);
    double power[6] = {};
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t s[6];
        std::memcpy(s, data.GetPcm().data() + f * 12, 12);
        for (int c = 0; c < 6; ++c) power[c] += static_cast<double>(s[c]) * s[c];
    }
    // Front left, front right, centre, LFE, rear left, rear right: the lossy LFE channel is
    // only roughly its level, so the channels are compared by rank.
    std::vector<int> byLevel = {0, 1, 2, 3, 4, 5};
    std::sort(byLevel.begin(), byLevel.end(), [&](int a, int b) { return power[a] < power[b]; });
    // With amplitudes 0.1 to 0.6 in Vorbis order, the reordered slots hold 0.1, 0.3, 0.2, 0.6, 0.4
    // and 0.5. From the quietest up, the slots are therefore 0, 2, 1, 4, 5, 3. The loose LFE level
    // only has to stay the loudest.
    EXPECT_EQ(byLevel, (std::vector<int>{0, 2, 1, 4, 5, 3}));
}

// The byte ranges of the Ogg pages of a file.
std::vector<std::pair<std::size_t, std::size_t>> OggPages(const Bytes& file) {
    // Walks the pages from head to tail. Each page is 27 header bytes, then a segment table whose
    // length is at byte 26, then the sum of the table's sizes. The walk stops when fewer than 27
    // bytes remain.
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (std::size_t at = 0; at + 27 <= file.size();) {
        const std::size_t segments = file[at + 26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += file[at + 27 + i];
        pages.emplace_back(at, size);
        at += size;
    }
    return pages;
}

TEST_F(SoundDataTest, AHoleInAnOggStreamIsSkippedNotTakenAsItsEnd) {
    const Bytes file = ReadFile(ResourcePath("Tone220Long.ogg"));
    const auto pages = OggPages(file);
    ASSERT_GT(pages.size(), 6u);
    // Drop an audio page a third of the way in (the first two pages are the stream headers).
    const auto [at, size] = pages[2 + (pages.size() - 2) / 3];
    Bytes holed(file.begin(), file.begin() + static_cast<long>(at));
    holed.insert(holed.end(), file.begin() + static_cast<long>(at + size), file.end());

    SoundData whole(guard);
    ASSERT_EQ(whole.LoadWhole(ResourcePath("Tone220Long.ogg").c_str()), SoundResult::Ok);
    SoundData damaged(guard);
    ASSERT_EQ(damaged.LoadWhole(WriteTempFile("holed.ogg", holed).c_str()), SoundResult::Ok);
    // If decoding stopped at the hole, only about a third would remain. A size above 60% but below
    // the whole shows that the pages after the hole were decoded and the dropped page's audio is
    // missing.
    EXPECT_GT(damaged.GetDataSize(), whole.GetDataSize() * 6 / 10);
    EXPECT_LT(damaged.GetDataSize(), whole.GetDataSize());
}

TEST_F(SoundDataTest, WideSamplesAreNarrowedTo16Bits) {
    // 24-bit mono: 0x123456, -1, the most negative value.
    const Bytes data24 = {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80};
    // 32-bit mono: 0x7FFF0000 and 0x00018000.
    const Bytes data32 = {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00};
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::int16_t> expected;
    };
    // Narrowing keeps the top 16 bits of each sample and drops the rest without rounding. So
    // 0x123456 becomes 0x1234, 0xFFFFFF (-1) stays -1, 0x800000 becomes -32768, and 0x00018000
    // becomes 1, not 2, though its dropped half is 0x8000.
    const Case cases[] = {
        {"24-bit", MakeWav({{"fmt ", PlainFmt(1, 8000, 24)}, {"data", data24}}), {0x1234, -1, -32768}},
        {"32-bit extensible", MakeWav({{"fmt ", ExtensibleFmt(1, 8000, 32, 4)}, {"data", data32}}), {0x7FFF, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundData data(guard);
        ASSERT_EQ(data.LoadWhole(WriteTempFile("wide.wav", c.file).c_str()), SoundResult::Ok);
        // The data size counts the narrowed bytes, 2 per sample, not the file's 3 or 4.
        ASSERT_EQ(data.GetDataSize(), c.expected.size() * 2);
        std::vector<std::int16_t> samples(c.expected.size());
        std::memcpy(samples.data(), data.GetPcm().data(), samples.size() * 2);
        EXPECT_EQ(samples, c.expected);
    }
}

TEST_F(SoundDataTest, ACutWavOpensButItsWholeLoadIsRefused) {
    // The data chunk claims almost 4 GB; the file holds one second (16000 bytes). It opens (a
    // stream plays what is there, see the engine's tests); the whole load refuses the short
    // read at once, allocating nothing for the claim.
    const std::string path =
        WriteTempFile("cut.wav", MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}, {"data", Bytes(16000, 3), 0xFFFFFFF0}}));
    SoundData data(guard);
    ASSERT_EQ(data.Open(path.c_str()), SoundResult::Ok);
    // Open reports the size the chunk claims, not the amount the file holds.
    EXPECT_EQ(data.GetDataSize(), 0xFFFFFFF0u);
    // The whole load fails with BadFile and leaves the record closed with no PCM kept.
    EXPECT_EQ(data.LoadWhole(path.c_str()), SoundResult::BadFile);
    EXPECT_FALSE(data.IsOpen());
    EXPECT_TRUE(data.GetPcm().empty());
}

TEST_F(SoundDataTest, WavLengthAndDurationFollowTheDataChunk) {
    // 16000 bytes of 8000 Hz 16-bit mono is 1 s; the data chunk may come before fmt, and a
    // trailing partial frame is not part of the sound.
    const Bytes second(16000, 0);
    // kPcm16 is 16 bytes, or 8 frames; one extra byte makes a data chunk of 17 bytes that ends in
    // half a frame.
    Bytes withPartialFrame = kPcm16;
    withPartialFrame.push_back(9);
    struct Case {
        const char* what;
        Bytes file;
        std::uint32_t dataSize;
        double duration;
    };
    // The 17-byte chunk counts as 16 bytes, and 16 / (8000 × 2) = 0.001 s; the whole load then
    // yields the same 16 bytes.
    const Case cases[] = {
        {"fmt then data", MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}, {"data", second}}), 16000, 1.0},
        {"data then fmt", MakeWav({{"data", second}, {"fmt ", PlainFmt(1, 8000, 16)}}), 16000, 1.0},
        {"partial last frame", MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}, {"data", withPartialFrame}}), 16, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundData data(guard);
        ASSERT_EQ(data.Open(WriteTempFile("length.wav", c.file).c_str()), SoundResult::Ok);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        EXPECT_DOUBLE_EQ(data.GetDuration(), c.duration);
        ASSERT_EQ(data.LoadWhole(data.GetFileName()), SoundResult::Ok);
        EXPECT_EQ(data.GetPcm().size(), c.dataSize);
    }
}

} // namespace
