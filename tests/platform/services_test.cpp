#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/service_slot.h"
#include "platform/sound.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

// Installing null after a stand-in must bring back the program's own service,
// and each seam keeps its own: putting one back leaves the others installed.
TEST(Services, NullPutsBackTheDefaultOfThatSeamOnly)
{
    testing::dialog_answer& answer = testing::install_dialog_answer();
    answer.next = QStringLiteral("chosen.pipes");
    testing::message_log& log = testing::install_message_recorder();
    testing::install_fake_clock().year = 1999;
    testing::sound_log& sounds = testing::install_sound_recorder();

    set_file_dialog_service(nullptr);
    EXPECT_EQ(file_dialog().ask_open_file(QString(), QString(), QString()), std::nullopt);
    EXPECT_EQ(answer.asked, 0);
    show_message(QStringLiteral("still recorded"));
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("still recorded")});
    EXPECT_EQ(program_clock().current_year(), 1999);

    set_clock_service(nullptr);
    EXPECT_TRUE(program_clock().passes_in_real_time());
    sound().play_async(QStringLiteral("a.wav"));
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("a.wav")});

    set_sound_service(nullptr);
    sound().play_async(QStringLiteral("b.wav"));
    EXPECT_EQ(sounds.played.size(), 1);

    testing::restore_services();
}

// A service that says when it ends.
class ending_sound : public sound_service {
public:
    explicit ending_sound(bool& ended) : ended_(ended) {}
    ~ending_sound() override { ended_ = true; }
    void play_async(const QString&) override { ended_ = false; }
    void stop() override {}

private:
    bool& ended_;
};

class ending_message_box : public message_box_service {
public:
    explicit ending_message_box(bool& ended) : ended_(ended) {}
    ~ending_message_box() override { ended_ = true; }
    void show(const QString&, const QString&, message_icon) override {}

private:
    bool& ended_;
};

// The program ends its services while its application object still exists, not
// in the statics' destruction after main().
TEST(Services, EndInstalledServicesEndsEveryInstalledOneAndPutsTheStandInsBack)
{
    bool sound_ended = false;
    bool box_ended = false;
    set_sound_service(std::make_unique<ending_sound>(sound_ended));
    set_message_box_service(std::make_unique<ending_message_box>(box_ended));

    end_installed_services();
    EXPECT_TRUE(sound_ended);
    EXPECT_TRUE(box_ended);
    sound().play_async(QStringLiteral("a.wav"));  // the silent stand-in: nothing left to call
    EXPECT_TRUE(sound_ended);

    testing::restore_services();
}

}  // namespace
}  // namespace talverne
