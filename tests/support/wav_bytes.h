#pragma once
// ".wav" files made byte by byte: chunks, a "fmt " body and sine samples of any
// width, so tests and benchmarks can lay out the files that sample sets carry.

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace talverne::testing {

// Bytes written as a C string, NULs included.
inline QByteArray bytes(const char* text, qsizetype size) { return QByteArray(text, size); }

inline QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

inline QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// A chunk with its id, size and body, padded to an even length.
inline QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id, 4) + le32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

inline QByteArray fmt_body(quint16 code, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return le16(code) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// The 40-byte WAVE_FORMAT_EXTENSIBLE body; the sub-format is integer PCM unless
// another format code is given.
inline QByteArray extensible_fmt_body(quint16 channels, quint32 rate, quint16 bits, quint16 sub_format = 1)
{
    return fmt_body(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(channels == 1 ? 4 : 3) +
           le16(sub_format) + QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
}

// Samples of one type, each in its little-endian bytes: 8-bit unsigned, 16-bit
// signed or IEEE float of 32 or 64 bits.
template <typename T>
inline QByteArray samples_of(std::initializer_list<T> values)
{
    QByteArray out;
    for (const T v : values) {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        out += QByteArray(b, sizeof(T));
    }
    return out;
}

inline QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

// A sine tone of the given number of frames, every channel alike, as samples of
// bits / 8 little-endian bytes.
inline QByteArray sine_samples(qsizetype frames, int channels, int bits, double cycles_per_frame)
{
    const int width = bits / 8;
    const double full_scale = std::ldexp(1.0, bits - 1) - 1;
    QByteArray out(frames * channels * width, Qt::Uninitialized);
    char* p = out.data();
    for (qsizetype i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int64_t>(
            std::lround(0.3 * full_scale * std::sin(2 * std::numbers::pi * cycles_per_frame * double(i))));
        for (int c = 0; c < channels; ++c)
            for (int b = 0; b < width; ++b)
                *p++ = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * b)) & 0xFF);
    }
    return out;
}

}  // namespace talverne::testing
