#pragma once
// What the program asks of the audition module: the player of a stop's sound,
// built apart so that Qt Multimedia and the audio system are loaded only when a
// stop is first auditioned, not at start-up.

#include <QIODevice>
#include <memory>

namespace talverne {

class audition_player {
public:
    virtual ~audition_player() = default;  // stops what plays, before the application ends
    virtual bool has_output() const = 0;   // whether the machine has an audio output
    // Plays interleaved 16-bit samples, pulled from the device as they play, from
    // the event loop of the thread that calls this; returns at once.
    virtual void play(std::unique_ptr<QIODevice> samples, int sample_rate, int channels) = 0;
    virtual void stop() = 0;
};

// The module's one entry point, an extern "C" function of this name: a new
// player, owned by the caller.
using make_audition_player_fn = audition_player* (*)();
inline constexpr const char* make_audition_player_symbol = "talverne_make_audition_player";

}  // namespace talverne
