#pragma once
// Stand-ins for the platform seams, installed per test.

#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/sound.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace talverne::testing {

struct recorded_message {
    QString text;
    QString title;
    message_icon icon;
};

// Answers every box at once and keeps what it showed.
struct message_log {
    std::vector<recorded_message> messages;
    QStringList texts() const;
};
message_log& install_message_recorder();  // a fresh log each call

// A clock that moves only when told, or by `step` seconds at every reading of
// the elapsed time, so waits of 10 or 10000 seconds pass at once.
struct fake_clock_state {
    double now = 0;
    double step = 0;
    int year = 2026;
    double since_midnight = 36000;
};
fake_clock_state& install_fake_clock(double step = 0);

struct sound_log {
    QStringList played;
    int stops = 0;
};
sound_log& install_sound_recorder();

// The answer the next open dialogs give (nothing: cancelled).
struct dialog_answer {
    std::optional<QString> next;
    int asked = 0;
};
dialog_answer& install_dialog_answer();

// Puts back the real or default services.
void restore_services();

}  // namespace talverne::testing
