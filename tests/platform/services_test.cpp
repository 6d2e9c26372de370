#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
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

}  // namespace
}  // namespace talverne
