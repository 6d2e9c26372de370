#pragma once
// A fresh folder per test, removed afterwards, with helpers to lay files in it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QFileInfo>
#include <QTemporaryDir>

namespace talverne::testing {

class temp_folder {
public:
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Writes bytes to a file below the folder, making its folders.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString p = file(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }

    static QByteArray read(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

}  // namespace talverne::testing
