/*
 * Checks the grid on which stops and couplers are given their cells. A request sets a pending flag
 * and a label in organ().placement; the next left click on a cell writes the cell's number and
 * that label into its record, clears the flag and stores the number as the last pick, which the
 * requester reads once its wait is over. Freeing a cell makes its label pending again and unticks
 * matching stops. The request must be set before the grid is shown, and actions during a modal
 * showing must be queued beforehand, because that call blocks.
 */
#include "cut_text.h"
#include "generation/organ_description.h"
#include "platform/wait.h"
#include "support/fakes.h"
#include "support/qstring_printer.h"
#include "windows/control_array.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/window_registry.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::install_fake_clock;
using testing::restore_services;

// Cells are looked at from two sides, the button in the window and the record in organ(), since a
// click has to change both. The fake clock and the message recorder keep tests from waiting in
// real time or on a message box.
class LayoutGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroy_windows();
        reset_organ();
        install_fake_clock(1.0);
        testing::install_message_recorder();
    }
    void TearDown() override
    {
        destroy_windows();
        restore_services();
    }

    static QPushButton* cell(int c) { return array_member<QPushButton>(&layout_grid(), QStringLiteral("grid"), c); }
    static QPushButton* ok() { return layout_grid().findChild<QPushButton*>(QStringLiteral("Command1")); }
    static QLabel* label1() { return layout_grid().findChild<QLabel*>(QStringLiteral("Label1")); }
    static const layout_cell& cell_record(int c) { return organ().layout_cells[c]; }

    static void click(int c, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(cell(c), button, keys);
    }
    static void hover(int c)
    {
        // The move is built by hand with no button held and sent straight to the cell, so the real
        // pointer stays where it is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), cell(c)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cell(c), &move);
    }
    // What every requester does first.
    static void request(const QString& label)
    {
        // The last picked cell is left as it was. A request that gets no answer therefore reads
        // the previous pick, or an empty text if there was none.
        organ().placement.placement_pending = true;
        organ().placement.placement_label = label;
    }
    // A stop's request: the grid shown modal while `user` acts on it; the stop's
    // grid_cell is what the request gives back.
    static QString modal_request(const QString& label, std::function<void()> user)
    {
        request(label);
        // Queued before show_modal, which returns only once the grid is hidden; `user` must
        // therefore close the grid, or the test hangs.
        QTimer::singleShot(0, [user] { user(); });
        layout_grid().show_modal();
        return plain(organ().placement.last_picked_cell);
    }
    // A coupler's request: the grid shown modeless and a wait of `limit` seconds.
    static QString modeless_request(const QString& label, double limit)
    {
        request(label);
        layout_grid().show_modeless();
        // The wait ends as soon as a pick clears the flag, or when the limit runs out. The result
        // alone does not tell which of the two happened.
        wait_serving_events(limit, [] { return !organ().placement.placement_pending; });
        return plain(organ().placement.last_picked_cell);
    }
};

TEST_F(LayoutGridTest, NoTextIsCut)
{
    // One cell from each frame gets its own number as marker, and cell 40 the "R." of a reserved
    // cell. The three digits of "119" stand in the narrower buttons of the top grid. The records
    // are filled before the grid is first loaded.
    for (int c : {0, 79, 119}) {
        organ().layout_cells[c].cell_marker = QString::number(c);
        organ().layout_cells[c].cell_label = QStringLiteral("x");
    }
    organ().layout_cells[40].cell_marker = QStringLiteral("R.");
    testing::expect_no_cut_text(layout_grid());
}

TEST_F(LayoutGridTest, CellsStandInTheirFramesAtTheirPlaces)
{
    struct expected {
        int cell;
        int frame;
        QRect geometry;
    };
    // Frames 0 and 1 run down columns of ten: cell 39 is column 3, row 9, so x = 8 + 3 * 40 = 128
    // and y = 24 + 9 * 24 = 240. Frame 2 runs along rows of ten: cell 93 is the 13th after 80, so
    // row 1, column 3, x = 16 + 3 * 32 = 112 and y = 24 + 24 = 48.
    const expected cases[] = {
        {0, 0, {8, 24, 41, 25}},     {39, 0, {128, 240, 41, 25}}, {40, 1, {8, 24, 41, 25}},
        {47, 1, {8, 192, 41, 25}},   {79, 1, {128, 240, 41, 25}}, {80, 2, {16, 24, 33, 25}},
        {119, 2, {304, 96, 33, 25}}, {93, 2, {112, 48, 33, 25}},
    };
    for (const expected& e : cases) {
        SCOPED_TRACE(e.cell);
        auto* frame = array_member<QGroupBox>(&layout_grid(), QStringLiteral("Frame1"), e.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(cell(e.cell)->parentWidget(), frame);
        EXPECT_EQ(cell(e.cell)->geometry(), e.geometry);
        EXPECT_TRUE(cell(e.cell)->text().isEmpty());
    }
    EXPECT_EQ(array_member<QGroupBox>(&layout_grid(), QStringLiteral("Frame1"), 2)->title(), "TOP GRID");
    EXPECT_EQ(array_member<QGroupBox>(&layout_grid(), QStringLiteral("Frame1"), 0)->geometry(), QRect(8, 152, 177, 281));
    EXPECT_EQ(layout_grid().windowTitle(), "GRID");
    EXPECT_EQ(label1()->text(), "Label1");
    EXPECT_EQ(layout_grid().findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              "Right click=delete                        ALT + right click = Reserved");
}

// One step of a user's session on the grid.
struct step {
    // An ask step uses only the label, a mouse step only the cell, the button and the keys.
    enum kind { ask, mouse } what;
    int cell = 0;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    QString label;
};
step ask(const QString& label) { return {step::ask, 0, Qt::NoButton, Qt::NoModifier, label}; }
step left(int c, Qt::KeyboardModifiers keys = Qt::NoModifier) { return {step::mouse, c, Qt::LeftButton, keys, {}}; }
step right(int c, Qt::KeyboardModifiers keys = Qt::NoModifier) { return {step::mouse, c, Qt::RightButton, keys, {}}; }

struct cell_state {
    int cell;
    QString marker;
    QString label;
};

// The steps are played in order; the cells listed and the three placement values are compared
// once, after the last step.
struct protocol_case {
    const char* name;
    std::vector<step> steps;
    std::vector<cell_state> cells;
    bool pending;
    QString pending_label;
    QString last_picked;
};

TEST_F(LayoutGridTest, MouseDownRulesFollowTheRequest)
{
    const QString stop = QStringLiteral("Pedal/Bourdon 16");
    const QString coupler = QStringLiteral("Tirasse G.O.");
    // Freeing, traced: the coupler is asked for and cell 30 takes it, which ends the request. A
    // right click on 30 empties the cell and makes the coupler pending again, with "30" still the
    // last pick; a left click on 44 then places it there. Reserving, with Alt or Ctrl, also
    // reopens the last label: after the stop went to 12 and cell 7 was reserved, a left click on 9
    // places the same stop a second time. Reserving does not count as a pick.
    const protocol_case cases[] = {
        {"pick", {ask(stop), left(12)}, {{12, "12", stop}}, false, stop, "12"},
        {"second pick without request changes nothing", {ask(stop), left(12), left(13)},
         {{12, "12", stop}, {13, "", ""}}, false, stop, "12"},
        {"left click with nothing asked", {left(5)}, {{5, "", ""}}, false, "", ""},
        {"any keys with the left button place", {ask(stop), left(85, Qt::AltModifier | Qt::ShiftModifier)},
         {{85, "85", stop}}, false, stop, "85"},
        {"free asks for the freed label again", {ask(stop), left(12), ask(coupler), left(30), right(30)},
         {{30, "", ""}, {12, "12", stop}}, true, coupler, "30"},
        {"freed label goes to the next pick", {ask(coupler), left(30), right(30), left(44)},
         {{30, "", ""}, {44, "44", coupler}}, false, coupler, "44"},
        {"right click on a free cell does nothing", {right(40)}, {{40, "", ""}}, false, "", ""},
        {"reserve keeps the last label pending", {ask(stop), left(12), right(7, Qt::AltModifier), left(9)},
         {{7, "R.", "Reserved"}, {9, "9", stop}}, false, stop, "9"},
        {"reserve before any request", {right(7, Qt::AltModifier), left(9)},
         {{7, "R.", "Reserved"}, {9, "9", ""}}, false, "", "9"},
        {"reserve over a used cell", {ask(stop), left(12), right(12, Qt::AltModifier)}, {{12, "R.", "Reserved"}},
         true, stop, "12"},
        {"Ctrl reserves as Alt does", {ask(stop), left(12), right(7, Qt::ControlModifier), left(9)},
         {{7, "R.", "Reserved"}, {9, "9", stop}}, false, stop, "9"},
        {"Ctrl reserves a used cell", {ask(stop), left(12), right(12, Qt::ControlModifier)},
         {{12, "R.", "Reserved"}}, true, stop, "12"},
        {"a cell placed with no label can be freed", {right(7, Qt::AltModifier), left(9), right(9)},
         {{9, "", ""}}, true, "", "9"},
        {"freeing a reserved cell asks for Reserved", {right(7, Qt::AltModifier), right(7), left(8)},
         {{7, "", ""}, {8, "8", "Reserved"}}, false, "Reserved", "8"},
        {"overwriting an occupied cell", {ask(stop), left(12), ask(coupler), left(12)}, {{12, "12", coupler}}, false,
         coupler, "12"},
        {"other combinations change nothing",
         {ask(stop), left(12), right(12, Qt::ShiftModifier), right(12, Qt::ControlModifier | Qt::ShiftModifier),
          right(12, Qt::AltModifier | Qt::ShiftModifier), right(12, Qt::AltModifier | Qt::ControlModifier),
          {step::mouse, 12, Qt::MiddleButton, Qt::NoModifier, {}}, right(20, Qt::ShiftModifier)},
         {{12, "12", stop}, {20, "", ""}}, false, stop, "12"},
    };
    for (const protocol_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty grid, as cells or a pending label from the previous one
        // would change its outcome.
        destroy_windows();
        reset_organ();
        for (const step& s : c.steps) {
            if (s.what == step::ask)
                request(s.label);
            else
                click(s.cell, s.button, s.keys);
        }
        for (const cell_state& e : c.cells) {
            SCOPED_TRACE(e.cell);
            EXPECT_EQ(cell_record(e.cell).cell_marker, e.marker);
            EXPECT_EQ(cell_record(e.cell).cell_label, e.label);
            // The button has to show the same marker as the record, also after the cell was freed.
            EXPECT_EQ(cell(e.cell)->text(), e.marker);
        }
        EXPECT_EQ(organ().placement.placement_pending, c.pending);
        EXPECT_EQ(organ().placement.placement_label, c.pending_label);
        EXPECT_EQ(plain(organ().placement.last_picked_cell), c.last_picked);
    }
}

TEST_F(LayoutGridTest, HoverShowsTheCellLabel)
{
    request(QStringLiteral("Man1./Montre 8"));
    click(37);
    click(38, Qt::RightButton, Qt::AltModifier);
    // The free cell comes last, so its empty text proves that the label of the cell before it was
    // cleared.
    const std::pair<int, QString> cases[] = {{37, "Man1./Montre 8"}, {38, "Reserved"}, {0, ""}};
    for (const auto& [c, text] : cases) {
        hover(c);
        EXPECT_EQ(label1()->text(), text) << c;
    }
}

TEST_F(LayoutGridTest, ModalRequestAnsweredByAPickGetsTheCell)
{
    const QString cell_text = modal_request(QStringLiteral("Pedal/Soubasse 16"), [] {
        EXPECT_TRUE(layout_grid().isVisible());
        EXPECT_EQ(layout_grid().windowModality(), Qt::ApplicationModal);
        // The first pick answers the request but leaves the grid open. The second click finds
        // nothing pending and must leave cell 13 untouched.
        click(12);
        click(13);
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    EXPECT_EQ(cell_text, "12");
    EXPECT_FALSE(layout_grid().isVisible());
    EXPECT_EQ(cell_record(12).cell_label, "Pedal/Soubasse 16");
    EXPECT_TRUE(cell_record(13).cell_marker.isEmpty());
}

TEST_F(LayoutGridTest, ModalRequestClosedWithoutPickKeepsItPending)
{
    EXPECT_EQ(modal_request(QStringLiteral("Man2./Bourdon 8"), [] { QTest::mouseClick(ok(), Qt::LeftButton); }), "");
    EXPECT_TRUE(organ().placement.placement_pending);

    // After an earlier pick for another item, an unanswered request gets that cell,
    // and the next pick marks a cell with the unanswered label.
    modal_request(QStringLiteral("Man2./Flute 4"), [] {
        click(12);
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    // The stop asking now was given no cell, yet it reads "12", the pick made for the Flute. Its
    // own label is still pending, so the click on 20 below places the Nasard even though no modal
    // request is waiting any more.
    EXPECT_EQ(modal_request(QStringLiteral("Man2./Nasard"), [] { QTest::mouseClick(ok(), Qt::LeftButton); }), "12");
    layout_grid().show_modeless();
    click(20);
    EXPECT_EQ(cell_record(20).cell_label, "Man2./Nasard");
    EXPECT_FALSE(organ().placement.placement_pending);
}

TEST_F(LayoutGridTest, CloseBoxEndsTheModalShowingAndKeepsTheCells)
{
    const QString cell_text = modal_request(QStringLiteral("Man3./Hautbois"), [] {
        click(85);
        // Closing the window ends the modal wait as the button does, and the pick made before it
        // counts. The grid is hidden and not destroyed, so the cell's text and record are still
        // there.
        layout_grid().close();
    });
    EXPECT_EQ(cell_text, "85");
    EXPECT_FALSE(layout_grid().isVisible());
    ASSERT_TRUE(layout_grid_loaded());
    EXPECT_EQ(cell(85)->text(), "85");
    EXPECT_EQ(cell_record(85).cell_label, "Man3./Hautbois");
}

TEST_F(LayoutGridTest, StopRequestOverAModelessGridShowsItModal)
{
    // The grid is already open without blocking the other windows. The stop's request has to turn
    // it modal for its own wait, and a later modeless showing has to turn that off again.
    layout_grid().show_modeless();
    ASSERT_EQ(layout_grid().windowModality(), Qt::NonModal);
    const QString cell_text = modal_request(QStringLiteral("Man1./Prestant 4"), [] {
        EXPECT_TRUE(layout_grid().isVisible());
        EXPECT_EQ(layout_grid().windowModality(), Qt::ApplicationModal);
        click(3);
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    EXPECT_EQ(cell_text, "3");
    EXPECT_FALSE(layout_grid().isVisible());
    layout_grid().show_modeless();
    EXPECT_EQ(layout_grid().windowModality(), Qt::NonModal);
}

TEST_F(LayoutGridTest, TimedOutRequestStaysPendingForTheNextPick)
{
    // Nobody picks a cell, so the limit of 10 seconds runs out and the result is empty. The grid
    // stays open and the request pending, and the late click on 33 still places the label.
    EXPECT_EQ(modeless_request(QStringLiteral("Man3./Réc. Unisson Off"), 10), "");
    EXPECT_TRUE(layout_grid().isVisible());
    EXPECT_TRUE(organ().placement.placement_pending);
    click(33);
    EXPECT_EQ(cell_record(33).cell_label, "Man3./Réc. Unisson Off");
    // This wait gets no answer either, and "33" is the pick made for the previous label. Closing
    // the grid afterwards does not withdraw the request.
    EXPECT_EQ(modeless_request(QStringLiteral("Tremulant"), 10000), "33");
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_FALSE(layout_grid().isVisible());
    EXPECT_TRUE(organ().placement.placement_pending);
}

// Stop slots of division d with these names, ticked and placed in cell 12.
void tick_placed_stops(int d, const QStringList& names)
{
    division_window(d);  // loaded first, so its activation does not rename the slots afterwards
    for (int slot = 0; slot < names.size(); ++slot) {
        stop_slot& s = organ().divisions[d].stop_slots[slot];
        s.stop_name = names[slot];
        s.stop_available = true;
        // The cell is recorded before the tick; an unplaced stop would open the modal grid with
        // nobody to close it.
        s.grid_cell = QStringLiteral("12");
        division_window(d).set_stop_selected(slot, true);
        s.stop_selected = true;
    }
}

TEST_F(LayoutGridTest, FreeingAStopCellUnticksTheMatchingSlotsOfItsDivision)
{
    // Slots are matched by name, not by cell, as all five hold cell 12. A slot is unticked when
    // its name contains the freed label without its prefix, in the same letter case: "Bourdon 16"
    // and "Grand Bourdon 16 ext" match, "bourdon 16" differs in case, and "Bourdon 1" is too short
    // to contain it.
    const QStringList names = {"Flute 8", "Bourdon 16", "Grand Bourdon 16 ext", "bourdon 16", "Bourdon 1"};
    const std::pair<int, QString> divisions[] = {
        {pedal_division, "Pedal/"}, {grand_orgue, "Man1./"}, {positif, "Man2./"}, {recit, "Man3./"}};
    for (const auto& [d, prefix] : divisions) {
        SCOPED_TRACE(d);
        destroy_windows();
        reset_organ();
        tick_placed_stops(d, names);
        // A second division holds the same names in the same cell, to show that the label's prefix
        // limits the effect to its own division.
        const int other = d == recit ? grand_orgue : recit;
        tick_placed_stops(other, names);
        request(prefix + QStringLiteral("Bourdon 16"));
        // The left click puts the requested label into cell 12, and the right click frees it
        // again, which triggers the unticking.
        click(12);
        click(12, Qt::RightButton);

        const bool unticked[] = {false, true, true, false, false};
        for (int slot = 0; slot < names.size(); ++slot) {
            SCOPED_TRACE(names[slot].toStdString());
            EXPECT_EQ(organ().divisions[d].stop_slots[slot].stop_selected, !unticked[slot]);
            // A matching slot loses its cell along with its tick; the others keep both.
            EXPECT_EQ(organ().divisions[d].stop_slots[slot].grid_cell.isEmpty(), unticked[slot]);
            EXPECT_TRUE(organ().divisions[other].stop_slots[slot].stop_selected);
            EXPECT_EQ(organ().divisions[other].stop_slots[slot].grid_cell, "12");
        }
        EXPECT_TRUE(organ().placement.placement_pending);
        EXPECT_EQ(organ().placement.placement_label, prefix + "Bourdon 16");
    }
}

TEST_F(LayoutGridTest, FreeingItsCellDuringAStopsOwnWaitUnticksIt)
{
    tick_placed_stops(pedal_division, {"Soubasse 16"});
    stop_slot& s = organ().divisions[pedal_division].stop_slots[0];
    // The slot is unticked and its cell cleared, so that the next tick counts as an unplaced stop
    // and asks the grid.
    division_window(pedal_division).set_stop_selected(0, false);
    s.grid_cell.clear();
    QTimer::singleShot(0, [] {
        EXPECT_EQ(organ().placement.placement_label, "Pedal/Soubasse 16");
        click(12);
        // Freeing the cell in the middle of the wait unticks the stop and makes its label pending
        // again, while the grid stays open. The click on 30 then answers that renewed request.
        click(12, Qt::RightButton);
        EXPECT_FALSE(organ().divisions[pedal_division].stop_slots[0].stop_selected);
        EXPECT_TRUE(layout_grid().isVisible());
        click(30);
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    division_window(pedal_division).set_stop_selected(0, true);  // the tick asks for a cell and waits
    EXPECT_FALSE(layout_grid().isVisible());
    // The two outcomes are independent: the slot stays unticked from the freeing, but the wait
    // that ends afterwards still hands it the last pick, 30.
    EXPECT_FALSE(s.stop_selected);
    EXPECT_EQ(s.grid_cell, "30");
    EXPECT_EQ(cell_record(30).cell_label, "Pedal/Soubasse 16");
    EXPECT_TRUE(cell_record(12).cell_marker.isEmpty());
}

TEST_F(LayoutGridTest, FreeingACouplerCellUnticksNothing)
{
    // A stop of the Grand Orgue bears the coupler's exact name. The coupler's label has no
    // division prefix, so freeing it must not untick that stop, nor clear the cell recorded for
    // the coupler itself.
    tick_placed_stops(grand_orgue, {"Tirasse G.O."});
    coupler_slot& coupler = organ().divisions[pedal_division].coupler_slots[0];
    coupler.coupler_selected = true;
    coupler.grid_cell = QStringLiteral("12");
    request(QStringLiteral("Tirasse G.O."));
    click(12);
    click(12, Qt::RightButton);
    EXPECT_TRUE(cell_record(12).cell_marker.isEmpty());
    EXPECT_TRUE(organ().divisions[grand_orgue].stop_slots[0].stop_selected);
    EXPECT_EQ(organ().divisions[grand_orgue].stop_slots[0].grid_cell, "12");
    EXPECT_EQ(coupler.grid_cell, "12");
}

}  // namespace
}  // namespace talverne
