#pragma once
// The sound service of the program on Qt Multimedia: streams a 16-, 24- or
// 32-bit PCM ".wav" file in the background, and stops it.

#include "platform/sound.h"
#include "windows/audition_player.h"

#include <functional>
#include <memory>

namespace talverne {

using audition_player_loader = std::function<std::unique_ptr<audition_player>()>;

// The audition module's player (null when the module is missing).
std::unique_ptr<audition_player> load_audition_player();

// The service, which runs the loader at the first audition; tests hand in a
// player of their own.
std::unique_ptr<sound_service> make_qt_sound(audition_player_loader load = load_audition_player);

// Installs it as the program's sound service (call once a QApplication exists).
void install_qt_sound();

}  // namespace talverne
