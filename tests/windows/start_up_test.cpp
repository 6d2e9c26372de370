/*
 * Runs the whole start-up on a settings file written into the test's temp folder, then reads what
 * it left in the organ records, the main window's options and the other windows' knobs. The
 * settings must be written before start_up() is called, and that call returns when the splash wait
 * is over, so checks placed after it see the final state. To look at a moment inside the run, a
 * test plants a zero timer or an event filter first. Tests that start twice destroy the windows
 * and reset the organ in between, as the fixture does between tests.
 */
#include "windows/main_window_fixture.h"
#include "windows/settings_text.h"

#include "platform/ini_reader.h"
#include "platform/random.h"
#include "windows/console_chooser.h"
#include "windows/division_window.h"
#include "windows/splash_picture.h"
#include "windows/start_up.h"

#include <QAbstractSlider>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace talverne::testing {
namespace {

class StartUpTest : public MainWindowFixture {
public:
    // Takes the keys by value, so a test can start from demo_settings, change one key with set_key
    // and leave the rest usable.
    void start(std::vector<settings_key> keys)
    {
        write_settings(settings_text(keys));
        start_up();
    }
    void start() { start(demo_settings(QStringLiteral("C:\\odf2"))); }

    // The 1-based number of the selected option of a group, 0 when none is.
    int selected(const char* group, int count)
    {
        // Options are indexed from 0 but the settings count from 1, so option 2 being checked
        // returns 3. The 0 for no selection can't be mistaken for an option.
        for (int i = 0; i < count; ++i)
            if (main().option(QString::fromLatin1(group), i)->isChecked())
                return i + 1;
        return 0;
    }

    QString title(const char* frame) { return child<QGroupBox>(frame)->title(); }
};

TEST_F(StartUpTest, FrenchSettingsFillTheRecordsAndTheWindow)
{
    // This label stands in for lines left from earlier work: the start-up must empty the buffer,
    // as the count of 0 below checks.
    organ().buffer(Label_list).append(QStringLiteral("[LABEL001]"));
    start();

    EXPECT_EQ(main().windowTitle(), QStringLiteral("TALVERNE pour orgue virtuel Vespiral Version 2.8.8b  "));
    EXPECT_EQ(main().frameGeometry(), QRect(0, 0, 1066, 800));
    EXPECT_EQ(title("Frame1"), QStringLiteral("CHOISIR UNE LISTE DE JEUX"));
    EXPECT_EQ(child<QPushButton>("Cde_save_ODF")->text(), QStringLiteral("Sauver ODF"));

    const main_choices& m = organ().main;
    EXPECT_EQ(m.stop_list_name, QStringLiteral("demo.pipes"));
    EXPECT_EQ(m.destination_folder, QStringLiteral("C:\\odf2"));
    EXPECT_EQ(m.sample_root, QStringLiteral("C:\\samples2\\"));
    EXPECT_EQ(m.generals_count, 0);
    EXPECT_EQ(child<QLabel>("Label5")->text(), QStringLiteral("0"));
    EXPECT_EQ(organ().counters.recit_manual, 3);
    EXPECT_EQ(organ().counters.declared_labels, 0);
    EXPECT_EQ(organ().console.button_style, 1);
    EXPECT_EQ(organ().buffer(Label_list).count(), 0);
    EXPECT_EQ(organ().divisions[2].midi_input_number, QStringLiteral("2"));

    EXPECT_EQ(main().option(QStringLiteral("option_pipes"), 1)->text(), QStringLiteral("second.pipes"));
    EXPECT_EQ(main().option(QStringLiteral("option_pipes"), 3)->text(), QString());
    EXPECT_EQ(main().option(QStringLiteral("Option2"), 4)->text(), QStringLiteral("Dossier cinq"));
    EXPECT_EQ(main().option(QStringLiteral("Option4"), 2)->text(), QStringLiteral("C:\\samples3\\"));
    EXPECT_EQ(main().option(QStringLiteral("Option4"), 3)->text(), QString());

    EXPECT_EQ(organ().console.organ_volume, 80);
    EXPECT_EQ(organ().divisions[0].key_count, 30);
    EXPECT_EQ(organ().divisions[0].stop_volume, 120);
    for (int d = 1; d < 4; ++d)
        EXPECT_EQ(organ().divisions[d].key_count, 56) << d;
    EXPECT_EQ(organ().divisions[3].stop_volume, 90);

    // The ten seconds have passed: the splash is gone and the console chooser is up.
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(main().splash()->isHidden());
    EXPECT_TRUE(console_chooser().isVisible());
}

TEST_F(StartUpTest, KnobsShowTheSettingsValues)
{
    start();
    // A knob that is not found gives -1, which matches none of the expected values, so a wrong
    // name fails a comparison and does not crash. The names are case-sensitive, and their capitals
    // differ between the windows.
    const auto knob = [](QWidget& w, const char* name) {
        auto* k = w.findChild<QAbstractSlider*>(QString::fromLatin1(name));
        return k ? k->value() : -1;
    };
    EXPECT_EQ(knob(console_chooser(), "organvolume_knob"), 80);
    EXPECT_EQ(knob(division_window(0), "pedal_key_knob"), 30);
    EXPECT_EQ(knob(division_window(0), "pedal_volume_knob"), 120);
    EXPECT_EQ(knob(division_window(1), "Manual1_key_knob"), 56);
    EXPECT_EQ(knob(division_window(2), "manual2_volume_knob"), 100);
    EXPECT_EQ(knob(division_window(3), "manual3_key_knob"), 56);
    EXPECT_FALSE(division_window(1).isVisible());
}

TEST_F(StartUpTest, AnyOtherLanguageSwitchesTheFourteenTexts)
{
    std::vector<settings_key> keys = demo_settings(QStringLiteral("C:\\odf2"));
    // "FR" gives the English texts, so it must not be taken for the value that selects French. The
    // fourteen texts are six frame titles, three buttons, four division labels and the title of
    // the chooser's frame1.
    set_key(keys, "global", "language", QStringLiteral("FR"));
    start(keys);
    EXPECT_EQ(title("Frame1"), QStringLiteral("SELECT A LIST OF STOPS"));
    EXPECT_EQ(title("Frame4"), QStringLiteral("ODF DESTINATION PATH"));
    EXPECT_EQ(title("Frame7"), QStringLiteral("SAMPLE SET PATH"));
    EXPECT_EQ(title("Frame9"), QStringLiteral("SCREEN HOR."));
    EXPECT_EQ(title("Frame10"), QStringLiteral("SCREEN VERT."));
    EXPECT_EQ(title("Ped_et_Kbd"), QStringLiteral("PEDALS AND MANUALS"));
    EXPECT_EQ(child<QPushButton>("Command1")->text(), QStringLiteral("Select a Console"));
    EXPECT_EQ(child<QPushButton>("Cde_creer_odf")->text(), QStringLiteral("Make ODF"));
    EXPECT_EQ(child<QPushButton>("Cde_save_ODF")->text(), QStringLiteral("Save ODF"));
    const std::array<QString, 4> labels = {QStringLiteral("PEDALS"), QStringLiteral("GREAT"),
                                           QStringLiteral("POSITIV"), QStringLiteral("SWELL")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(organ().console.division_labels[i].label_text, labels[i]);
        // The four division labels sit at CSL_Label 4 to 7, so division 0 is looked up at 4. The
        // text is read as a property, which works whatever the widget's class is.
        if (QWidget* l = array_member<QWidget>(&console_chooser(), QStringLiteral("CSL_Label"), 4 + i))
            EXPECT_EQ(l->property("text").toString(), labels[i]);
    }
    if (auto* f = console_chooser().findChild<QGroupBox*>(QStringLiteral("frame1")))
        EXPECT_EQ(f->title(), QStringLiteral("Enclosures"));
}

// The other windows read the language and the stop list when they load, so the
// settings must be in the records before the first knob is pushed.
TEST_F(StartUpTest, TheOtherWindowsLoadWithTheSettingsAlreadyRead)
{
    // The list is the third one in the demo settings, so the default of 3 set below makes the
    // start-up load it.
    write_stop_list(QStringLiteral("third.pipes"), "[manual]\r\nstop001=001-Montre 8\r\n");
    std::vector<settings_key> keys = demo_settings(QStringLiteral("C:\\odf2"));
    set_key(keys, "global", "language", QStringLiteral("english"));
    set_key(keys, "pipes_lists", "default", QStringLiteral("3"));
    start(keys);
    EXPECT_EQ(console_chooser().windowTitle(), QStringLiteral("PLEASE, SELECT A CONSOLE"));
    DivisionWindow& manual1 = division_window(grand_orgue);
    EXPECT_FALSE(manual1.isVisible());
    // stop001 fills slot 0. There is no stop002, so slot 1 shows the placeholder, and its English
    // wording proves that the language was known when the window loaded.
    const auto slot = [&](int i) { return array_member<QWidget>(&manual1, QStringLiteral("Manual1_check"), i); };
    ASSERT_NE(slot(0), nullptr);
    EXPECT_EQ(slot(0)->property("text").toString(), QStringLiteral("001-Montre 8"));
    EXPECT_EQ(slot(1)->property("text").toString(), QStringLiteral("not available"));
}

// What the start-up loads before the main window shows, the console chooser and
// the four division windows with their knobs set, all hidden, is there at the
// showing; the layout grid is not loaded.
TEST_F(StartUpTest, TheOtherWindowsAreLoadedAndSetWhenTheMainWindowShows)
{
    // Takes its picture at the first Show event of the main window and ignores later ones.
    // grid_loaded begins as true, so it can only end up false by being read during that event.
    struct at_show : QObject {
        bool seen = false;
        std::vector<int> knobs;
        bool any_other_shown = false;
        bool grid_loaded = true;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Show || seen)
                return false;
            seen = true;
            const auto knob = [](QWidget& w, const char* name) {
                return w.findChild<QAbstractSlider*>(QString::fromLatin1(name))->value();
            };
            // A window that is not loaded adds no number, so the vector comes out short and the
            // comparison fails. The order is organ volume first, then the key knobs of divisions 0
            // to 3, hence 80, 30, 56, 56, 56.
            if (console_chooser_loaded())
                knobs.push_back(knob(console_chooser(), "organvolume_knob"));
            const char* key_knobs[] = {"pedal_key_knob", "Manual1_key_knob", "Manual2_key_knob", "manual3_key_knob"};
            for (int d = 0; d < 4; ++d) {
                if (division_window_loaded(d)) {
                    knobs.push_back(knob(division_window(d), key_knobs[d]));
                    any_other_shown = any_other_shown || division_window(d).isVisible();
                }
            }
            any_other_shown = any_other_shown || (console_chooser_loaded() && console_chooser().isVisible());
            grid_loaded = layout_grid_loaded();
            // Returning false lets the event go on to the window, which must still show for the
            // start-up to run as usual.
            return false;
        }
    } watch;
    main().installEventFilter(&watch);
    start();
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.knobs, (std::vector<int>{80, 30, 56, 56, 56}));
    EXPECT_FALSE(watch.any_other_shown);
    EXPECT_FALSE(watch.grid_loaded);
}

// The settings file once, and the stop list once for the four windows it fills.
TEST_F(StartUpTest, ParsesEachFileOnce)
{
    write_stop_list(QStringLiteral("demo.pipes"), "[manual]\r\nstop001=001-Montre 8\r\n[pedal]\r\nstop001=Soubasse\r\n");
    // The counter is compared as a difference, so reads made before this start do not matter. The
    // expected 2 is one settings file plus one stop list.
    const long long before = ini_file_reads();
    start();
    EXPECT_EQ(ini_file_reads() - before, 2);
    // The Récit window shows the stop from [manual], the section that also fills the first
    // manual's window.
    EXPECT_EQ(array_member<QWidget>(&division_window(recit), QStringLiteral("Manual3_check"), 0)->property("text"),
              QStringLiteral("001-Montre 8"));
}

// last_two_visible speaks of the options at index 3 and 4, while selected counts from 1.
struct sample_root_case {
    const char* name;
    QString advanced;
    QString default_root;
    bool last_two_visible;
    int selected;
    QString root;
};

class SampleRootChoice : public StartUpTest, public ::testing::WithParamInterface<sample_root_case> {};

TEST_P(SampleRootChoice, FollowsTheDefaultInBothModes)
{
    const sample_root_case& c = GetParam();
    std::vector<settings_key> keys = demo_settings(QStringLiteral("C:\\odf2"));
    set_key(keys, "global", "advanced", c.advanced);
    set_key(keys, "pipes_path", "default", c.default_root);
    start(keys);
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(!main().option(QStringLiteral("Option4"), i)->isHidden(), c.last_two_visible) << i;
    EXPECT_EQ(selected("Option4", 5), c.selected);
    EXPECT_EQ(organ().main.sample_root, c.root);
}

// " TrUe " shows that blanks and letter case do not matter, and "1" that no number stands for
// true.
INSTANTIATE_TEST_SUITE_P(
    Modes, SampleRootChoice,
    ::testing::Values(sample_root_case{"HiddenFourthSelected", "false", "4", false, 4, "C:\\samples4\\"},
                      sample_root_case{"AdvancedAnyCase", " TrUe ", "5", true, 5, "C:\\samples5\\"},
                      sample_root_case{"OneIsNotTrue", "1", "3", false, 3, "C:\\samples3\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, DefaultsSelectTheirOptions)
{
    std::vector<settings_key> keys = demo_settings(QStringLiteral("C:\\odf2"));
    set_key(keys, "pipes_lists", "default", QStringLiteral("3"));
    set_key(keys, "Dest_path", "default", QStringLiteral("4"));
    start(keys);
    EXPECT_EQ(selected("option_pipes", 7), 3);
    EXPECT_EQ(organ().main.stop_list_name, QStringLiteral("third.pipes"));
    EXPECT_EQ(selected("Option2", 5), 4);
    EXPECT_EQ(organ().main.destination_folder, QStringLiteral("C:\\odf4"));
}

TEST_F(StartUpTest, MissingSettingsFileStillStarts)
{
    // No settings are written here. The numbers below are the lowest value of each knob's range,
    // and the options fall back to none, the second and the first, the same results the table in
    // UnusableSettings expects for a missing key.
    start_up();
    EXPECT_EQ(selected("option_pipes", 7), 0);
    EXPECT_TRUE(organ().main.stop_list_name.isEmpty());
    EXPECT_EQ(selected("Option2", 5), 2);
    EXPECT_EQ(selected("Option4", 5), 1);
    EXPECT_EQ(title("Frame1"), QStringLiteral("SELECT A LIST OF STOPS"));
    EXPECT_EQ(organ().console.organ_volume, 1);
    EXPECT_EQ(organ().divisions[0].key_count, 12);
    EXPECT_EQ(organ().divisions[1].key_count, 24);
    EXPECT_EQ(organ().divisions[2].stop_volume, 10);
    EXPECT_TRUE(console_chooser().isVisible());
}

TEST_F(StartUpTest, AClickOnTheSplashDuringTheWaitShowsTheConsoleAtOnce)
{
    bool console_up_at_click = false;
    // The timer fires when the start-up handles events during its wait, so the click lands while
    // the splash is up. The chooser is hidden again at once, so that a second showing at the end
    // of the wait would be noticed.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(main().splash(), Qt::LeftButton);
        console_up_at_click = console_chooser().isVisible();
        console_chooser().hide();
    });
    start();
    EXPECT_TRUE(console_up_at_click);
    EXPECT_TRUE(main().splash()->isHidden());
    EXPECT_FALSE(console_chooser().isVisible());  // the end of the wait does nothing more
}

TEST_F(StartUpTest, QuitDuringTheWaitEndsTheStartUp)
{
    // Quitting from inside the wait must stop the steps that follow it: start_up() still returns,
    // but the main window is gone from the screen and the chooser never comes up.
    QTimer::singleShot(0, [&] { main().findChild<QAction*>(QStringLiteral("MNU_QUIT"))->trigger(); });
    start();
    EXPECT_TRUE(main().program_ended());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(console_chooser().isVisible());
}

TEST_F(StartUpTest, TheGeneratorIsSeededFromTheClock)
{
    clock->since_midnight = 5000;
    start();
    const double first = random_unit();
    destroy_windows();
    reset_organ();
    // Set again so that both runs begin at the same clock reading. Equal draws also need the same
    // number of random draws in both starts, so both use the same settings.
    clock->since_midnight = 5000;
    start();
    EXPECT_DOUBLE_EQ(random_unit(), first);
}

// One of the ten numeric keys with an unusable or fractional value.
struct numeric_key {
    QString section;
    QString key;
    // Both ends are usable values: the cases below expect hi itself to be accepted and hi + 1 to
    // be refused.
    int lo;
    int hi;
    int design;  // what stays when the value cannot be used
    std::function<int(StartUpTest&)> observed;
};

class UnusableSettings : public StartUpTest {};

TEST_F(UnusableSettings, NeverStopTheStartUpAndKeepEveryKnobInRange)
{
    // Wraps a getter so that it is called after the start-up and not while the table is built,
    // when the records do not hold the result yet.
    const auto field = [](maybe_int (*get)()) { return [get](StartUpTest&) { return num(get()); }; };
    // For the seven knob keys the fallback equals the low end. For the option groups it is the
    // option left selected, where 0 means none, which lies below lo on purpose.
    const std::vector<numeric_key> keys = {
        {"default", "volumeorgan", 1, 100, 1, field([] { return organ().console.organ_volume; })},
        {"default", "volumepedal", 10, 250, 10, field([] { return organ().divisions[0].stop_volume; })},
        {"default", "volumemanual1", 10, 250, 10, field([] { return organ().divisions[1].stop_volume; })},
        {"default", "volumemanual2", 10, 250, 10, field([] { return organ().divisions[2].stop_volume; })},
        {"default", "volumemanual3", 10, 250, 10, field([] { return organ().divisions[3].stop_volume; })},
        {"default", "nbkeypedal", 12, 32, 12, field([] { return organ().divisions[0].key_count; })},
        {"default", "nbkeymanuals", 24, 61, 24, field([] { return organ().divisions[3].key_count; })},
        {"pipes_lists", "default", 1, 7, 0, [](StartUpTest& t) { return t.selected("option_pipes", 7); }},
        {"pipes_path", "default", 1, 5, 1, [](StartUpTest& t) { return t.selected("Option4", 5); }},
        {"Dest_path", "default", 1, 5, 2, [](StartUpTest& t) { return t.selected("Option2", 5); }},
    };
    // text returning nullopt is the missing key, as distinct from a key that is there with an
    // empty value. expected works from the same row of the key table, so one bad value serves all
    // ten keys.
    struct bad_value {
        const char* kind;
        std::function<std::optional<QString>(const numeric_key&)> text;
        std::function<int(const numeric_key&)> expected;
    };
    const auto design = [](const numeric_key& k) { return k.design; };
    // Halves go to the even neighbour: a low end of 1 writes " 2.5 " and expects 2, a low end of
    // 10 writes " 11.5 " and expects 12. A value beyond the range is not pulled back to the
    // nearest end: an organ volume of 101 gives 1, not 100. The no-break space follows a value
    // that is good by itself, so that character alone makes it unusable, while plain blanks and
    // leading zeros are accepted.
    const std::vector<bad_value> values = {
        {"missing", [](const numeric_key&) { return std::nullopt; }, design},
        {"empty", [](const numeric_key&) { return QString(); }, design},
        {"text", [](const numeric_key&) { return QStringLiteral("douze"); }, design},
        {"fractional", [](const numeric_key& k) { return QStringLiteral(" %1.5 ").arg(k.lo + 1); },
         [](const numeric_key& k) { return (k.lo + 1) % 2 == 0 ? k.lo + 1 : k.lo + 2; }},
        {"out of range", [](const numeric_key& k) { return QString::number(k.hi + 1); }, design},
        {"200 characters", [](const numeric_key&) { return QString(200, QLatin1Char('7')); }, design},
        {"no-break space", [](const numeric_key& k) { return QString::number(k.hi) + QChar(0xA0); }, design},
        {"leading zeros", [](const numeric_key& k) { return QStringLiteral("0000000000") + QString::number(k.hi); },
         [](const numeric_key& k) { return k.hi; }},
    };
    install_fake_clock(20.0);  // the start-up's wait passes at its first look at the clock
    // Ten keys with eight values each make 80 complete start-ups, one bad key at a time, with the
    // other keys left at their demo values.
    for (const numeric_key& k : keys) {
        for (const bad_value& v : values) {
            SCOPED_TRACE(QStringLiteral("[%1] %2 %3").arg(k.section, k.key, QString::fromLatin1(v.kind)).toStdString());
            // SetUp ran once for the whole test, so each round needs its own fresh windows and
            // records; otherwise a value left from the round before could pass for the expected
            // one.
            destroy_windows();
            reset_organ();
            std::vector<settings_key> settings = demo_settings(QStringLiteral("C:\\odf2"));
            set_key(settings, k.section, k.key, v.text(k));
            start(settings);
            EXPECT_EQ(k.observed(*this), v.expected(k));
            const auto& all = organ();
            EXPECT_TRUE(num(all.console.organ_volume) >= 1 && num(all.console.organ_volume) <= 100);
            for (int d = 0; d < 4; ++d) {
                // The pedal has its own key range, 12 to 32 against 24 to 61 for the manuals. All
                // divisions are checked in every round, so one bad key can't push another knob out
                // of its range unnoticed.
                const int keys_lo = d == 0 ? 12 : 24;
                const int keys_hi = d == 0 ? 32 : 61;
                EXPECT_TRUE(num(all.divisions[d].key_count) >= keys_lo && num(all.divisions[d].key_count) <= keys_hi);
                EXPECT_TRUE(num(all.divisions[d].stop_volume) >= 10 && num(all.divisions[d].stop_volume) <= 250);
            }
            // The chooser comes up at the end of the wait, so seeing it proves that the start-up
            // ran through in spite of the bad value.
            EXPECT_TRUE(console_chooser().isVisible());
        }
    }
}

}  // namespace
}  // namespace talverne::testing
