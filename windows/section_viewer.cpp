/*
 * Builds a hidden list view and model for each section buffer, plus one shared edit box, inside
 * the given area. A menu index picks a table entry, whose one or two lists are reset and shown
 * after the others are hidden. Choosing a row records its buffer and index in `state_` and fills
 * the box; each key release there writes the box's text back to that line. `sync_shown()` serves
 * buffers that change elsewhere while their lists are on screen.
 */
#include "windows/section_viewer.h"

#include "windows/section_list_model.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

namespace talverne {

namespace {

constexpr int list_top = 8;
constexpr int list_width = 290;
constexpr int list_height = 600;
constexpr int first_left = 450;
constexpr int second_left = 745;
const QRect organ_list_design_place(448, 8, 345, 41);

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

const std::vector<section_menu_entry>& section_menu_entries()
{
    // `show_section_lists()` takes a position in this table, so the order matters: index 5 is
    // Generals, which shows Organ_list where it stands and General_list in the second column.
    static const std::vector<section_menu_entry> entries = {
        {QStringLiteral("Organ"), Qt::Key_F1, Organ_list, std::nullopt},
        {QStringLiteral("Pédales"), Qt::Key_F2, Pedal_list, Pedal_Stops_list},
        {QStringLiteral("Grand-Orgue"), Qt::Key_F3, Manual1_list, Manual1_Stops_list},
        {QStringLiteral("Positif"), Qt::Key_F4, Manual2_List, Manual2_Stops_list},
        {QStringLiteral("Récit"), Qt::Key_F5, Manual3_list, Manual3_Stops_List},
        {QStringLiteral("Generals"), ctrl(Qt::Key_G), Organ_list, General_list, true},
        {QStringLiteral("Divisionals"), ctrl(Qt::Key_D), std::nullopt, div_list},
        {QStringLiteral("Coupleurs"), ctrl(Qt::Key_C), std::nullopt, Couplers_list},
        {QStringLiteral("Sommiers"), ctrl(Qt::Key_S), std::nullopt, windchest_list},
        {QStringLiteral("Labels"), ctrl(Qt::Key_L), std::nullopt, Label_list},
        {QStringLiteral("tremulants"), ctrl(Qt::Key_T), trem_list, windchest_list},
    };
    return entries;
}

SectionViewer::SectionViewer(QWidget* area) : QObject(area)
{
    for (int id = 0; id < buffer_count; ++id) {
        const auto b = static_cast<buffer_id>(id);
        auto* l = new QListView(area);
        l->setObjectName(QString::fromLatin1(buffer_names[id]));
        l->setGeometry(first_left, list_top, list_width, list_height);
        l->setUniformItemSizes(true);
        auto* model = new SectionListModel(b, l);
        l->setModel(model);
        l->setItemDelegate(new SectionLineDelegate(model));
        l->hide();
        lists_[id] = l;
        models_[id] = model;
        if (id == Enclosure_List)
            continue;  // never shown, so never clicked
        // Connected after `setModel()`, which gives the view a new selection model. The row change
        // also covers keyboard moves; `clicked` covers a click on the row already current, which
        // emits no row change.
        connect(l->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, b](const QModelIndex& current) { select_line(b, current.row()); });
        connect(l, &QListView::clicked, this, [this, b](const QModelIndex& index) { select_line(b, index.row()); });
    }
    // This place lasts until the Organ entry moves the list to the first column; Generals then
    // shows it there, since `keep_place` leaves the geometry alone.
    lists_[Organ_list]->setGeometry(organ_list_design_place);

    edit_ = new QLineEdit(QStringLiteral("Text1"), area);
    edit_->setObjectName(QStringLiteral("EditText"));
    edit_->setGeometry(448, 624, 601, 25);
    edit_->hide();
    edit_->installEventFilter(this);
}

void SectionViewer::sync_shown()
{
    for (int id = 0; id < buffer_count; ++id) {
        QListView* l = lists_[id];
        // Hidden lists can wait: `show_section_lists()` resets a model before showing its list.
        if (l->isHidden())
            continue;
        if (models_[id]->in_step()) {
            l->viewport()->update();  // its rows read the lines as they now stand
            continue;
        }
        const int top = l->verticalScrollBar()->value();
        models_[id]->reset();
        l->verticalScrollBar()->setValue(top);
    }
}

void SectionViewer::show_section_lists(int index)
{
    edit_->hide();
    for (int id = 0; id < buffer_count; ++id) {
        if (id != Enclosure_List)
            lists_[id]->hide();
    }
    const section_menu_entry& e = section_menu_entries().at(static_cast<size_t>(index));
    const auto show_at = [this](buffer_id id, int left, bool keep_place) {
        models_[id]->reset();
        if (!keep_place)
            lists_[id]->setGeometry(left, list_top, list_width, list_height);
        lists_[id]->show();
    };
    if (e.first_column)
        show_at(*e.first_column, first_left, e.keep_place);
    if (e.second_column)
        show_at(*e.second_column, second_left, false);
}

void SectionViewer::select_line(buffer_id list, int row)
{
    const section_buffer& b = organ().buffer(list);
    // An invalid index arrives as row -1, and a row may lie past the end of a buffer that has
    // shrunk; both leave the box and `state_` as they were.
    if (row < 0 || row >= b.count())
        return;
    state_ = line_editor_state{list, row, b.read(row)};
    // `setText()` causes no key release, so filling the box writes nothing to the buffer.
    edit_->setText(state_->edited_line);
    edit_->show();
    edit_->raise();
}

void SectionViewer::edit_key_released()
{
    if (!state_)
        return;
    section_buffer& b = organ().buffer(state_->edited_list);
    if (state_->edited_index >= b.count())
        return;  // the line left its buffer since the click
    b.replace(state_->edited_index, edit_->text());
    models_[state_->edited_list]->line_changed(state_->edited_index);
}

bool SectionViewer::eventFilter(QObject* watched, QEvent* event)
{
    // QLineEdit inserts a character at the key press, so at the release its text already holds it.
    if (watched == edit_ && event->type() == QEvent::KeyRelease)
        edit_key_released();
    return QObject::eventFilter(watched, event);
}

}  // namespace talverne
