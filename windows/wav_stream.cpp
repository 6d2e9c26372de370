#include "windows/wav_stream.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace talverne {

struct wav_sample_kind {
    quint16 code;
    int bits;
    void (*convert)(const char* in, char* out, qint64 samples);  // none: the file's bytes are the 16-bit samples
};

namespace {

constexpr quint16 format_pcm = 1;
constexpr quint16 format_float = 3;
constexpr quint16 format_extensible = 0xFFFE;
constexpr qint64 format_fields = 26;  // what of "fmt " is read: the PCM fields, and the sub-format's first bytes

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

void put16(char* out, qint64 i, int v) { qToLittleEndian(qint16(v), out + 2 * i); }

// Integer PCM wider than 16 bits: the two high bytes of each sample.
template <int width>
void high_bytes(const char* in, char* out, qint64 samples)
{
    for (qint64 i = 0; i < samples; ++i) {
        out[2 * i] = in[(i + 1) * width - 2];
        out[2 * i + 1] = in[(i + 1) * width - 1];
    }
}

// 8-bit PCM is unsigned, its silence at 128.
void unsigned_8(const char* in, char* out, qint64 samples)
{
    for (qint64 i = 0; i < samples; ++i)
        put16(out, i, (quint8(in[i]) - 128) << 8);
}

// Scaled by 32768 and rounded down, a float gives the 16 bits a 32-bit integer
// sample of the same value gives, so both copies of a sample sound alike; 1.0
// and beyond are held at 32767, NaN is silence.
template <typename T>
void ieee_float(const char* in, char* out, qint64 samples)
{
    for (qint64 i = 0; i < samples; ++i) {
        const T v = qFromLittleEndian<T>(in + i * qint64(sizeof(T))) * T(32768);
        put16(out, i, !std::isnan(v) ? int(std::floor(std::clamp(v, T(-32768), T(32767)))) : 0);
    }
}

// Every layout the stream takes, by format code and bits per sample.
constexpr wav_sample_kind sample_kinds[] = {
    {format_pcm, 8, unsigned_8},
    {format_pcm, 16, nullptr},
    {format_pcm, 24, high_bytes<3>},
    {format_pcm, 32, high_bytes<4>},
    {format_float, 32, ieee_float<float>},
    {format_float, 64, ieee_float<double>},
};

const wav_sample_kind* kind_of(quint16 code, int bits)
{
    for (const wav_sample_kind& kind : sample_kinds)
        if (kind.code == code && kind.bits == bits)
            return &kind;
    return nullptr;
}

}  // namespace

std::unique_ptr<wav_stream> wav_stream::open(std::unique_ptr<QIODevice> source)
{
    if (!source || !source->isReadable())
        return nullptr;
    std::unique_ptr<wav_stream> stream(new wav_stream(std::move(source)));
    // Unbuffered: each pull reads what it asks for, and no more.
    if (!stream->read_header() || !stream->QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    return stream;
}

std::unique_ptr<wav_stream> wav_stream::open_file(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    return open(std::move(file));
}

// Walks the chunks up to "data", reading "fmt " and the chunk headers only.
bool wav_stream::read_header()
{
    QIODevice& in = *source_;
    const QByteArray riff = in.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8) != "WAVE")
        return false;
    bool have_format = false;
    for (;;) {
        const QByteArray head = in.read(8);
        if (head.size() != 8)
            return false;
        const QByteArrayView id(head.constData(), 4);
        const qint64 size = u32(head.constData() + 4);
        const qint64 padded = size + size % 2;
        if (id == "data") {
            // A size beyond the file's end, as a cut-short copy has, plays what is there.
            data_left_ = in.isSequential() ? size : std::min(size, in.size() - in.pos());
            data_left_ -= have_format ? data_left_ % (sample_width_ * channels_) : data_left_;
            return data_left_ > 0;
        }
        qint64 read = 0;
        if (id == "fmt ") {
            const QByteArray body = in.read(std::min(size, format_fields));
            have_format = read_format(body);
            read = body.size();
        }
        if (in.skip(padded - read) != padded - read)
            return false;
    }
}

// The "fmt " chunk's content, when it describes samples the stream converts.
bool wav_stream::read_format(const QByteArray& body)
{
    if (body.size() < 16)
        return false;
    const char* p = body.constData();
    quint16 code = u16(p);
    if (code == format_extensible && body.size() >= 26)
        code = u16(p + 24);  // the first two bytes of the sub-format
    const quint32 rate = u32(p + 4);
    const int bits = u16(p + 14);
    channels_ = u16(p + 2);
    sample_rate_ = rate <= quint32(std::numeric_limits<int>::max()) ? int(rate) : 0;
    sample_width_ = bits / 8;
    kind_ = kind_of(code, bits);
    return kind_ && channels_ > 0 && sample_rate_ > 0;
}

qint64 wav_stream::bytesAvailable() const
{
    return data_left_ / sample_width_ * 2 + part_frame_.size() + QIODevice::bytesAvailable();
}

qint64 wav_stream::readData(char* data, qint64 max_size)
{
    if (max_size <= 0)
        return 0;
    qint64 done = std::min<qint64>(max_size, part_frame_.size());
    if (done > 0)
        std::memcpy(data, part_frame_.constData(), size_t(done));
    part_frame_.remove(0, done);
    done += convert_frames(data + done, (max_size - done) / out_frame());
    if (done < max_size && part_frame_.isEmpty() && data_left_ > 0) {
        // Room for less than a frame: convert one and hand out its first bytes.
        part_frame_.resize(out_frame());
        part_frame_.resize(convert_frames(part_frame_.data(), 1));
        const qint64 n = std::min<qint64>(max_size - done, part_frame_.size());
        std::memcpy(data + done, part_frame_.constData(), size_t(n));
        part_frame_.remove(0, n);
        done += n;
    }
    return done;
}

// Reads up to the given number of frames and writes them as 16-bit samples; a
// file that ends early ends the sound there.
qint64 wav_stream::convert_frames(char* out, qint64 frames)
{
    const qint64 in_frame = qint64(sample_width_) * channels_;
    frames = std::min(frames, data_left_ / in_frame);
    if (frames <= 0)
        return 0;
    const qint64 wanted = frames * in_frame;
    const auto convert = kind_->convert;
    if (convert)
        scratch_.resize(wanted);
    char* in = convert ? scratch_.data() : out;
    const qint64 got = std::max<qint64>(source_->read(in, wanted), 0);
    data_left_ = got < wanted ? 0 : data_left_ - wanted;
    const qint64 samples = got / in_frame * channels_;
    if (convert)
        convert(in, out, samples);
    return samples * 2;
}

}  // namespace talverne
