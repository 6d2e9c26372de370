#include "windows/main_window_fixture.h"

#include "windows/section_viewer.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace talverne::testing {
namespace {

// The lists read their buffers in place with one row size; what they show must be
// what a list widget holding a copy of every line shows.
class SectionListTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        show_without_splash();
    }

    SectionViewer& viewer() { return main().section_viewer(); }

    // A list widget beside the viewer's list, where the viewer's list stands.
    QListWidget* copy_of(buffer_id id)
    {
        QListView* l = viewer().list(id);
        auto* copy = new QListWidget(l->parentWidget());
        copy->setGeometry(l->geometry());
        const section_buffer& b = organ().buffer(id);
        for (int i = 0; i < b.count(); ++i)
            copy->addItem(b.read(i));
        copy->show();
        return copy;
    }

    static void expect_same_view(QListView* l, QListWidget* copy, const char* when)
    {
        QCoreApplication::processEvents();
        EXPECT_EQ(l->horizontalScrollBar()->maximum(), copy->horizontalScrollBar()->maximum()) << when;
        EXPECT_EQ(l->verticalScrollBar()->maximum(), copy->verticalScrollBar()->maximum()) << when;
        EXPECT_EQ(l->verticalScrollBar()->value(), copy->verticalScrollBar()->value()) << when;
        for (int row : {0, 1, 7, copy->count() - 1})
            EXPECT_EQ(l->visualRect(l->model()->index(row, 0)), copy->visualItemRect(copy->item(row)))
                << when << " row " << row;
    }
};

TEST_F(SectionListTest, ShowsWhatAListWidgetOfTheSameLinesShows)
{
    section_buffer& b = organ().buffer(General_list);
    for (int i = 0; i < 300; ++i)
        b.append(QStringLiteral("Stop%1=%2").arg(i % 7 ? i : 100 + i, 3, 10, QLatin1Char('0')).arg(i));
    b.replace(40, QStringLiteral("Name=Principal de montre, le plus long de tous les jeux du banc"));
    b.replace(41, QString());
    b.replace(42, QStringLiteral("Name=Ʃ Подвійний дзвін ünd ßchluss WWWWWW"));
    b.replace(299, QStringLiteral("x"));  // the last line is the shortest

    viewer().show_section_lists(5);
    QListView* l = viewer().list(General_list);
    QListWidget* copy = copy_of(General_list);
    expect_same_view(l, copy, "shown");

    l->scrollToBottom();
    copy->scrollToBottom();
    expect_same_view(l, copy, "scrolled to the bottom");

    // The line editor rewrites one row, as setting one item's text does.
    const QModelIndex row = l->model()->index(297, 0);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(row).center());
    const QString wide(200, QLatin1Char('W'));
    viewer().edit_box()->setText(wide.chopped(1));
    QTest::keyClicks(viewer().edit_box(), QStringLiteral("W"));
    copy->item(297)->setText(wide);
    EXPECT_EQ(row.data().toString(), wide);
    expect_same_view(l, copy, "a line edited");

    // Showing the group again shows the buffer afresh, as refilling a list widget does.
    viewer().show_section_lists(0);
    viewer().show_section_lists(5);
    copy->clear();
    for (int i = 0; i < b.count(); ++i)
        copy->addItem(b.read(i));
    expect_same_view(l, copy, "shown again");
}

}  // namespace
}  // namespace talverne::testing
