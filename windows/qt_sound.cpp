#include "windows/qt_sound.h"

#include "windows/wav_stream.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace talverne {

namespace {

#ifndef TALVERNE_AUDITION_MODULE_NAME
#define TALVERNE_AUDITION_MODULE_NAME "libtalverne_audition.so"
#endif

// Loads the player, and so Qt Multimedia, at the first audition only. The file is
// read as it plays: only its header before the sound starts.
class qt_sound : public sound_service {
public:
    explicit qt_sound(audition_player_loader load) : load_(std::move(load)) {}

    void play_async(const QString& path) override
    {
        if (!player_ && load_)
            player_ = load_();
        if (!player_)
            return;
        player_->stop();
        if (!player_->has_output())
            return;
        if (std::unique_ptr<wav_stream> samples = wav_stream::open_file(path)) {
            const int rate = samples->sample_rate();
            const int channels = samples->channels();
            player_->play(std::move(samples), rate, channels);
        }
    }

    void stop() override
    {
        if (player_)
            player_->stop();
    }

private:
    audition_player_loader load_;
    std::unique_ptr<audition_player> player_;
};

}  // namespace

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

std::unique_ptr<sound_service> make_qt_sound(audition_player_loader load)
{
    return std::make_unique<qt_sound>(std::move(load));
}

void install_qt_sound() { set_sound_service(make_qt_sound()); }

}  // namespace talverne
