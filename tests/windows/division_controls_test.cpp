// Division windows: knobs, couplers and their placement waits, tremulants,
// "Valider", the close box and the pedal's grid menu.

#include "division_fixture.h"
#include "support/test_name.h"

#include "windows/main_window.h"

#include <QAction>
#include <QLineEdit>

namespace talverne {
namespace {

using Controls = testing::DivisionFixture;

// A knob, the label that shows its value and the record field that it feeds.
struct knob_case {
    int division;
    const char* knob;
    const char* label;
    // A pointer to member lets one test body serve key counts, divisional counts and volumes
    // alike.
    maybe_int division_settings::*field;
    int design;
    // Differs from the design value in every row, since setValue emits no valueChanged when the
    // value stays the same.
    int moved_to;
};

class Knobs : public testing::DivisionFixture, public ::testing::WithParamInterface<knob_case> {};

TEST_P(Knobs, FieldAndLabelFollowTheKnobFromTheStart)
{
    const knob_case& c = GetParam();
    auto* knob = named<QScrollBar>(c.division, QString::fromLatin1(c.knob));
    auto* label = named<QLabel>(c.division, QString::fromLatin1(c.label));
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(label, nullptr);
    // Checked before the knob moves: the record must hold the design value without any action by
    // the user.
    EXPECT_EQ(organ().divisions[c.division].*c.field, c.design);
    EXPECT_EQ(label->text(), QString::number(c.design));
    knob->setValue(c.moved_to);
    EXPECT_EQ(organ().divisions[c.division].*c.field, c.moved_to);
    EXPECT_EQ(label->text(), QString::number(c.moved_to));
}

// The cases are named after their knobs because the label names repeat, and GoogleTest needs a
// distinct name for each case. Letter case in the object names counts when a child is looked up,
// so "manual3_key_knob" and "Manual1_key_knob" must stay as spelled.
INSTANTIATE_TEST_SUITE_P(
    AllTwelve, Knobs,
    ::testing::Values(knob_case{0, "pedal_key_knob", "pedkeylabel", &division_settings::key_count, 12, 30},
                      knob_case{1, "Manual1_key_knob", "Manual1keylabel", &division_settings::key_count, 24, 61},
                      knob_case{2, "Manual2_key_knob", "Manual2keylabel", &division_settings::key_count, 24, 56},
                      knob_case{3, "manual3_key_knob", "Manual3keylabel", &division_settings::key_count, 24, 44},
                      knob_case{0, "PedalDiv", "Label4", &division_settings::divisional_count, 0, 8},
                      knob_case{1, "manual1Div", "Label4", &division_settings::divisional_count, 0, 2},
                      knob_case{2, "Manual2Div", "Label4", &division_settings::divisional_count, 0, 3},
                      knob_case{3, "Manual3Div", "Label4", &division_settings::divisional_count, 0, 4},
                      knob_case{0, "pedal_volume_knob", "Label6", &division_settings::stop_volume, 10, 250},
                      knob_case{1, "manual1_volume_knob", "Label6", &division_settings::stop_volume, 10, 90},
                      knob_case{2, "manual2_volume_knob", "Label6", &division_settings::stop_volume, 10, 120},
                      knob_case{3, "manual3_volume_knob", "Label6", &division_settings::stop_volume, 10, 11}),
    [](const auto& info) { return testing::test_name(info.param.knob); });

// The windows share one tremulant table. Knobs 4 and 7 of division 2 feed its entry 3, and knob 1
// of division 1 feeds entry 0.
TEST_F(Controls, TremulantKnobsFeedTheParameterCaptionedAboveThem)
{
    auto* top = member<QScrollBar>(2, QStringLiteral("Tr_pot"), 7);
    auto* bottom = member<QScrollBar>(2, QStringLiteral("Tr_pot"), 4);
    top->setValue(200);
    bottom->setValue(55);
    EXPECT_EQ(organ().tremulant_table[3].period, 200);
    EXPECT_EQ(organ().tremulant_table[3].amp_mod_depth, 55);
    // The entry next to the changed one keeps its value, so the knobs of index 4 and up do not
    // spill into it.
    EXPECT_EQ(organ().tremulant_table[2].period, 140);
    EXPECT_EQ(member<QLabel>(2, QStringLiteral("Tr_label"), 7)->text(), "200");
    EXPECT_EQ(member<QLabel>(2, QStringLiteral("Tr_label"), 4)->text(), "55");
    EXPECT_EQ(member<QLabel>(2, QStringLiteral("Tr_txt"), 7)->text(), "Periode");
    EXPECT_EQ(member<QLabel>(1, QStringLiteral("Tr_txt"), 6)->text(), "Vitesse de démar.");
    member<QScrollBar>(1, QStringLiteral("Tr_pot"), 1)->setValue(33);
    EXPECT_EQ(organ().tremulant_table[0].start_rate, 33);
}

TEST_F(Controls, CouplerBoxesAreCountedAtEveryClick)
{
    for (int k : {0, 5, 7}) {
        organ().divisions[1].coupler_slots[k].grid_cell = QString::number(k);  // placed: no wait
        click(coupler(1, k));
    }
    EXPECT_EQ(organ().divisions[1].coupler_count, 3);
    // A second click unticks the box, and the count goes from 3 down to 2.
    click(coupler(1, 5));
    EXPECT_EQ(organ().divisions[1].coupler_count, 2);
    EXPECT_FALSE(organ().divisions[1].coupler_slots[5].coupler_selected);
    // A placement wait would have loaded the grid. Cell "0" also counts as placed, so what matters
    // is that the text is not empty.
    EXPECT_FALSE(layout_grid_loaded());
    EXPECT_EQ(organ().divisions[1].coupler_slots[7].coupler_caption, "réc./G.O. 4'");
}

TEST_F(Controls, AnUnansweredCouplerWaitTimesOutWithItsMessage)
{
    // The fake clock advances in steps, so the wait runs out without real time passing. A step of
    // 4 does not land on 10 exactly, hence the range checked at the end.
    clock->step = 4;
    click(coupler(3, 1));
    EXPECT_EQ(messages->texts(), QStringList{"Choisissez un emplacement dans la grille pour Man3./Réc. Unisson Off"});
    EXPECT_EQ(messages->messages[0].title, "TALVERNE");
    EXPECT_EQ(organ().divisions[3].coupler_slots[1].grid_cell, "");
    // Running out of time does not withdraw the request: it stays pending under the coupler's
    // caption.
    EXPECT_TRUE(organ().placement.placement_pending);
    EXPECT_EQ(organ().placement.placement_label, "Man3./Réc. Unisson Off");
    EXPECT_GE(clock->now, 10);
    EXPECT_LE(clock->now, 20);
}

TEST_F(Controls, ATimedOutCouplerTakesTheCellPickedLast)
{
    // A cell picked earlier, with no pick during the wait itself. The message still appears, but
    // the coupler then gets 12, where the test above leaves its cell empty.
    organ().placement.last_picked_cell = 12;
    click(coupler(0, 2));
    EXPECT_EQ(messages->texts(), QStringList{"Choisissez un emplacement dans la grille pour Pos./Ped. 8'"});
    EXPECT_EQ(organ().divisions[0].coupler_slots[2].grid_cell, "12");
}

TEST_F(Controls, ACouplerAnsweredDuringItsWaitTakesThePick)
{
    // Queued before the click because the click does not return until the wait ends; the timer
    // fires from the event loop that runs inside the wait.
    QTimer::singleShot(0, [] { QTest::mouseClick(grid_cell_button(85), Qt::LeftButton); });
    click(coupler(3, 1));
    EXPECT_TRUE(messages->messages.empty());
    EXPECT_EQ(organ().divisions[3].coupler_slots[1].grid_cell, "85");
    // The answered cell takes the coupler's caption as its label.
    EXPECT_EQ(organ().layout_cells[85].cell_label, "Man3./Réc. Unisson Off");
    EXPECT_TRUE(layout_grid().isVisible()) << "shown modeless, it stays";
    EXPECT_LT(clock->now, 10);
}

TEST_F(Controls, NestedWaitsAllReceiveTheSameCell)
{
    // The tremulant's wait runs the outer timer, whose coupler click starts a second wait inside
    // the first. That one runs the inner timer, which picks cell 40 and ends both.
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] { QTest::mouseClick(grid_cell_button(40), Qt::LeftButton); });
        click(coupler(2, 0));
    });
    click(member<QCheckBox>(2, QStringLiteral("use_it"), 1));
    // The cell is labelled for the coupler, the request made last, although both items receive its
    // number.
    EXPECT_EQ(organ().layout_cells[40].cell_label, "Pos./Pos. 4'");
    EXPECT_EQ(organ().divisions[2].coupler_slots[0].grid_cell, "40");
    EXPECT_EQ(organ().divisions[2].tremulants[1].grid_cell, "40");
    // Only the tremulant's count is announced; neither wait ran out.
    EXPECT_EQ(messages->texts(), QStringList{"manual2Tremulant = 1"});
}

TEST_F(Controls, UseItAsksWithTheTremulantsNameThenCountsAndTells)
{
    member<QLineEdit>(1, QStringLiteral("Tr_name"), 0)->setText(QStringLiteral("Trem GO"));
    // Copied from inside the wait, as the label in force at that moment is what the grid is asked
    // to place.
    QString label_during_wait;
    QTimer::singleShot(0, [&] {
        label_during_wait = organ().placement.placement_label;
        EXPECT_TRUE(messages->messages.empty()) << "the message comes after the wait";
        QTest::mouseClick(grid_cell_button(90), Qt::LeftButton);
    });
    click(member<QCheckBox>(1, QStringLiteral("use_it"), 0));
    EXPECT_EQ(label_during_wait, "Trem GO");
    EXPECT_EQ(organ().divisions[1].tremulants[0].tremulant_name, "Trem GO");
    EXPECT_TRUE(organ().divisions[1].tremulants[0].tremulant_in_use);
    EXPECT_EQ(organ().divisions[1].tremulants[0].grid_cell, "90");
    EXPECT_EQ(organ().divisions[1].tremulant_count, 1);

    click(member<QCheckBox>(1, QStringLiteral("use_it"), 0));
    // Messages pile up over the whole test, so both the ticking and the unticking appear here, in
    // order.
    EXPECT_EQ(messages->texts(), (QStringList{"manual1Tremulant = 1", "manual1Tremulant = 0"}));
    EXPECT_EQ(organ().divisions[1].tremulant_count, 0);
    EXPECT_FALSE(organ().placement.placement_pending);

    window(1).activate();
    click(member<QCheckBox>(1, QStringLiteral("use_it"), 0));
    window(1).activate();
    EXPECT_EQ(organ().divisions[1].tremulant_count, 1) << "activation leaves the count";
}

TEST_F(Controls, ATremulantWaitTimesOutSilently)
{
    // This wait lasts until the clock reaches 10000, against 10 for a coupler, so it needs a
    // larger step to run out quickly.
    clock->step = 4000;
    click(member<QCheckBox>(3, QStringLiteral("use_it"), 0));
    // The box is counted and announced although no cell was given; there is no request to choose a
    // place as there is for a coupler.
    EXPECT_EQ(messages->texts(), QStringList{"manual3Tremulant = 1"});
    EXPECT_EQ(organ().divisions[3].tremulants[0].grid_cell, "");
    EXPECT_GE(clock->now, 10000);
}

// Quitting while a coupler or a tremulant waits for its cell ends the wait at
// once, with no message after the windows are gone.
TEST_F(Controls, QuittingDuringAPlacementWaitEndsIt)
{
    for (const bool tremulant : {true, false}) {
        // Each round needs windows that have not been through the program's end, so the box is
        // looked up only after this.
        destroy_windows();
        messages->messages.clear();
        // Back to zero so that the limit of 5 below applies to this round alone.
        clock->now = 0;
        QCheckBox* box = tremulant ? member<QCheckBox>(1, QStringLiteral("use_it"), 0) : coupler(0, 0);
        // Fires inside the wait that the click starts, so the program ends while the box is still
        // waiting for its cell.
        QTimer::singleShot(0, [] { main_window().end_program(); });
        click(box);
        // Well under the 10 at which an unanswered coupler wait runs out, so it was the quitting
        // that ended it.
        EXPECT_LT(clock->now, 5) << (tremulant ? "tremulant" : "coupler");
        EXPECT_TRUE(messages->messages.empty());
        // The program's end told every event loop to stop: run the application's
        // loop once to its queued quit so that later modal showings run again.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
}

// A division with some stops ticked, and the caption and buffer that its "Valider" button must
// affect.
struct valider_case {
    int division;
    int ticked;
    const char* caption;
    buffer_id buffer;
};

class Valider : public testing::DivisionFixture, public ::testing::WithParamInterface<valider_case> {};

TEST_P(Valider, EmptiesTheStopsBufferCaptionsTheBoxAndHides)
{
    const valider_case& c = GetParam();
    std::vector<std::pair<int, QString>> captions;
    // The handler holds captions by reference, so it must not be called once this test body has
    // returned.
    on_division_box_caption([&](int d, const QString& text) { captions.emplace_back(d, text); });
    // Puts a line in the buffer first; without it the count of 0 below would hold even if the
    // button did nothing.
    organ().buffer(c.buffer).append(QStringLiteral("[Stop001]"));
    for (int i = 0; i < c.ticked; ++i) {
        // The cell comes before the tick, so that selecting the stop starts no placement wait.
        slot_record(c.division, i).grid_cell = QString::number(i);
        window(c.division).set_stop_selected(i, true);
    }
    window(c.division).show();
    QTest::mouseClick(named<QPushButton>(c.division, QStringLiteral("Cde_Valide")), Qt::LeftButton);
    EXPECT_EQ(organ().buffer(c.buffer).count(), 0);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].first, c.division);
    EXPECT_EQ(captions[0].second, QString::fromUtf8(c.caption));
    EXPECT_TRUE(window(c.division).isHidden());
    // Hiding the window leaves the ticked stops as they were.
    for (int i = 0; i < c.ticked; ++i)
        EXPECT_TRUE(slot(c.division, i)->isChecked());
}

// With no stop ticked the number is left out and not written as 0: the three blanks before it and
// the one after it then meet, which gives the four blanks in "Positif    jeux".
INSTANTIATE_TEST_SUITE_P(Windows, Valider,
                         ::testing::Values(valider_case{2, 5, "Positif   5 jeux", Manual2_Stops_list},
                                           valider_case{2, 0, "Positif    jeux", Manual2_Stops_list},
                                           valider_case{0, 2, "Pedalier   2 jeux", Pedal_Stops_list},
                                           valider_case{1, 1, "Grand-orgue   1 jeux", Manual1_Stops_list},
                                           valider_case{3, 3, "Recit   3 jeux", Manual3_Stops_List}),
                         [](const auto& info) { return testing::test_name(info.param.caption); });

TEST_F(Controls, TheCloseBoxHidesAndKeepsTheState)
{
    // Kept to show that closing only hides: the same object must come back, not a new window with
    // design values.
    DivisionWindow* before = &window(1);
    slot_record(1, 0).grid_cell = QStringLiteral("1");
    window(1).set_stop_selected(0, true);
    named<QScrollBar>(1, QStringLiteral("Manual1_key_knob"))->setValue(56);
    window(1).show();
    window(1).close();
    EXPECT_TRUE(window(1).isHidden());
    EXPECT_EQ(&window(1), before);
    EXPECT_TRUE(slot(1, 0)->isChecked());
    EXPECT_EQ(named<QScrollBar>(1, QStringLiteral("Manual1_key_knob"))->value(), 56);
}

TEST_F(Controls, ThePedalsGridMenuShowsTheGridWithoutARequest)
{
    auto* grid = window(0).findChild<QAction*>(QStringLiteral("Mnu_grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->shortcut(), QKeySequence(Qt::Key_F6));
    // The menu entry belongs to the pedal window; division 1 has none.
    EXPECT_EQ(window(1).findChild<QAction*>(QStringLiteral("Mnu_grid")), nullptr);
    grid->trigger();
    EXPECT_TRUE(layout_grid().isVisible());
    // Opening the grid by hand asks for no cell, so nothing is left waiting for a pick.
    EXPECT_FALSE(organ().placement.placement_pending);
}

TEST_F(Controls, ChoixAleatoireChangesNothing)
{
    // Three stops are on offer, so a button that did choose at random would have slots to tick.
    use_stop_list(QStringLiteral("list.pipes"), section("manual", {1, 2, 3}));
    window(1).activate();
    QTest::mouseClick(named<QPushButton>(1, QStringLiteral("Cde_rnd_Manual1")), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(slot(1, i)->isChecked());
    // The count stays without a value, which is not the same as a count of 0.
    EXPECT_FALSE(organ().divisions[1].selected_stop_count.has_value());
}

}  // namespace
}  // namespace talverne
