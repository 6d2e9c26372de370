/*
 * Drives the console chooser through its child widgets and checks what reaches organ().console.
 * Each test begins with no windows and a reset organ, so its first console_chooser() call loads a
 * window holding its design values. Widgets are found by object name, or by name and index for
 * control arrays, and then clicked, typed into or set from code. Results are compared on both
 * sides, in the widget and in the record. The five wood slots are read together: their texts must
 * match the record, and one coloured slot shows where the next picture click will go.
 */
#include "cut_text.h"
#include "generation/organ_description.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/qstring_printer.h"
#include "windows/console_chooser.h"
#include "windows/control_array.h"
#include "windows/window_registry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace talverne {
namespace {

// Background of the slot that the next picture click fills; orange_slot() compares against exactly
// this colour.
const QColor orange(255, 128, 0);
// Background that orange_slot() requires of every slot that is not orange.
const QColor light_grey(192, 192, 192);

// The helpers return pointers into the window that is loaded at that moment. After
// destroy_windows() they are dangling and must be fetched again.
class ConsoleChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows go before the record, so none is alive while the values it was built from are
        // reset.
        destroy_windows();
        reset_organ();
    }
    void TearDown() override { destroy_windows(); }

    // Asking for a widget loads the window if none exists. The result is null when no child has
    // both this name and this type.
    template <class T>
    static T* item(const char* name)
    {
        return console_chooser().findChild<T*>(QString::fromLatin1(name));
    }
    template <class T>
    static T* member(const char* name, int index)
    {
        return array_member<T>(&console_chooser(), QString::fromLatin1(name), index);
    }
    static QLineEdit* bois(int s) { return member<QLineEdit>("Bois", s); }
    static QWidget* picture(int i) { return member<QWidget>("Picture1", i); }
    static QString label2() { return item<QLabel>("Label2")->text(); }
    // Hands the move event straight to the widget without moving the real cursor. sendEvent is
    // synchronous, so the handler has run by the time this returns.
    static void hover(QWidget* w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    // Moves over the picture before pressing, as a user's mouse does.
    static void click_picture(int i)
    {
        hover(picture(i));
        QTest::mouseClick(picture(i), Qt::LeftButton);
    }
    // Reading the texts also checks each one against the record, so every call to this helper is a
    // test that box and record agree.
    static QStringList wood_texts()
    {
        QStringList t;
        for (int s = 0; s < 5; ++s) {
            t << bois(s)->text();
            EXPECT_EQ(organ().console.wood_numbers[s], bois(s)->text()) << s;
        }
        return t;
    }
    // Gives -1 when no slot is highlighted; a slot in any colour but the two known ones fails the
    // test.
    static int orange_slot()
    {
        int found = -1;
        for (int s = 0; s < 5; ++s) {
            const QColor c = bois(s)->palette().color(QPalette::Base);
            if (c == orange)
                found = s;
            else
                EXPECT_EQ(c, light_grey) << s;
        }
        return found;
    }
};

TEST_F(ConsoleChooserTest, LoadGivesOneEnclosureAndTheDesignValues)
{
    // The language has to be in the record before the window loads, because loading picks the
    // captions.
    organ().app.ui_language = QStringLiteral("FRENCH");
    ConsoleChooser& console = console_chooser();
    EXPECT_EQ(console.windowTitle(), "CHOIX DE LA CONSOLE");
    EXPECT_TRUE(member<QRadioButton>("Option1", 1)->isChecked());
    EXPECT_EQ(organ().console.enclosure_count, 1);
    EXPECT_EQ(organ().console.button_style, 1);
    EXPECT_EQ(organ().console.organ_volume, 1);
    EXPECT_EQ(item<QLabel>("Label5")->text(), "1");
    EXPECT_EQ(item<QLabel>("buttonlabel")->text(), "1");
    // A single blank stands here until the mouse passes over a picture.
    EXPECT_EQ(label2(), " ");
    EXPECT_EQ(wood_texts(), QStringList({"25", "24", "25", "24", "5"}));
    EXPECT_EQ(orange_slot(), 0);
    EXPECT_EQ(member<QLineEdit>("CSL_Label", 4)->text(), "PEDALIER");
    EXPECT_EQ(member<QLineEdit>("CSL_Label", 7)->text(), "RECIT");
    EXPECT_EQ(member<QLineEdit>("CSL_X", 2)->text(), "550");
    EXPECT_EQ(member<QLineEdit>("CSL_Y", 3)->text(), "60");
    EXPECT_EQ(member<QLabel>("LABEL_csl", 1)->text(), "LABELS                    COL");
    EXPECT_EQ(member<QLabel>("LABEL_csl", 0)->text(), "LABELS                    X            Y");
    EXPECT_EQ(item<QPushButton>("Command1")->text(), "O.K");
    EXPECT_EQ(console.palette().color(QPalette::Window), QColor(128, 128, 128));
}

// The headings place their words with runs of blanks: each word must stand over
// the boxes of its column, or the user types Y values into the X boxes.
TEST_F(ConsoleChooserTest, HeadingWordsStandOverTheirColumns)
{
    // One column of four boxes below a heading word.
    struct column {
        const char* boxes;
        // Index of the top box; the rows run from first to first + 3, so CSL_Label from 4 covers
        // boxes 4 to 7.
        int first;
    };
    struct heading_case {
        int heading;
        std::vector<column> columns;  // one per word, left to right
    };
    const heading_case cases[] = {
        {1, {{"CSL_Label", 4}, {"label_col", 0}}},
        {0, {{"CSL_Label", 0}, {"CSL_X", 0}, {"CSL_Y", 0}}},
    };
    for (const heading_case& c : cases) {
        QLabel* heading = member<QLabel>("LABEL_csl", c.heading);
        const QString text = heading->text();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Stops here on a mismatch, because the loop below indexes columns by word and would run
        // past the vector.
        ASSERT_EQ(words.size(), static_cast<qsizetype>(c.columns.size())) << text.toStdString();
        const QFontMetrics fm = heading->fontMetrics();
        // Left edge of the text in the coordinates of the heading's parent. Comparing it with the
        // boxes' geometry relies on heading and boxes having the same parent.
        const int text_left = heading->x() + heading->contentsRect().left();
        // The search restarts behind the previous word, so a word that also occurs inside an
        // earlier one is still found at its own place.
        qsizetype from = 0;
        for (qsizetype w = 0; w < words.size(); ++w) {
            SCOPED_TRACE(words[w].toStdString());
            const qsizetype at = text.indexOf(words[w], from);
            from = at + words[w].size();
            // Measures everything before the word, blanks included, in the heading's real font;
            // the right edge adds the word itself.
            const int word_left = text_left + fm.horizontalAdvance(text.left(at));
            const int word_right = text_left + fm.horizontalAdvance(text.left(from));
            for (int row = 0; row < 4; ++row) {
                const QRect box = member<QLineEdit>(c.columns[w].boxes, c.columns[w].first + row)->geometry();
                EXPECT_LE(box.left(), word_left) << row;
                // left() + width() is the edge just past the box. QRect::right() would be one
                // less: 29 instead of 30 for a box at 10 that is 20 wide.
                EXPECT_LE(word_right, box.left() + box.width()) << row;
                EXPECT_LE(heading->geometry().bottom(), box.top()) << row;
            }
        }
    }
}

TEST_F(ConsoleChooserTest, LoadSwitchesItsOwnCaptionsToEnglish)
{
    struct language_case {
        QString ui_language;
        QStringList captions;
    };
    const language_case cases[] = {
        {"FRENCH",
         {"CHOIX DE LA CONSOLE", "BOISERIES", "Boutons", "numéro de boiserie", "Volume général", "Aleatoire"}},
        {"ENGLISH",
         {"PLEASE, SELECT A CONSOLE", "WOOD PANNELS", "BUTTONS STYLE", "Wood number", "Main volume", "Random"}},
        {"", {"PLEASE, SELECT A CONSOLE", "WOOD PANNELS", "BUTTONS STYLE", "Wood number", "Main volume", "Random"}},
    };
    for (const language_case& c : cases) {
        SCOPED_TRACE(c.ui_language.toStdString());
        // Captions are set on loading, so each language needs a new window and not the one from
        // the previous round.
        destroy_windows();
        reset_organ();
        organ().app.ui_language = c.ui_language;
        const QStringList shown = {console_chooser().windowTitle(), item<QGroupBox>("Frame2")->title(),
                                   item<QGroupBox>("Frame3")->title(), item<QLabel>("Label3")->text(),
                                   item<QLabel>("Label4")->text(), item<QPushButton>("Cde_boiserie")->text()};
        EXPECT_EQ(shown, c.captions);
        // Repeated for each language, since captions of different lengths share the same controls.
        testing::expect_no_cut_text(console_chooser());
    }
}

TEST_F(ConsoleChooserTest, OptionsSetTheEnclosureCount)
{
    // Option 1 is already checked after loading, so it comes last; that way each click changes the
    // selection and has to run the handler.
    for (int i : {0, 3, 2, 1}) {
        QTest::mouseClick(member<QRadioButton>("Option1", i), Qt::LeftButton);
        EXPECT_EQ(organ().console.enclosure_count, i);
    }
    member<QRadioButton>("Option1", 3)->setChecked(true);  // from code: the same handler
    EXPECT_EQ(organ().console.enclosure_count, 3);
}

TEST_F(ConsoleChooserTest, VolumeKnobSetFromCodeRunsItsHandler)
{
    item<QScrollBar>("organvolume_knob")->setValue(57);
    EXPECT_EQ(organ().console.organ_volume, 57);
    EXPECT_EQ(item<QLabel>("Label5")->text(), "57");
    // A value beyond the range ends as 100 in the record.
    item<QScrollBar>("organvolume_knob")->setValue(250);
    EXPECT_EQ(organ().console.organ_volume, 100);
}

TEST_F(ConsoleChooserTest, StylePictureClicksSetTheButtonStyle)
{
    // Picture i stands for style i + 1. The second picture goes first because style 1 is already
    // set on loading, and clicking it would show no change.
    QTest::mouseClick(member<QWidget>("bouton", 1), Qt::LeftButton);
    EXPECT_EQ(organ().console.button_style, 2);
    EXPECT_EQ(item<QLabel>("buttonlabel")->text(), "2");
    QTest::mouseClick(member<QWidget>("bouton", 0), Qt::LeftButton);
    EXPECT_EQ(organ().console.button_style, 1);
    EXPECT_EQ(item<QLabel>("buttonlabel")->text(), "1");
}

// Picture i carries the woods 2i + 1 and 2i + 2, so picture 14 reads 29 / 30 and picture 0 reads 1
// / 2.
TEST_F(ConsoleChooserTest, HoverNamesThePairOfThePicture)
{
    hover(picture(14));
    EXPECT_EQ(label2(), "N° 29 / 30");
    hover(picture(0));
    EXPECT_EQ(label2(), "N° 1 / 2");
}

// Slots 0, 2 and 4 take the first number of the picture's pair, slots 1 and 3 the second. Picture
// 4 in slot 0 gives 9, picture 0 in slot 1 gives 2, picture 14 in slot 2 gives 29, picture 2 in
// slot 3 gives 6 and picture 7 in slot 4 gives 15.
TEST_F(ConsoleChooserTest, PictureClicksFillTheSlotsInTurn)
{
    for (int i : {4, 0, 14, 2})
        click_picture(i);
    EXPECT_EQ(orange_slot(), 4);
    click_picture(7);
    EXPECT_EQ(wood_texts(), QStringList({"9", "2", "29", "6", "15"}));
    // After the fifth slot the turn wraps round to the first, which the next click overwrites.
    EXPECT_EQ(orange_slot(), 0);
    QTest::mouseClick(picture(1), Qt::LeftButton);  // a click without a move first still counts its own picture
    EXPECT_EQ(bois(0)->text(), "3");
    EXPECT_EQ(orange_slot(), 1);
}

TEST_F(ConsoleChooserTest, RandomWoodsPairTheSlotsAndLeaveTheRest)
{
    // Moves the turn off its starting slot, so the loop can tell a turn left alone from one that
    // was reset to 0.
    click_picture(3);  // slot 0 filled, slot 1 next
    for (std::uint32_t seed : {1u, 7u, 42u, 1000u, 65535u}) {
        SCOPED_TRACE(seed);
        seed_random(seed);
        QTest::mouseClick(item<QPushButton>("Cde_boiserie"), Qt::LeftButton);
        const QStringList w = wood_texts();
        const int a = w[0].toInt(), b = w[2].toInt();
        // Slots 0 and 2 get even numbers from 0 to 28 and the slot after each gets the next
        // number: 12 is followed by 13, and 29 is the highest possible.
        EXPECT_EQ(a % 2, 0);
        EXPECT_EQ(b % 2, 0);
        EXPECT_GE(a, 0);
        EXPECT_LE(b, 28);
        EXPECT_LE(a, 28);
        EXPECT_EQ(w[1].toInt(), a + 1);
        EXPECT_EQ(w[3].toInt(), b + 1);
        EXPECT_EQ(w[4], "5");
        EXPECT_EQ(orange_slot(), 1);
    }
    // Seeding again right before each click must repeat the same draw, whatever was drawn earlier.
    seed_random(42);
    QTest::mouseClick(item<QPushButton>("Cde_boiserie"), Qt::LeftButton);
    const QStringList first = wood_texts();
    seed_random(42);
    QTest::mouseClick(item<QPushButton>("Cde_boiserie"), Qt::LeftButton);
    EXPECT_EQ(wood_texts(), first);
}

TEST_F(ConsoleChooserTest, TypingIsLimitedPerBoxAndKeptInTheRecord)
{
    struct typing_case {
        const char* box;
        int index;
        // What is left of the typed text once the box has applied its limit.
        QString shown;
        // A function and not a value, because the record must be read after the typing and not
        // when the table is built.
        std::function<QString()> record;
    };
    // Twelve letters, longer than the limits of 1, 2, 8 and 9. A row that shows all twelve proves
    // only that its box does not cut sooner.
    const QString typed = QStringLiteral("ABCDEFGHIJKL");
    const typing_case cases[] = {
        {"CSL_Label", 4, "ABCDEFGH", [] { return organ().console.division_labels[0].label_text; }},
        {"CSL_Label", 5, "ABCDEFGHI", [] { return organ().console.division_labels[1].label_text; }},
        {"CSL_Label", 6, "ABCDEFGHI", [] { return organ().console.division_labels[2].label_text; }},
        {"CSL_Label", 7, "ABCDEFGHIJKL", [] { return organ().console.division_labels[3].label_text; }},
        {"label_col", 2, "A", [] { return organ().console.division_labels[2].label_column; }},
        {"CSL_Label", 1, "ABCDEFGHIJKL", [] { return organ().console.free_labels[1].label_text; }},
        {"CSL_X", 3, "ABCDEFGHIJKL", [] { return organ().console.free_labels[3].label_x; }},
        {"CSL_Y", 0, "ABCDEFGHIJKL", [] { return organ().console.free_labels[0].label_y; }},
        {"Bois", 4, "AB", [] { return organ().console.wood_numbers[4]; }},
    };
    for (const typing_case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + std::to_string(c.index));
        QLineEdit* box = member<QLineEdit>(c.box, c.index);
        ASSERT_NE(box, nullptr);
        // Emptying the box is a change too, and the record must follow it before the typing
        // starts.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(c.record(), "");
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(c.record(), c.shown);
    }
}

TEST_F(ConsoleChooserTest, StartUpEnglishLabelsReachTheRecord)
{
    // Each text is shorter than the limit of its box, so nothing is cut on the way to the record.
    const QString english[4] = {"PEDALS", "GREAT", "POSITIV", "SWELL"};
    for (int k = 0; k < 4; ++k)
        member<QLineEdit>("CSL_Label", 4 + k)->setText(english[k]);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(organ().console.division_labels[k].label_text, english[k]);
}

TEST_F(ConsoleChooserTest, EveryActivationMovesTheWindowBack)
{
    ConsoleChooser& console = console_chooser();
    console.move(40, 40);
    console.show();
    EXPECT_EQ(console.pos(), QPoint(513, 60));

    // Another window must really be active first, otherwise activating the console would change
    // nothing and no activation would arrive.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    console.move(200, 300);
    console.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&console));
    EXPECT_EQ(console.pos(), QPoint(513, 60));
}

TEST_F(ConsoleChooserTest, ComingBackFromAnotherProgramLeavesItWhereItIs)
{
    ConsoleChooser& console = console_chooser();
    console.show();
    // Waits until the first activation is over; if it came after the move below, it would put the
    // window back and spoil the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&console));
    console.move(200, 300);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&console, &activate);  // it was the last window active
    EXPECT_EQ(console.pos(), QPoint(200, 300));
}

TEST_F(ConsoleChooserTest, OkAndCloseBoxHideAndKeepEveryValue)
{
    ConsoleChooser& console = console_chooser();
    console.show();
    click_picture(5);
    QTest::mouseClick(item<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(console.isVisible());
    console.show();
    console.close();
    EXPECT_FALSE(console.isVisible());
    // Checked before any helper is used, because those would load a new window with design values
    // in place of a lost one.
    ASSERT_TRUE(console_chooser_loaded());
    // Picture 5 in slot 0 gives 2 * 5 + 1 = 11.
    EXPECT_EQ(bois(0)->text(), "11");
    EXPECT_EQ(organ().console.wood_numbers[0], "11");
    EXPECT_EQ(orange_slot(), 1);
}

}  // namespace
}  // namespace talverne
