// The audition player on Qt Multimedia, built as a module of its own and loaded
// by the program when a stop is first auditioned.
#include "windows/audition_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

class qt_audition_player : public talverne::audition_player {
public:
    bool has_output() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(const QString& wav_path) override
    {
        effect_.stop();
        effect_.setSource(QUrl::fromLocalFile(wav_path));
        effect_.play();
    }

    void stop() override { effect_.stop(); }

private:
    QSoundEffect effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT talverne::audition_player* talverne_make_audition_player()
{
    return new qt_audition_player;
}
