// The stream that turns a sample file into 16-bit samples as the audio output
// pulls them: what it gives for each layout, what it refuses, and how little of
// the file it reads before the first block.

#include "support/temp_folder.h"
#include "support/wav_bytes.h"
#include "windows/wav_stream.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

namespace talverne {
namespace {

using namespace talverne::testing;

// Counts the bytes the stream takes from the file.
class counting_buffer : public QBuffer {
public:
    explicit counting_buffer(const QByteArray& bytes)
    {
        setData(bytes);
        // Unbuffered, because QIODevice would otherwise read ahead into its own buffer and the
        // count would show that instead of what the stream asks for.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 bytes_read = 0;

protected:
    qint64 readData(char* data, qint64 max_size) override
    {
        const qint64 n = QBuffer::readData(data, max_size);
        // A failed read returns -1, which must not lower the count.
        bytes_read += std::max<qint64>(n, 0);
        return n;
    }
};

// The stream takes over the buffer, so a test that wants the byte count has to keep a reference of
// its own.
std::unique_ptr<wav_stream> stream_of(const QByteArray& file)
{
    return wav_stream::open(std::make_unique<counting_buffer>(file));
}

// Stops at the first empty block, so a stream that gives nothing before its end comes out too
// short and fails the comparison.
QByteArray read_all(QIODevice& stream, qint64 step)
{
    QByteArray out;
    for (QByteArray block; !(block = stream.read(step)).isEmpty();)
        out += block;
    return out;
}

// A whole file and what the stream must report and deliver for it; samples16 is the expected
// output, two bytes for each sample.
struct layout_case {
    const char* name;
    QByteArray file;
    int rate;
    int channels;
    QByteArray samples16;
};

// The 16-bit samples the stream is to give, as numbers.
QByteArray s16(std::initializer_list<qint16> values) { return samples_of(values); }

constexpr float nan32 = std::numeric_limits<float>::quiet_NaN();
constexpr float inf32 = std::numeric_limits<float>::infinity();

// The length is passed along because sample bytes may be zero, which would end a plain string
// early. These constants stand above the tables that use them, since globals in one source file
// are initialised in order.
const QByteArray mono16 = bytes("\x01\x02\x03\x04", 4);
const QByteArray stereo16 = bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

const layout_case layouts[] = {
    {"SixteenBitMono", riff(chunk("fmt ", fmt_body(1, 1, 44100, 16)) + chunk("data", mono16)), 44100, 1, mono16},
    {"SixteenBitStereo", riff(chunk("fmt ", fmt_body(1, 2, 48000, 16)) + chunk("data", stereo16)), 48000, 2,
     stereo16},
    // An odd-sized data chunk, padded, between text and loop chunks.
    {"TwentyFourBitMonoAmongOtherChunks",
     riff(chunk("fmt ", fmt_body(1, 1, 44100, 24)) + chunk("LIST", "INFOxx") +
          chunk("data", bytes("\x01\x34\x12\xff\xff\x7f\x00\x00\x80", 9)) + chunk("smpl", QByteArray(36, '\0'))),
     44100, 1, bytes("\x34\x12\xff\x7f\x00\x80", 6)},
    {"TwentyFourBitStereo",
     riff(chunk("fmt ", fmt_body(1, 2, 96000, 24)) +
          chunk("data", bytes("\x01\x34\x12\x02\xcd\xab\x03\x00\x80\x04\xff\x7f", 12))),
     96000, 2, bytes("\x34\x12\xcd\xab\x00\x80\xff\x7f", 8)},
    {"ThirtyTwoBitMono",
     riff(chunk("fmt ", fmt_body(1, 1, 44100, 32)) + chunk("data", bytes("\xaa\xbb\x34\x12\x00\x00\x00\x80", 8))),
     44100, 1, bytes("\x34\x12\x00\x80", 4)},
    {"ThirtyTwoBitStereo",
     riff(chunk("fmt ", fmt_body(1, 2, 44100, 32)) +
          chunk("data", bytes("\x00\x00\x34\x12\x00\x00\xcd\xab\x01\x01\xff\x7f\x02\x02\x00\x80", 16))),
     44100, 2, bytes("\x34\x12\xcd\xab\xff\x7f\x00\x80", 8)},
    // An odd-sized chunk before "fmt ", whose pad byte must be skipped too.
    {"ExtensibleAfterAnOddChunk",
     riff(chunk("cue ", "abc") + chunk("fmt ", extensible_fmt_body(2, 48000, 16)) + chunk("data", stereo16)), 48000,
     2, stereo16},
    {"ExtensibleThirtyTwoBitMono",
     riff(chunk("fmt ", extensible_fmt_body(1, 44100, 32)) + chunk("data", bytes("\x00\xbb\x34\x12", 4))), 44100, 1,
     bytes("\x34\x12", 2)},
    {"FormatWithAnExtensionSize",
     riff(chunk("fmt ", fmt_body(1, 1, 22050, 16) + le16(0)) + chunk("data", mono16)), 22050, 1, mono16},
    // Unsigned 8-bit, an odd count of samples padded, before a loop chunk.
    {"EightBitMonoEdges",
     riff(chunk("fmt ", fmt_body(1, 1, 11025, 8)) +
          chunk("data", samples_of<quint8>({0, 1, 127, 128, 129, 254, 255})) + chunk("smpl", QByteArray(36, '\0'))),
     11025, 1, s16({-32768, -32512, -256, 0, 256, 32256, 32512})},
    {"EightBitStereo",
     riff(chunk("fmt ", fmt_body(1, 2, 22050, 8)) + chunk("data", samples_of<quint8>({0, 255, 128, 64}))), 22050, 2,
     s16({-32768, 32512, 0, -16384})},
    {"ExtensibleEightBitMono",
     riff(chunk("fmt ", extensible_fmt_body(1, 8000, 8)) + chunk("data", samples_of<quint8>({128, 0}))), 8000, 1,
     s16({0, -32768})},
    // Floats take the 16 bits a 32-bit integer sample of the same value gives:
    // times 32768, rounded down, with 1.0 and beyond held at 32767.
    {"FloatMonoEdges",
     riff(chunk("fmt ", fmt_body(3, 1, 44100, 32)) +
          chunk("data", samples_of<float>({-1.0f, 0.0f, -0.0f, 0.5f, 1.0f, 1.5f, -2.0f, inf32, -inf32, nan32, -0.25f,
                                           1.0f / 65536, -1.0f / 65536, 32767.0f / 32768}))),
     44100, 1, s16({-32768, 0, 0, 16384, 32767, 32767, -32768, 32767, -32768, 0, -8192, 0, -1, 32767})},
    {"FloatStereo",
     riff(chunk("fmt ", fmt_body(3, 2, 48000, 32)) + chunk("data", samples_of<float>({0.5f, -0.5f, nan32, 1.25f}))),
     48000, 2, s16({16384, -16384, 0, 32767})},
    {"ExtensibleFloatStereo",
     riff(chunk("fmt ", extensible_fmt_body(2, 96000, 32, 3)) +
          chunk("data", samples_of<float>({-1.0f, 1.0f, 0.25f, -3.0f}))),
     96000, 2, s16({-32768, 32767, 8192, -32768})},
    {"DoubleMono",
     riff(chunk("fmt ", fmt_body(3, 1, 44100, 64)) +
          chunk("data", samples_of<double>({-1.0, 0.5, 1.0, 3.0, std::numeric_limits<double>::quiet_NaN(), -0.25}))),
     44100, 1, s16({-32768, 16384, 32767, 32767, 0, -8192})},
    {"ExtensibleDoubleStereo",
     riff(chunk("fmt ", extensible_fmt_body(2, 48000, 64, 3)) + chunk("data", samples_of<double>({0.75, -1.5}))),
     48000, 2, s16({24576, -32768})},
    // A copy cut short: the size says more than there is; whole frames only.
    {"DataCutShort",
     riff(chunk("fmt ", fmt_body(1, 2, 44100, 24))) + "data" + le32(600) + bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
     44100, 2, bytes("\x02\x03\x05\x06", 4)},
};

// Without this, GoogleTest would print the raw bytes of the struct when a case fails.
void PrintTo(const layout_case& c, std::ostream* os) { *os << c.name; }

class WavStreamLayout : public ::testing::TestWithParam<layout_case> {};

// Whole blocks, and reads too short for a frame, give the same samples.
TEST_P(WavStreamLayout, GivesEverySampleAsSixteenBits)
{
    const layout_case& c = GetParam();
    for (const qint64 step : {qint64(1) << 16, qint64(3)}) {
        SCOPED_TRACE(step);
        const std::unique_ptr<wav_stream> stream = stream_of(c.file);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->sample_rate(), c.rate);
        EXPECT_EQ(stream->channels(), c.channels);
        EXPECT_EQ(stream->bytesAvailable(), c.samples16.size());
        EXPECT_TRUE(stream->read(0).isEmpty());  // as a sink with no room asks
        EXPECT_EQ(read_all(*stream, step), c.samples16);
        EXPECT_TRUE(stream->atEnd());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WavStreamLayout, ::testing::ValuesIn(layouts),
                         [](const auto& p) { return std::string(p.param.name); });

struct refused_case {
    const char* name;
    QByteArray file;
};

// Defined before the table below, which copies it while the globals are being initialised.
const QByteArray good_fmt = chunk("fmt ", fmt_body(1, 1, 44100, 16));

const refused_case refused[] = {
    {"Empty", {}},
    {"NoRiff", "not a wave"},
    {"AnotherRiffKind", "RIFF" + le32(16) + "AVI " + good_fmt},
    {"NoFormat", riff(chunk("data", mono16))},
    {"DataBeforeFormat", riff(chunk("data", mono16) + good_fmt)},
    // Only what the stream converts: integer PCM of 8 to 32 bits and float of 32 or 64.
    {"TwelveBitSamples", riff(chunk("fmt ", fmt_body(1, 1, 44100, 12)) + chunk("data", mono16))},
    {"SixteenBitFloat", riff(chunk("fmt ", fmt_body(3, 1, 44100, 16)) + chunk("data", mono16))},
    {"ALawSamples", riff(chunk("fmt ", fmt_body(6, 1, 8000, 8)) + chunk("data", mono16))},
    {"MuLawSamples", riff(chunk("fmt ", fmt_body(7, 1, 8000, 8)) + chunk("data", mono16))},
    {"ExtensibleALaw", riff(chunk("fmt ", extensible_fmt_body(1, 8000, 8, 6)) + chunk("data", mono16))},
    {"NoChannels", riff(chunk("fmt ", fmt_body(1, 0, 44100, 16)) + chunk("data", mono16))},
    {"NoSampleRate", riff(chunk("fmt ", fmt_body(1, 1, 0, 16)) + chunk("data", mono16))},
    {"CutInsideTheFormat", riff(good_fmt + chunk("data", mono16)).left(30)},
    {"ChunkRunningPastTheEnd", riff(good_fmt) + "LIST" + le32(1000) + "abcd"},
    {"EmptyData", riff(good_fmt + chunk("data", {}))},
    {"LessThanAFrame", riff(chunk("fmt ", fmt_body(1, 2, 44100, 24)) + chunk("data", "abcde"))},
};

void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }

class WavStreamRefused : public ::testing::TestWithParam<refused_case> {};

// A refused file gives a null pointer, not a stream without samples, so callers have one thing to
// test.
TEST_P(WavStreamRefused, GivesNoStream) { EXPECT_EQ(stream_of(GetParam().file), nullptr); }

INSTANTIATE_TEST_SUITE_P(Files, WavStreamRefused, ::testing::ValuesIn(refused),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WavStream, AMissingFileOrAFolderGivesNoStream)
{
    temp_folder folder;
    EXPECT_EQ(wav_stream::open_file(folder.file(QStringLiteral("missing.wav"))), nullptr);
    EXPECT_EQ(wav_stream::open_file(folder.path()), nullptr);
    // The good file in the same folder shows that the refusals above come from the paths and not
    // from open_file itself.
    const QString good = folder.write(QStringLiteral("tone.wav"), riff(good_fmt + chunk("data", mono16)));
    ASSERT_NE(wav_stream::open_file(good), nullptr);
    EXPECT_EQ(wav_stream::open_file(good)->readAll(), mono16);
}

// A long sample starts as soon as a short one: before the first block only the
// header is read, and the chunks before the sound are skipped, not read.
TEST(WavStream, ReadsTheHeaderAndTheFirstBlockOnly)
{
    // About 2 MiB of sound at 6 bytes a frame, which is 349525 whole frames.
    const qsizetype frames = 2 * 1024 * 1024 / 6;
    const QByteArray samples = sine_samples(frames, 2, 24, 0.01);
    // The LIST chunk alone is 64 KiB, so reading through it instead of seeking past it would break
    // the 8 KiB limit below.
    const QByteArray file = riff(chunk("fmt ", fmt_body(1, 2, 48000, 24)) + chunk("LIST", QByteArray(64 * 1024, 'x')) +
                                 chunk("data", samples));
    auto source = std::make_unique<counting_buffer>(file);
    // The reference is taken before the buffer moves into the stream, and is good only as long as
    // the stream lives.
    counting_buffer& counted = *source;
    const std::unique_ptr<wav_stream> stream = wav_stream::open(std::move(source));
    ASSERT_NE(stream, nullptr);
    const QByteArray first = stream->read(4096);

    QByteArray expected;
    // 4096 bytes of output are 1024 stereo frames of two-byte samples. For each of the 2048
    // samples the offset i * 3 + 1 skips the low byte and takes the two above it.
    for (qsizetype i = 0; i < 1024 * 2; ++i)
        expected += samples.mid(i * 3 + 1, 2);
    EXPECT_EQ(first, expected);
    // The first block needs 1024 frames of 6 bytes, 6144 in all, which leaves 2048 bytes for the
    // headers and any reading ahead.
    EXPECT_LT(counted.bytes_read, 8 * 1024) << "of a file of " << file.size() << " bytes";
}

}  // namespace
}  // namespace talverne
