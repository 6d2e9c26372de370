#pragma once
// What the program asks of the audition module: the player of a stop's sound,
// built apart so that Qt Multimedia and the audio system are loaded only when a
// stop is first auditioned, not at start-up.

#include <QString>

namespace talverne {

class audition_player {
public:
    virtual ~audition_player() = default;
    virtual bool has_output() const = 0;             // whether the machine has an audio output
    virtual void play(const QString& wav_path) = 0;  // a plain 16-bit PCM ".wav", in the background
    virtual void stop() = 0;
};

// The module's one entry point, an extern "C" function of this name: a new
// player, owned by the caller.
using make_audition_player_fn = audition_player* (*)();
inline constexpr const char* make_audition_player_symbol = "talverne_make_audition_player";

}  // namespace talverne
