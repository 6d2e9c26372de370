/*
 * Resets the program's shared state around each test and reaches the widgets of the division
 * windows by their control-array names. A test writes a stop list, touches a window through one of
 * the lookups, which loads it if needed, and compares its widgets with the records in organ(). The
 * list must be in place before a window loads or is activated again, because writing it refreshes
 * no window. The mouse helpers act on the check boxes, and what the program then plays or reports
 * is read from the logs kept here.
 */
#pragma once
// Fresh division windows on a fresh organ description, with a stop-list folder
// of their own and recorders in place of the message boxes, sound and clock.

#include "generation/organ_description.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"
#include "windows/control_array.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/window_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace talverne::testing {

class DivisionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows left over from an earlier test go before the organ is reset; new ones load on
        // first use, once the services below are replaced.
        destroy_windows();
        reset_organ();
        set_program_folder(folder.path());
        messages = &install_message_recorder();
        sounds = &install_sound_recorder();
        clock = &install_fake_clock(1.0);
        // With a fixed seed the audition tests draw the same samples on each run.
        seed_random(7);
        organ().app.ui_language = QStringLiteral("FRENCH");
    }
    void TearDown() override
    {
        destroy_windows();
        // One activation test installs a reader of its own, which must not outlive it.
        set_stop_list_reader(nullptr);
        restore_services();
        set_program_folder(QString());
    }

    // Writes a stop list into "listes" and makes it the current one.
    void use_stop_list(const QString& name, const QByteArray& text)
    {
        folder.write(QStringLiteral("listes/") + name, text);
        organ().main.stop_list_name = name;
    }

    // A "manual" section with stops "Name001".. for the given slot numbers (1-based).
    static QByteArray section(const char* name, std::initializer_list<int> numbers, const char* stem = "Jeu")
    {
        // The number 2 gives "stop002=Jeu002", which belongs to slot index 1, since keys count
        // from 1 and slots from 0.
        QByteArray s = QByteArray("[") + name + "]\n";
        for (int n : numbers)
        {
            const QByteArray number = QByteArray::number(n).rightJustified(3, '0');
            s += "stop" + number + "=" + stem + number + "\n";
        }
        return s;
    }

    static DivisionWindow& window(int d) { return division_window(d); }
    static QCheckBox* slot(int d, int i)
    {
        // The array's name differs between divisions, so it comes from the window's variant.
        return array_member<QCheckBox>(&window(d), QString::fromLatin1(window(d).variant().slot_array), i);
    }
    static QCheckBox* coupler(int d, int k)
    {
        return array_member<QCheckBox>(&window(d), QString::fromLatin1(window(d).variant().coupler_array), k);
    }
    template <class T>
    static T* named(int d, const QString& name)
    {
        return window(d).findChild<T*>(name);
    }
    template <class T>
    static T* member(int d, const QString& name, int index)
    {
        return array_member<T>(&window(d), name, index);
    }
    static QLabel* hint(int d) { return named<QLabel>(d, QStringLiteral("Label7")); }
    static QPushButton* grid_cell_button(int c)
    {
        return array_member<QPushButton>(&layout_grid(), QStringLiteral("grid"), c);
    }
    static QPushButton* grid_ok() { return layout_grid().findChild<QPushButton*>(QStringLiteral("Command1")); }

    // A left click on the box's indicator, where every box takes the click.
    static void click(QWidget* box, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(box, button, keys, QPoint(6, box->height() / 2));
    }
    // Press and release are split so that a test can look at the sound and the hint while the
    // button is still down.
    static void press(QWidget* box, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(box, button, keys, QPoint(6, box->height() / 2));
    }
    static void release(QWidget* box, Qt::MouseButton button)
    {
        QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(6, box->height() / 2));
    }

    static stop_slot& slot_record(int d, int i) { return organ().divisions[d].stop_slots[i]; }

    temp_folder folder;
    // SetUp points these at the installed recorders; the fixture does not own them.
    message_log* messages = nullptr;
    sound_log* sounds = nullptr;
    fake_clock_state* clock = nullptr;
};

}  // namespace talverne::testing
