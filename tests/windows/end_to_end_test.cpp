// The road of one organ through the real windows: start on a small configuration,
// tick the Grand Orgue, tick and place one stop, build, save, and read the file.
#include "windows/main_window_fixture.h"
#include "windows/settings_text.h"

#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/splash_picture.h"
#include "windows/start_up.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace talverne::testing {
namespace {

using EndToEndTest = MainWindowFixture;

// Each stage works on what the one before left: the list fills the window, the tick and the cell
// go into the organ, the build fills the buffer and the save writes it out. ASSERT is used where
// going on after a failure would make no sense.
TEST_F(EndToEndTest, OneStopOnTheGrandOrgueIsBuiltAndSaved)
{
    const QString odf_folder = folder.file(QStringLiteral("odf"));
    QDir().mkpath(odf_folder);
    // The list offers two stops and just the first gets ticked, so the second can prove that
    // unticked stops stay out of the file. The organ name "Demo" returns at the start of the saved
    // file's name.
    write_stop_list(QStringLiteral("demo.pipes"),
                    "[manual]\r\nstop001=001-Montre 8\r\nstop002=002-Bourdon 8\r\n"
                    "[trim]\r\nchar=4\r\n[organ_name]\r\nname=Demo\r\n");
    std::vector<settings_key> keys = demo_settings(odf_folder);
    // With 56 keys the last pipe of the stop is Pipe056, which is looked for in the file at the
    // end.
    set_key(keys, "default", "nbkeymanuals", QStringLiteral("56"));
    write_settings(settings_text(keys));
    start_up();
    ASSERT_TRUE(main().splash()->isHidden());

    click_box(main().division_box(grand_orgue));
    DivisionWindow& manual1 = division_window(grand_orgue);
    ASSERT_TRUE(manual1.isVisible());
    auto* stop = array_member<QCheckBox>(&manual1, QStringLiteral("Manual1_check"), 0);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("001-Montre 8"));

    // The stop's request shows the grid modal: pick cell 37, then "O.K.".
    bool picked = false;
    // The grid's wait holds up the click on the stop, so the user's part is queued first and runs
    // inside that wait. The flag is set after the last click, which shows that the whole exchange
    // took place.
    QTimer::singleShot(0, [&] {
        auto* cell = array_member<QPushButton>(&layout_grid(), QStringLiteral("grid"), 37);
        auto* ok = layout_grid().findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!cell || !ok || !layout_grid().isVisible())
            return;
        QTest::mousePress(cell, Qt::LeftButton);
        QTest::mouseRelease(cell, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        picked = true;
    });
    click_box(stop);
    ASSERT_TRUE(picked);
    EXPECT_TRUE(stop->isChecked());
    EXPECT_EQ(organ().divisions[grand_orgue].stop_slots[0].grid_cell, QStringLiteral("37"));

    QTest::mouseClick(child<QPushButton>("Cde_creer_odf"), Qt::LeftButton);
    EXPECT_FALSE(child<QListView>("Organ_list")->isHidden());
    ASSERT_GT(organ().buffer(Organ_list).count(), 0);
    // The buffer begins with the section itself, while the saved file has a separator line ahead
    // of it.
    EXPECT_EQ(organ().buffer(Organ_list).read(0), QStringLiteral("[ORGAN]"));

    QTest::mouseClick(child<QPushButton>("Cde_save_ODF"), Qt::LeftButton);
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(QLatin1Char('|')).toStdString();
    const QStringList saved = QDir(odf_folder).entryList({QStringLiteral("*.Organ")}, QDir::Files);
    // Exactly one file may appear. Its name is checked at the start only, and the same name must
    // then end the path displayed in the main window.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("Demo-")));
    const QString shown = main().outputtext()->text();
    EXPECT_TRUE(shown.startsWith(odf_folder)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(saved[0])) << shown.toStdString();

    const QByteArray file = temp_folder::read(QDir(odf_folder).filePath(saved[0]));
    EXPECT_TRUE(file.startsWith(separator_line().toLatin1() + "\r\n[ORGAN]\r\n"));
    for (const char* section : {"[WindchestGroup001]", "[Stop101]", "[Manual001]", "[Enclosure001]"})
        EXPECT_TRUE(file.contains(section)) << section;
    // The pipe line joins the sample root, the stop's full name and the file of key 56. The
    // unticked Bourdon must leave no second stop section.
    EXPECT_TRUE(file.contains("Pipe056=C:\\samples2\\001-Montre 8\\56-G5.wav\r\n"));
    EXPECT_FALSE(file.contains("[Stop102]"));
}

}  // namespace
}  // namespace talverne::testing
