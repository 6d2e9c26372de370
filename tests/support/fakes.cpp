#include "support/fakes.h"

#include <memory>

namespace talverne::testing {

QStringList message_log::texts() const
{
    QStringList t;
    for (const auto& m : messages)
        t << m.text;
    return t;
}

namespace {

class recorder : public message_box_service {
public:
    explicit recorder(message_log& log) : log_(log) {}
    void show(const QString& text, const QString& title, message_icon icon) override
    {
        log_.messages.push_back({text, title, icon});
    }

private:
    message_log& log_;
};

class fake_clock : public clock_service {
public:
    explicit fake_clock(fake_clock_state& s) : s_(s) {}
    double elapsed_seconds() override
    {
        // The reading is taken before the step: with a step of 1 the calls give 0, 1, 2.
        const double t = s_.now;
        s_.now += s_.step;
        return t;
    }
    int current_year() override { return s_.year; }
    double seconds_since_midnight() override { return s_.since_midnight; }
    bool passes_in_real_time() override { return false; }

private:
    fake_clock_state& s_;
};

class sound_recorder : public sound_service {
public:
    explicit sound_recorder(sound_log& log) : log_(log) {}
    void play_async(const QString& path) override { log_.played << path; }
    void stop() override { ++log_.stops; }

private:
    sound_log& log_;
};

class answering_dialog : public file_dialog_service {
public:
    explicit answering_dialog(dialog_answer& a) : a_(a) {}
    std::optional<QString> ask_open_file(const QString&, const QString&, const QString&) override
    {
        ++a_.asked;
        // The answer is not used up, so it is given again until the test changes it.
        return a_.next;
    }

private:
    dialog_answer& a_;
};

}  // namespace

message_log& install_message_recorder()
{
    static message_log log;
    // The record is emptied in place, so a reference from an earlier call stays valid but loses
    // what it had gathered.
    log = message_log{};
    set_message_box_service(std::make_unique<recorder>(log));
    return log;
}

fake_clock_state& install_fake_clock(double step)
{
    static fake_clock_state state;
    // The reset comes before the step is set, and also puts back the year and the time of day that
    // an earlier test changed.
    state = fake_clock_state{};
    state.step = step;
    set_clock_service(std::make_unique<fake_clock>(state));
    return state;
}

sound_log& install_sound_recorder()
{
    static sound_log log;
    log = sound_log{};
    set_sound_service(std::make_unique<sound_recorder>(log));
    return log;
}

dialog_answer& install_dialog_answer()
{
    static dialog_answer a;
    a = dialog_answer{};
    set_file_dialog_service(std::make_unique<answering_dialog>(a));
    return a;
}

void restore_services()
{
    set_message_box_service(nullptr);
    set_clock_service(nullptr);
    set_sound_service(nullptr);
    set_file_dialog_service(nullptr);
}

}  // namespace talverne::testing
