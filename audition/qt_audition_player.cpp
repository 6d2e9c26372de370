// The audition player on Qt Multimedia, built as a module of its own and loaded
// by the program when a stop is first auditioned.
#include "windows/audition_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace {

// The sink's buffer, and how often the event loop tops it up. The player fills
// whatever room the sink has: a sink that pulls tops its buffer up in steps of
// 20 ms, and a buffer this small may then never fill enough to start. A stop
// drops what the buffer holds, so its length never delays the silence.
constexpr int buffer_ms = 150;
constexpr int feed_ms = 10;

class qt_audition_player : public talverne::audition_player {
public:
    qt_audition_player()
    {
        feeder_.setInterval(feed_ms);
        QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
    }

    ~qt_audition_player() override { stop(); }

    bool has_output() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

    void play(std::unique_ptr<QIODevice> samples, int sample_rate, int channels) override
    {
        stop();
        QAudioFormat format;
        format.setSampleRate(sample_rate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        frame_ = format.bytesPerFrame();
        samples_ = std::move(samples);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink_->setBufferSize(format.bytesForDuration(buffer_ms * 1000));
        output_ = sink_->start();
        if (!output_) {
            stop();
            return;
        }
        feed();  // the first block goes out now, not at the first tick
        if (sink_)
            feeder_.start();
    }

    void stop() override
    {
        feeder_.stop();
        if (sink_) {
            sink_->reset();
            sink_->stop();
        }
        sink_.reset();
        output_ = nullptr;
        samples_.reset();
        unwritten_.clear();
    }

private:
    void feed()
    {
        if (sink_->state() == QAudio::StoppedState) {  // the audio system failed it
            stop();
            return;
        }
        if (unwritten_.isEmpty() && samples_->atEnd()) {
            // Played out, with a buffer's time to spare for the audio system's own delay.
            if (sink_->elapsedUSecs() >= sink_->processedUSecs() + buffer_ms * 1000)
                stop();
            return;
        }
        if (unwritten_.isEmpty()) {
            const qint64 room = sink_->bytesFree();
            unwritten_ = samples_->read(room - room % frame_);
        }
        const qint64 written = std::max<qint64>(output_->write(unwritten_), 0);
        unwritten_.remove(0, written);
    }

    QTimer feeder_;
    std::unique_ptr<QIODevice> samples_;
    std::unique_ptr<QAudioSink> sink_;  // after samples_: it goes first
    QIODevice* output_ = nullptr;       // the sink's
    QByteArray unwritten_;              // what the sink had no room for yet
    int frame_ = 2;
};

}  // namespace

extern "C" Q_DECL_EXPORT talverne::audition_player* talverne_make_audition_player()
{
    return new qt_audition_player;
}
