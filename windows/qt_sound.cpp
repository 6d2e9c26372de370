#include "windows/qt_sound.h"

#include "platform/sound.h"
#include "windows/audition_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

namespace talverne {

namespace {

constexpr quint16 format_pcm = 1;
constexpr quint16 format_extensible = 0xFFFE;

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

struct wav_format {
    quint16 channels = 0;
    quint32 sample_rate = 0;
    quint16 bits = 0;
};

// The "fmt " chunk's content, when it describes integer PCM.
bool read_format(const QByteArray& chunk, wav_format& f)
{
    if (chunk.size() < 16)
        return false;
    quint16 code = u16(chunk, 0);
    if (code == format_extensible && chunk.size() >= 26)
        code = u16(chunk, 24);  // the first two bytes of the sub-format
    f.channels = u16(chunk, 2);
    f.sample_rate = u32(chunk, 4);
    f.bits = u16(chunk, 14);
    return code == format_pcm && f.channels > 0 && (f.bits == 16 || f.bits == 24);
}

QByteArray to_16_bits(const QByteArray& samples, int bits)
{
    if (bits == 16)
        return samples.left(samples.size() - samples.size() % 2);
    QByteArray out;
    out.reserve(samples.size() / 3 * 2);
    for (qsizetype i = 0; i + 2 < samples.size(); i += 3)
        out.append(samples.constData() + i + 1, 2);  // the two high bytes of each sample
    return out;
}

#ifndef TALVERNE_AUDITION_MODULE_NAME
#define TALVERNE_AUDITION_MODULE_NAME "libtalverne_audition.so"
#endif

// The audition module: beside the executable, else where this build put it.
std::unique_ptr<audition_player> load_audition_player()
{
    QStringList places = {QCoreApplication::applicationDirPath() + QStringLiteral("/" TALVERNE_AUDITION_MODULE_NAME)};
#ifdef TALVERNE_AUDITION_MODULE_PATH
    places.append(QStringLiteral(TALVERNE_AUDITION_MODULE_PATH));
#endif
    for (const QString& place : places) {
        QLibrary module(place);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto make = reinterpret_cast<make_audition_player_fn>(module.resolve(make_audition_player_symbol)))
            return std::unique_ptr<audition_player>(make());
    }
    return nullptr;
}

// Loads the player, and so Qt Multimedia, at the first audition only.
class qt_sound : public sound_service {
public:
    void play_async(const QString& path) override
    {
        if (!player_)
            player_ = load_audition_player();
        if (!player_)
            return;
        player_->stop();
        if (!temp_)
            temp_ = std::make_unique<QTemporaryDir>();
        if (!player_->has_output() || !temp_->isValid())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray wav = pcm16_wav(file.readAll());
        if (wav.isEmpty())
            return;
        // A new name each time, so the player loads the new sound.
        const QString copy = temp_->filePath(QStringLiteral("audition-%1.wav").arg(++count_));
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size())
            return;
        out.close();
        QFile::remove(temp_->filePath(QStringLiteral("audition-%1.wav").arg(count_ - 2)));
        player_->play(copy);
    }

    void stop() override
    {
        if (player_)
            player_->stop();
    }

private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<audition_player> player_;  // after temp_: it stops before the files go
    int count_ = 0;
};

}  // namespace

QByteArray pcm16_wav(const QByteArray& b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return {};
    wav_format f;
    bool have_format = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = std::min<qsizetype>(u32(b, at + 4), b.size() - at - 8);
        const QByteArray chunk = b.mid(at + 8, size);
        if (id == "fmt ")
            have_format = read_format(chunk, f);
        else if (id == "data" && have_format) {
            const QByteArray samples = to_16_bits(chunk, f.bits);
            QByteArray out("RIFF");
            put32(out, static_cast<quint32>(36 + samples.size()));
            out.append("WAVEfmt ");
            put32(out, 16);
            put16(out, format_pcm);
            put16(out, f.channels);
            put32(out, f.sample_rate);
            put32(out, f.sample_rate * f.channels * 2);
            put16(out, static_cast<quint16>(f.channels * 2));
            put16(out, 16);
            out.append("data");
            put32(out, static_cast<quint32>(samples.size()));
            return out + samples;
        }
        at += 8 + size + (size % 2);
    }
    return {};
}

void install_qt_sound() { set_sound_service(std::make_unique<qt_sound>()); }

}  // namespace talverne
