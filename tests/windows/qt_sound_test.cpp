// The Qt sound service: what it hands to the player, and that it plays or does
// nothing without harm.

#include "platform/sound.h"
#include "support/temp_folder.h"
#include "windows/qt_sound.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace talverne {
namespace {

QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id) + le32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

QByteArray fmt_body(quint16 code, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return le16(code) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

// The plain 16-bit file the service should hand to the player.
QByteArray plain16(quint16 channels, quint32 rate, const QByteArray& samples)
{
    return riff(chunk("fmt ", fmt_body(1, channels, rate, 16)) + chunk("data", samples));
}

TEST(QtSound, A24BitFileKeepsTheHighTwoBytesOfEverySample)
{
    const QByteArray samples24("\x01\x34\x12\xff\xff\x7f\x00\x00\x80", 9);
    const QByteArray wav = riff(chunk("fmt ", fmt_body(1, 1, 44100, 24)) + chunk("LIST", "INFOxx") +
                                chunk("data", samples24) + chunk("smpl", QByteArray(36, '\0')));
    EXPECT_EQ(pcm16_wav(wav), plain16(1, 44100, QByteArray("\x34\x12\xff\x7f\x00\x80", 6)));
}

TEST(QtSound, AnExtensibleStereo16BitFileLosesOnlyItsExtraChunks)
{
    QByteArray fmt = fmt_body(0xFFFE, 2, 48000, 16) + le16(22) + le16(16) + le32(3) + le16(1) +
                     QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    const QByteArray samples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    EXPECT_EQ(pcm16_wav(riff(chunk("cue ", "abcd") + chunk("fmt ", fmt) + chunk("data", samples))),
              plain16(2, 48000, samples));
}

TEST(QtSound, AnythingElseGivesNothing)
{
    EXPECT_TRUE(pcm16_wav(QByteArray()).isEmpty());
    EXPECT_TRUE(pcm16_wav(QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)).isEmpty());
    EXPECT_TRUE(pcm16_wav(riff(chunk("fmt ", fmt_body(3, 1, 44100, 32)) + chunk("data", "abcd"))).isEmpty());
    EXPECT_TRUE(pcm16_wav(riff(chunk("data", "abcd") + chunk("fmt ", fmt_body(1, 1, 44100, 16)))).isEmpty());
}

// Whatever audio the machine has (often none here), playing and stopping return
// at once and a missing or broken file plays nothing.
TEST(QtSound, PlaysAndStopsWithoutHarm)
{
    testing::temp_folder folder;
    const QString good = folder.write(QStringLiteral("tone.wav"),
                                      riff(chunk("fmt ", fmt_body(1, 1, 8000, 24)) + chunk("data", QByteArray(2400, '\x10'))));
    const QString broken = folder.write(QStringLiteral("broken.wav"), "not a wave");
    install_qt_sound();
    sound().play_async(folder.file(QStringLiteral("missing.wav")));
    sound().play_async(broken);
    sound().play_async(good);
    sound().play_async(good);
    sound().stop();
    sound().stop();
    set_sound_service(nullptr);
    SUCCEED();
}

}  // namespace
}  // namespace talverne
