#include "windows/main_window_fixture.h"

#include "windows/console_chooser.h"
#include "windows/division_window.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace talverne::testing {
namespace {

// A control of one of the windows, and what a test sets before clicking it.
struct clicked_control {
    const char* what;
    std::function<QWidget&()> window;
    const char* name;
    int index;  // -1: not an array member
    std::function<void()> before = [] {};
};

class ClickArea : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        show_without_splash();
        write_stop_list(QStringLiteral("demo.pipes"), "[pedal]\nstop001=Soubasse 16\n[manual]\nstop001=Montre 8\n");
    }

    static QAbstractButton* find(const clicked_control& c)
    {
        const QString name = QString::fromLatin1(c.name);
        QWidget& w = c.window();
        return c.index < 0 ? w.findChild<QAbstractButton*>(name) : array_member<QAbstractButton>(&w, name, c.index);
    }
};

QWidget& division(int d) { return division_window(d); }

// The item already has its cell, so ticking it asks the grid nothing.
std::function<void()> placed(std::function<QString&()> cell)
{
    return [cell] { cell() = QStringLiteral("5"); };
}

// A stop slot that shows a stop of the list and has its cell.
std::function<void()> placed_stop(int d)
{
    return [d] {
        organ().main.stop_list_name = QStringLiteral("demo.pipes");
        organ().divisions[d].stop_slots[0].grid_cell = QStringLiteral("5");
    };
}

// Every option button and check box takes a click on the blank part of its
// rectangle, right of its caption, not only on its indicator and caption.
TEST_F(ClickArea, ButtonsAndBoxesTakeAClickAnywhereInTheirRectangle)
{
    const auto main_window = [this]() -> QWidget& { return main(); };
    const clicked_control controls[] = {
        {"stop-list option", main_window, "option_pipes", 0,
         [this] { main().option(QStringLiteral("option_pipes"), 0)->setText(QStringLiteral("Demo")); }},
        {"screen-size option", main_window, "Option_Horiz", 0},
        {"sample-root option", main_window, "Option4", 1},
        {"destination option", main_window, "Option2", 4},
        {"division box", main_window, "Manual3_Check", -1},
        {"pedal stop slot", [] () -> QWidget& { return division(pedal_division); }, "Pedal_check", 0,
         placed_stop(pedal_division)},
        {"pedal coupler box", [] () -> QWidget& { return division(pedal_division); }, "tirasse_pedal", 1,
         placed([]() -> QString& { return organ().divisions[pedal_division].coupler_slots[1].grid_cell; })},
        {"manual coupler box", [] () -> QWidget& { return division(grand_orgue); }, "coupler_Manual1", 3,
         placed([]() -> QString& { return organ().divisions[grand_orgue].coupler_slots[3].grid_cell; })},
        {"manual stop slot", [] () -> QWidget& { return division(positif); }, "Manual2_check", 0,
         placed_stop(positif)},
        {"tremulant box", [] () -> QWidget& { return division(recit); }, "use_it", 1,
         placed([]() -> QString& { return organ().divisions[recit].tremulants[1].grid_cell; })},
        {"enclosure option", [] () -> QWidget& { return console_chooser(); }, "Option1", 3},
    };
    for (const clicked_control& c : controls) {
        SCOPED_TRACE(c.what);
        c.before();
        c.window().show();
        if (auto* d = qobject_cast<DivisionWindow*>(&c.window()))
            d->activate();
        QAbstractButton* b = find(c);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->isChecked());
        const QPoint near_right_edge(b->width() - 3, b->height() / 2);
        ASSERT_LT(b->sizeHint().width(), near_right_edge.x());  // past the indicator and caption
        QTest::mouseClick(b, Qt::LeftButton, {}, near_right_edge);
        EXPECT_TRUE(b->isChecked());
    }
}

}  // namespace
}  // namespace talverne::testing
