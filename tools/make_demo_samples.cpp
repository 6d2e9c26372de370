// Makes the demo sample set: for every stop folder named by the demo stop lists, one
// short sine tone per key, "NN-note.wav" (16-bit PCM, mono), at the pitch the stop's
// footage gives. A file that is already there is left as it is.
//
//   make_demo_samples <sample root> <stop list>...

#include "generation/organ_description.h"
#include "platform/ini_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int sample_rate = 16000;
constexpr double tone_seconds = 0.3;
constexpr double fade_seconds = 0.01;
constexpr int manual_keys = 61;
constexpr int pedal_keys = 32;

// One sample folder to fill: its name below the sample root and how many keys it needs, numbered
// from 1.
struct stop_folder {
    QString name;
    int keys;
};

// Pitch factor from the footage that ends the folder name ("P01 Bourdon 16" sounds
// an octave below an 8' stop); 1 when there is none.
double footage_factor(const QString& folder)
{
    // Anchored to the end of the name, so "P01 Bourdon 16" yields 16 and not the 01 of its prefix.
    static const QRegularExpression last_number(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch m = last_number.match(folder);
    const int feet = m.hasMatch() ? m.captured(1).toInt() : 8;
    // The range check also keeps 0 out of the division. 16 feet gives 0.5 and 4 feet gives 2; a
    // number outside 1 to 32 falls back to the 8' pitch.
    return (feet >= 1 && feet <= 32) ? 8.0 / feet : 1.0;
}

// Key 1 of an 8' stop is C two octaves below middle C.
double frequency(int key, double factor) { return 440.0 * std::pow(2.0, (key + 35 - 69) / 12.0) * factor; }

// Low byte first, the order a WAV file wants on every machine; put_u32 builds on it and sends its
// low half first.
void put_u16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void put_u32(QByteArray& out, std::uint32_t v)
{
    put_u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

QByteArray wav_tone(double hz)
{
    // 4800 frames in all, of which the first and last 160 are the fades.
    const int frames = static_cast<int>(sample_rate * tone_seconds);
    const int fade = static_cast<int>(sample_rate * fade_seconds);
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // Rises in a straight line from 0 at frame 0 to 1 at frame 160 and falls back to 0 at
        // frame 4799. Without it the tone would start or stop with a click.
        const double envelope = std::min({1.0, double(i) / fade, double(frames - 1 - i) / fade});
        const double s = 0.3 * envelope * std::sin(2 * std::numbers::pi * hz * i / sample_rate);
        put_u16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    }
    QByteArray wav("RIFF");
    // The size counts all that follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8
    // of the data header make 36. With 9600 bytes of samples it is 9636.
    put_u32(wav, static_cast<std::uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    put_u32(wav, 16);
    put_u16(wav, 1);  // PCM
    put_u16(wav, 1);  // mono
    put_u32(wav, sample_rate);
    // Bytes per second; the next two fields are the bytes per frame and the bits per sample. All
    // three must change with the sample size or the channel count.
    put_u32(wav, sample_rate * 2);
    put_u16(wav, 2);
    put_u16(wav, 16);
    wav += "data";
    put_u32(wav, static_cast<std::uint32_t>(data.size()));
    return wav + data;
}

// Gathers the folders in the order the lists name them. The first mention of a name fixes its key
// count, so within one list a folder used by both sections gets the 61 manual keys.
QList<stop_folder> folders_of(const QStringList& stop_lists)
{
    QList<stop_folder> folders;
    QSet<QString> seen;
    const auto add = [&](const QString& name, int keys) {
        // An empty name must not pass: its tones would land directly in the sample root.
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            folders.append({name, keys});
        }
    };
    for (const QString& list : stop_lists) {
        for (int slot = 1; slot <= talverne::manual_stop_slots; ++slot)
            add(talverne::read_ini_string("manual", "stop" + talverne::three_digits(slot), list), manual_keys);
        for (int slot = 1; slot <= talverne::pedal_stop_slots; ++slot)
            add(talverne::read_ini_string("pedal", "stop" + talverne::three_digits(slot), list), pedal_keys);
    }
    return folders;
}

// Adds to made and does not reset it, so one counter serves all stops. It stops at the first
// failure and leaves the files written before it.
bool write_missing_tones(const QString& root, const stop_folder& stop, int& made)
{
    const QDir folder(root + QLatin1Char('/') + stop.name);
    if (!QDir().mkpath(folder.path()))
        return false;
    // Key 1 comes out at about 65.4 Hz in an 8' folder and about 32.7 Hz in a 16' one.
    const double factor = footage_factor(stop.name);
    for (int key = 1; key <= stop.keys; ++key) {
        const QString path = folder.filePath(talverne::two_digits(key) + QLatin1Char('-') +
                                             talverne::note_names().at(key) + QStringLiteral(".wav"));
        if (QFile::exists(path))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(wav_tone(frequency(key, factor))) < 0)
            return false;
        ++made;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // At least the root and one list are needed. Exit code 2 means wrong usage, 1 a failed write.
    if (args.size() < 2) {
        err << "usage: make_demo_samples <sample root> <stop list>...\n";
        return 2;
    }
    const QString root = args.takeFirst();
    int made = 0;
    for (const stop_folder& stop : folders_of(args)) {
        if (!write_missing_tones(root, stop, made)) {
            err << "make_demo_samples: cannot write under " << root << '/' << stop.name << '\n';
            return 1;
        }
    }
    if (made > 0)
        QTextStream(stdout) << "make_demo_samples: " << made << " sample files made under " << root << '\n';
    return 0;
}
