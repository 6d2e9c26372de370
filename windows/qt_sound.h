#pragma once
// The sound service of the program on Qt Multimedia: plays a 16- or 24-bit PCM
// ".wav" file in the background, and stops it.

#include <QByteArray>

namespace talverne {

// Installs it as the program's sound service (call once a QApplication exists).
void install_qt_sound();

// The file's sound as a plain 16-bit PCM ".wav" (a header and the samples only),
// which the player reads whatever extra chunks the sample set's files carry;
// empty when the bytes are no 16- or 24-bit PCM ".wav".
QByteArray pcm16_wav(const QByteArray& wav_file);

}  // namespace talverne
