#pragma once
// What the fuzz targets share: a scratch folder that stands as the program's
// folder, and the checks that hold for every value read from a file.

#include "platform/message_box.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace talverne::fuzzing {

inline QByteArray input_bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void remove_scratch();

// Stops the run with a readable reason; libFuzzer keeps the input as a crash.
// The scratch folder goes first: an abort skips its removal at exit.
inline void require(bool holds, const char* what, const QString& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.toUtf8().constData());
    remove_scratch();
    std::abort();
}

// A value read from a file: at most 127 characters, and one line only.
inline void require_value(const QString& value, const char* what)
{
    require(value.size() <= 127, what, QStringLiteral("longer than 127: %1").arg(value.size()));
    require(!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')), what, value.left(40));
    require(!value.contains(QChar(0)), what, QStringLiteral("holds a NUL"));
}

// One folder for the whole run, made the program's folder.
class scratch_folder {
public:
    scratch_folder() { set_program_folder(dir_.path()); }

    QString path(const QString& name = {}) const { return name.isEmpty() ? dir_.path() : dir_.filePath(name); }
    void remove() { dir_.remove(); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens", path);
        require(file.write(bytes) == bytes.size(), "scratch file is written", path);
        return path;
    }

private:
    QTemporaryDir dir_;
};

inline scratch_folder& scratch()
{
    static scratch_folder folder;
    return folder;
}

inline void remove_scratch() { scratch().remove(); }

// Answers every message box at once and keeps what it showed.
struct shown_message {
    QString text;
    QString title;
    message_icon icon;
};

class message_recorder : public message_box_service {
public:
    explicit message_recorder(std::vector<shown_message>& log) : log_(log) {}
    void show(const QString& text, const QString& title, message_icon icon) override
    {
        log_.push_back({text, title, icon});
    }

private:
    std::vector<shown_message>& log_;
};

}  // namespace talverne::fuzzing
