#pragma once
// Fresh windows, a fresh organ description, recorded messages, a fake clock and a
// temp program folder for every test of the main window.

#include "generation/organ_description.h"
#include "platform/paths.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "windows/control_array.h"
#include "windows/main_window.h"
#include "windows/splash_picture.h"
#include "windows/window_registry.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace talverne::testing {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroy_windows();
        reset_organ();
        messages = &install_message_recorder();
        clock = &install_fake_clock(3.0);
        sounds = &install_sound_recorder();
        dialog = &install_dialog_answer();
        set_program_folder(folder.path());
    }

    void TearDown() override
    {
        destroy_windows();
        restore_services();
        set_program_folder(QString());
    }

    MainWindow& main() { return main_window(); }

    // Mouse clicks reach only shown widgets, and only the splash picture while it
    // covers the window.
    void show_without_splash()
    {
        main().show();
        main().splash()->hide();
    }

    template <class T>
    T* child(const char* name)
    {
        return main().findChild<T*>(QString::fromLatin1(name));
    }

    // A click on a check box's or option's indicator.
    static void click_box(QWidget* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    void write_settings(const QByteArray& ini) { folder.write(QStringLiteral("talverne.ini"), ini); }
    void write_stop_list(const QString& name, const QByteArray& body)
    {
        folder.write(QStringLiteral("listes/") + name, body);
    }

    temp_folder folder;
    message_log* messages = nullptr;
    fake_clock_state* clock = nullptr;
    sound_log* sounds = nullptr;
    dialog_answer* dialog = nullptr;
};

}  // namespace talverne::testing
