/*
 * Drives the section viewer of the main window against organ buffers that SetUp fills with
 * numbered lines. A menu entry or show_section_lists picks the lists on show, a click on a row
 * loads it into the edit box, and a key release there writes the box back to that row. The checks
 * read both ends of this path: the buffer through organ() and the view through the list's model.
 * The editing tests must show a group first, then click, then type, because showing a group hides
 * the edit box.
 */
#include "windows/main_window_fixture.h"

#include "windows/section_viewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QAction>
#include <QListView>
#include <QTest>
#include <optional>

namespace talverne::testing {
namespace {

class SectionViewerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        show_without_splash();
        for (int id = 0; id < buffer_count; ++id)
            for (int i = 0; i < 10; ++i)
                organ().buffers[id].append(QStringLiteral("%1 line %2").arg(buffer_names[id]).arg(i));
    }

    SectionViewer& viewer() { return main().section_viewer(); }
    QListView* list(buffer_id id) { return viewer().list(id); }
    QLineEdit* edit() { return viewer().edit_box(); }
    int rows(buffer_id id) { return list(id)->model()->rowCount(); }
    QString row_text(buffer_id id, int row) { return list(id)->model()->index(row, 0).data().toString(); }

    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself. The row must be scrolled into view, or its centre lies outside the viewport.
    void click_line(buffer_id id, int row)
    {
        QListView* l = list(id);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(row, 0)).center());
    }

    // isHidden reads the list's own state, whether or not the window is on screen. The result
    // comes in ascending id order, so expected values must be sorted the same way.
    std::vector<buffer_id> shown()
    {
        std::vector<buffer_id> v;
        for (int id = 0; id < buffer_count; ++id)
            if (!list(static_cast<buffer_id>(id))->isHidden())
                v.push_back(static_cast<buffer_id>(id));
        return v;
    }
};

// One menu entry and its two columns: first stands on the left at x 450, second on the right at x
// 745. An empty optional means that column shows no list.
struct group {
    int index;
    std::optional<buffer_id> first;
    std::optional<buffer_id> second;
};

TEST_F(SectionViewerTest, EachMenuEntryShowsItsColumns)
{
    // Entry 5 is left out because its left list is not always placed in the column; the Generals
    // test below covers it.
    const std::vector<group> groups = {
        {0, Organ_list, std::nullopt},        {1, Pedal_list, Pedal_Stops_list},
        {2, Manual1_list, Manual1_Stops_list}, {3, Manual2_List, Manual2_Stops_list},
        {4, Manual3_list, Manual3_Stops_List}, {6, std::nullopt, div_list},
        {7, std::nullopt, Couplers_list},     {8, std::nullopt, windchest_list},
        {9, std::nullopt, Label_list},        {10, trem_list, windchest_list},
    };
    // The entries are triggered one after another on the same window, so each comparison also
    // proves that the lists of the entry before were hidden: after 4, entry 6 must leave div_list
    // alone on show.
    for (const group& g : groups) {
        array_member<QAction>(&main(), QStringLiteral("mnu_liste"), g.index)->trigger();
        std::vector<buffer_id> expected;
        if (g.first)
            expected.push_back(*g.first);
        if (g.second)
            expected.push_back(*g.second);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown(), expected) << g.index;
        if (g.first)
            EXPECT_EQ(list(*g.first)->geometry(), QRect(450, 8, 290, 600)) << g.index;
        if (g.second)
            EXPECT_EQ(list(*g.second)->geometry(), QRect(745, 8, 290, 600)) << g.index;
    }
}

TEST_F(SectionViewerTest, ShownListsHoldTheirBuffersLines)
{
    organ().buffer(Couplers_list).clear();
    organ().buffer(Couplers_list).append(QStringLiteral("[Coupler011]"));
    organ().buffer(Couplers_list).append(QString());
    viewer().show_section_lists(7);
    ASSERT_EQ(rows(Couplers_list), 2);
    EXPECT_EQ(row_text(Couplers_list, 0), QStringLiteral("[Coupler011]"));
    EXPECT_EQ(row_text(Couplers_list, 1), QString());
}

TEST_F(SectionViewerTest, GeneralsBeforeAnyBuildKeepsTheOrganListAtItsDesignPlace)
{
    viewer().show_section_lists(5);
    EXPECT_EQ(shown(), (std::vector<buffer_id>{Organ_list, General_list}));
    EXPECT_EQ(list(Organ_list)->geometry(), QRect(448, 8, 345, 41));
    EXPECT_EQ(list(General_list)->geometry(), QRect(745, 8, 290, 600));

    // Group 0 moves the organ list into the left column and group 5 does not place it, so the list
    // stays at x 450 this time. Before that move its design rectangle ends at 448 + 345 = 793 and
    // overlaps the right column.
    viewer().show_section_lists(0);
    viewer().show_section_lists(5);
    EXPECT_EQ(list(Organ_list)->geometry(), QRect(450, 8, 290, 600));
}

TEST_F(SectionViewerTest, EnclosureListIsNeverShown)
{
    for (int i = 0; i < 11; ++i) {
        viewer().show_section_lists(i);
        EXPECT_TRUE(list(Enclosure_List)->isHidden()) << i;
    }
}

TEST_F(SectionViewerTest, EveryKeyReleaseRewritesTheClickedLine)
{
    viewer().show_section_lists(7);
    click_line(Couplers_list, 5);
    ASSERT_FALSE(edit()->isHidden());
    EXPECT_EQ(edit()->text(), QStringLiteral("Couplers_list line 5"));
    ASSERT_TRUE(viewer().state().has_value());
    EXPECT_EQ(viewer().state()->edited_index, 5);

    edit()->setCursorPosition(edit()->text().size());
    QTest::keyClicks(edit(), QStringLiteral("!?"));
    EXPECT_EQ(organ().buffer(Couplers_list).read(5), QStringLiteral("Couplers_list line 5!?"));
    EXPECT_EQ(row_text(Couplers_list, 5), QStringLiteral("Couplers_list line 5!?"));

    // Moving within the box still rewrites the same line; a new click moves the target.
    QTest::keyClick(edit(), Qt::Key_Home);
    click_line(Couplers_list, 7);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(organ().buffer(Couplers_list).read(5), QStringLiteral("Couplers_list line 5!?"));
    EXPECT_EQ(organ().buffer(Couplers_list).read(7), QStringLiteral("Couplers_list line "));
    EXPECT_EQ(organ().buffer(Couplers_list).count(), 10);
}

TEST_F(SectionViewerTest, EnterAddsNoLineAndAnEmptyBoxLeavesAnEmptyLine)
{
    viewer().show_section_lists(0);
    click_line(Organ_list, 2);
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(organ().buffer(Organ_list).count(), 10);
    EXPECT_EQ(organ().buffer(Organ_list).read(2), QStringLiteral("Organ_list line 2"));
    // Shift types nothing, yet its release counts as a key release, so the emptied box is written
    // to row 2. The row stays in place as an empty line.
    edit()->clear();
    QTest::keyClick(edit(), Qt::Key_Shift);
    EXPECT_EQ(organ().buffer(Organ_list).read(2), QString());
}

TEST_F(SectionViewerTest, LineBreaksAndNulsNeverEnterABuffer)
{
    viewer().show_section_lists(9);
    click_line(Label_list, 1);
    // setText brings in characters that typing into a one-line box would not. The checks leave
    // open what replaces them; they ask that the line starts with "Name=A" and that the buffer
    // still has ten lines.
    edit()->setText(QStringLiteral("Name=A\r\nName=B\n") + QChar(u'\0') + QStringLiteral("C"));
    QTest::keyClick(edit(), Qt::Key_Control);
    const QString line = organ().buffer(Label_list).read(1);
    EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
    EXPECT_FALSE(line.contains(QChar(u'\0'))) << line.toStdString();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Name=A")));
    EXPECT_EQ(organ().buffer(Label_list).count(), 10);
    // What the save writes is the line as read.
    EXPECT_EQ(organ().buffer(Label_list).run().line(1), line);
    EXPECT_EQ(row_text(Label_list, 1), line);
}

TEST_F(SectionViewerTest, AKeyReleaseWhoseLineIsGoneDoesNothing)
{
    viewer().show_section_lists(2);
    click_line(Manual1_Stops_list, 8);
    // The buffer is emptied behind the viewer's back while the edit box still targets row 8. The
    // release must neither write past the end nor add a line.
    organ().buffer(Manual1_Stops_list).clear();  // "Valider" of the Grand Orgue
    QTest::keyClicks(edit(), QStringLiteral("x"));
    EXPECT_EQ(organ().buffer(Manual1_Stops_list).count(), 0);
}

TEST_F(SectionViewerTest, ComingBackToTheWindowShowsAnEmptiedBuffer)
{
    viewer().show_section_lists(2);
    list(Manual1_Stops_list)->scrollToBottom();
    organ().buffer(Manual1_Stops_list).clear();  // "Valider" of the Grand Orgue
    organ().buffer(Manual1_list).replace(3, QStringLiteral("[Manual001]"));
    // The event is sent straight to the window, so the test does not depend on a window manager
    // activating it, and sendEvent returns after it has been handled.
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&main(), &activation);
    EXPECT_EQ(rows(Manual1_Stops_list), 0);
    ASSERT_EQ(rows(Manual1_list), 10);
    EXPECT_EQ(row_text(Manual1_list, 3), QStringLiteral("[Manual001]"));
}

TEST_F(SectionViewerTest, ShowingAGroupHidesTheEditBox)
{
    viewer().show_section_lists(0);
    click_line(Organ_list, 0);
    ASSERT_FALSE(edit()->isHidden());
    viewer().show_section_lists(3);
    EXPECT_TRUE(edit()->isHidden());
}

// The lists stand where the window's design order puts them: under the splash
// picture while it covers the window, and between `outputtext` and the edit box
// for the Tab key.
TEST_F(SectionViewerTest, ListsStandUnderTheSplashAndTakeTheirTabPlace)
{
    QWidget* area = main().centralWidget();
    main().splash()->show();
    array_member<QAction>(&main(), QStringLiteral("mnu_liste"), 1)->trigger();
    const QPoint over_list = list(Pedal_list)->geometry().center();
    EXPECT_EQ(area->childAt(over_list), main().splash());
    main().splash()->hide();
    // childAt returns the deepest widget at the point, which may be the list's viewport, hence the
    // ancestor check and not a plain comparison.
    EXPECT_TRUE(list(Pedal_list)->isAncestorOf(area->childAt(over_list)));

    std::vector<std::string> tab_stops;
    // The focus chain is a ring. Coming back to outputtext means the edit box was missed, and the
    // assertion ends a loop that would otherwise never stop.
    for (QWidget* w = main().outputtext()->nextInFocusChain(); w != edit(); w = w->nextInFocusChain()) {
        ASSERT_NE(w, main().outputtext()) << "the edit box is not reached";
        if (w->focusPolicy() & Qt::TabFocus)
            tab_stops.push_back(w->objectName().toStdString());
    }
    // The chain holds hidden widgets too, so the names of all the lists are expected, in buffer
    // order, though entry 1 shows two of them.
    std::vector<std::string> lists(buffer_names.begin(), buffer_names.end());
    EXPECT_EQ(tab_stops, lists);
}

}  // namespace
}  // namespace talverne::testing
