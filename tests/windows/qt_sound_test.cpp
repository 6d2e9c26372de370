// The Qt sound service: when it loads the player, what it hands to it, and that
// it plays or does nothing without harm.

#include "platform/sound.h"
#include "support/temp_folder.h"
#include "support/wav_bytes.h"
#include "windows/qt_sound.h"

#include <gtest/gtest.h>
#include <vector>

namespace talverne {
namespace {

using namespace talverne::testing;

struct played {
    int rate;
    int channels;
    QByteArray first_samples;
};

// What the service asked of its player.
struct player_log {
    int loads = 0;
    int stops = 0;
    bool has_output = true;
    std::vector<played> plays;
};

class recording_player : public audition_player {
public:
    explicit recording_player(player_log& log) : log_(log) {}
    bool has_output() const override { return log_.has_output; }
    void play(std::unique_ptr<QIODevice> samples, int rate, int channels) override
    {
        log_.plays.push_back({rate, channels, samples->read(8)});
    }
    void stop() override { ++log_.stops; }

private:
    player_log& log_;
};

class QtSound : public ::testing::Test {
protected:
    std::unique_ptr<sound_service> service()
    {
        return make_qt_sound([this] {
            ++log.loads;
            return std::make_unique<recording_player>(log);
        });
    }

    QString tone(const QString& name, quint16 channels, quint16 bits, const QByteArray& samples)
    {
        return folder.write(name, riff(chunk("fmt ", fmt_body(1, channels, 48000, bits)) + chunk("LIST", "INFOxx") +
                                       chunk("data", samples)));
    }

    temp_folder folder;
    player_log log;
};

// The player, and with it Qt Multimedia, comes with the first audition, once.
TEST_F(QtSound, LoadsThePlayerAtTheFirstAuditionOnly)
{
    const std::unique_ptr<sound_service> sound = service();
    sound->stop();
    EXPECT_EQ(log.loads, 0);
    sound->play_async(folder.file(QStringLiteral("missing.wav")));
    sound->play_async(folder.file(QStringLiteral("missing.wav")));
    EXPECT_EQ(log.loads, 1);
}

TEST_F(QtSound, HandsThePlayerTheSamplesFromTheirStartAs16Bits)
{
    const QString path = tone(QStringLiteral("tone.wav"), 2, 24, bytes("\x01\x34\x12\x02\xcd\xab\x03\x00\x80", 9));
    const std::unique_ptr<sound_service> sound = service();
    sound->play_async(path);
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_EQ(log.plays[0].rate, 48000);
    EXPECT_EQ(log.plays[0].channels, 2);
    EXPECT_EQ(log.plays[0].first_samples, bytes("\x34\x12\xcd\xab", 4));
}

// Each audition ends the one before, even when it has nothing to play itself.
TEST_F(QtSound, AMissingOrBrokenFileOnlyStopsWhatPlays)
{
    const QString good = tone(QStringLiteral("tone.wav"), 1, 16, bytes("\x01\x02", 2));
    const QString broken = folder.write(QStringLiteral("broken.wav"), "not a wave");
    const QString cut = folder.write(QStringLiteral("cut.wav"), temp_folder::read(good).left(20));
    const std::unique_ptr<sound_service> sound = service();
    sound->play_async(good);
    for (const QString& path : {folder.file(QStringLiteral("missing.wav")), broken, cut, folder.path()})
        sound->play_async(path);
    EXPECT_EQ(log.plays.size(), 1u);
    EXPECT_EQ(log.stops, 5);
    sound->stop();
    EXPECT_EQ(log.stops, 6);
}

TEST_F(QtSound, NoAudioOutputPlaysNothing)
{
    log.has_output = false;
    const std::unique_ptr<sound_service> sound = service();
    sound->play_async(tone(QStringLiteral("tone.wav"), 1, 16, bytes("\x01\x02", 2)));
    EXPECT_TRUE(log.plays.empty());
}

TEST_F(QtSound, NoPlayerModulePlaysNothing)
{
    const std::unique_ptr<sound_service> sound = make_qt_sound([] { return nullptr; });
    sound->play_async(tone(QStringLiteral("tone.wav"), 1, 16, bytes("\x01\x02", 2)));
    sound->stop();
    SUCCEED();
}

// The real player, whatever audio the machine has (often none here): playing and
// stopping return at once and a missing or broken file plays nothing.
TEST_F(QtSound, ThePlayerModulePlaysAndStopsWithoutHarm)
{
    const QString good = tone(QStringLiteral("tone.wav"), 1, 24, QByteArray(2400, '\x10'));
    const QString wide = tone(QStringLiteral("wide.wav"), 2, 32, QByteArray(3200, '\x10'));
    const QString broken = folder.write(QStringLiteral("broken.wav"), "not a wave");
    install_qt_sound();
    sound().play_async(folder.file(QStringLiteral("missing.wav")));
    sound().play_async(broken);
    sound().play_async(good);
    sound().play_async(wide);
    sound().stop();
    sound().stop();
    sound().play_async(good);
    set_sound_service(nullptr);  // ends the player while it plays
    SUCCEED();
}

}  // namespace
}  // namespace talverne
