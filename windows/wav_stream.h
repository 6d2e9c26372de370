#pragma once
// A ".wav" file's sound as 16-bit samples, read and converted block by block as
// the audio output pulls them, so that a long sample starts as soon as a short one.

#include <QByteArray>
#include <QIODevice>
#include <memory>

namespace talverne {

struct wav_sample_kind;  // a sample layout the stream takes, and how it converts it

class wav_stream : public QIODevice {
public:
    // The stream of a source holding integer PCM of 8, 16, 24 or 32 bits, or IEEE
    // float of 32 or 64 bits, with its header read and nothing of its samples; null
    // when the source holds anything else or no sample. Only the header's chunks
    // are read: the others are skipped.
    static std::unique_ptr<wav_stream> open(std::unique_ptr<QIODevice> source);
    static std::unique_ptr<wav_stream> open_file(const QString& path);

    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    explicit wav_stream(std::unique_ptr<QIODevice> source) : source_(std::move(source)) {}
    bool read_header();
    bool read_format(const QByteArray& body);
    qint64 convert_frames(char* out, qint64 frames);
    qint64 out_frame() const { return 2 * channels_; }

    std::unique_ptr<QIODevice> source_;
    int sample_rate_ = 0;
    int channels_ = 0;
    int sample_width_ = 0;    // bytes per sample in the file
    const wav_sample_kind* kind_ = nullptr;
    qint64 data_left_ = 0;    // whole frames of the file not read yet, in bytes
    QByteArray scratch_;      // the file's bytes of the block being converted
    QByteArray part_frame_;   // a frame converted for a read too short to take it whole
};

}  // namespace talverne
