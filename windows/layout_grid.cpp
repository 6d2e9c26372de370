#include "windows/layout_grid.h"

#include "generation/organ_description.h"
#include "windows/control_array.h"
#include "windows/design_font.h"
#include "windows/division_window.h"
#include "windows/window_registry.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace talverne {

namespace {

const QString reserved_marker = QStringLiteral("R.");
const QString reserved_label = QStringLiteral("Reserved");

// The three frames, in the order of their index, with their places in twips.
struct frame_design {
    const char* caption;
    QRect twips_rect;
};
const std::array<frame_design, 3> frame_designs = {{
    {"LEFT GRID", {120, 2280, 2655, 4215}},
    {"RIGHT GRID", {2760, 2280, 2655, 4215}},
    {"TOP GRID", {120, 120, 5295, 2055}},
}};

QRect in_pixels(const QRect& t)
{
    return {twips(t.x()), twips(t.y()), twips(t.width()), twips(t.height())};
}

// Cells 0..79 run down the eight columns of the two lower frames (10 × column +
// row); cells 80..119 run along the four rows of the top frame (80 + 10 × row + column).
struct cell_place {
    int frame;
    QRect twips_rect;
};
cell_place place_of(int cell)
{
    if (cell < 80) {
        const int column = cell / 10, row = cell % 10;
        const int frame_column = column < 4 ? column : column - 4;
        return {column < 4 ? 0 : 1, {120 + 600 * frame_column, 360 + 360 * row, 615, 375}};
    }
    const int row = (cell - 80) / 10, column = (cell - 80) % 10;
    return {2, {240 + 480 * column, 360 + 360 * row, 495, 375}};
}

// Only these three keys count in the cells' rules.
Qt::KeyboardModifiers held_keys(Qt::KeyboardModifiers keys)
{
    return keys & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// A stop's label starts with its window's prefix; freeing its cell unticks every
// slot of that window whose name contains the rest of the label.
struct stop_prefix {
    const char* prefix;
    int division;
};
const std::array<stop_prefix, 4> stop_prefixes = {{
    {"Pedal/", pedal_division},
    {"Man1./", grand_orgue},
    {"Man2./", positif},
    {"Man3./", recit},
}};

void untick_freed_stops(const QString& label)
{
    if (label.size() < 6)
        return;
    const QString head = label.left(6);
    for (const stop_prefix& p : stop_prefixes) {
        if (head != QLatin1String(p.prefix))
            continue;
        const QString rest = label.mid(6);
        const int slot_count = p.division == pedal_division ? pedal_stop_slots : manual_stop_slots;
        for (int slot = 0; slot < slot_count; ++slot) {
            stop_slot& s = organ().divisions[p.division].stop_slots.at(slot);
            if (!s.stop_name.contains(rest, Qt::CaseSensitive))
                continue;
            s.grid_cell.clear();
            division_window(p.division).set_stop_selected(slot, false);
        }
        return;
    }
}

}  // namespace

LayoutGrid::LayoutGrid()
{
    setObjectName(QStringLiteral("GRILLE"));
    setWindowTitle(QStringLiteral("GRID"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5535), twips(7695));
    move(twips(13590), twips(3840));
    build_frames();
    build_cells();
    build_bottom();
}

LayoutGrid::~LayoutGrid()
{
    for (QEventLoop* loop : modal_loops_)
        loop->quit();
}

void LayoutGrid::build_frames()
{
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(frame_designs[i].caption), this);
        set_array_member(frame, QStringLiteral("Frame1"), i);
        frame->setFont(design_font(9.75, true));
        frame->setGeometry(in_pixels(frame_designs[i].twips_rect));
        frames_[i] = frame;
    }
}

// Loading the window shows the cells as the organ description holds them: all
// free at the start of a run.
void LayoutGrid::build_cells()
{
    for (int c = 0; c < layout_cell_count; ++c) {
        const cell_place p = place_of(c);
        auto* cell = new QPushButton(frames_[p.frame]);
        set_array_member(cell, QStringLiteral("grid"), c);
        cell->setFont(design_font(8.25, false));
        cell->setGeometry(in_pixels(p.twips_rect));
        cell->setMouseTracking(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->installEventFilter(this);
        cells_[c] = cell;
        refresh_cell(c);
    }
}

void LayoutGrid::build_bottom()
{
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(design_font(9.75, true));
    Label1->setGeometry(in_pixels({240, 6600, 5055, 375}));

    Command1 = new QPushButton(QStringLiteral("O.K."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(design_font(12, true));
    Command1->setGeometry(in_pixels({4200, 6840, 975, 375}));
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);

    Label2 = new QLabel(QStringLiteral("Right click=delete") + QString(24, QLatin1Char(' '))
                            + QStringLiteral("ALT + right click = Reserved"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(design_font(8.25, false));
    Label2->setGeometry(in_pixels({240, 7320, 4575, 255}));
}

void LayoutGrid::refresh_cell(int cell) { cells_[cell]->setText(organ().layout_cells[cell].cell_marker); }

bool LayoutGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        const int cell = array_index(watched);
        if (cell >= 0 && cell < layout_cell_count && cells_[cell] == watched) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseButtonPress)
                cell_mouse_down(cell, mouse->button(), mouse->modifiers());
            else
                cell_mouse_move(cell);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The three rules exclude one another; any other button or key combination does nothing.
// Ctrl reserves as Alt does: many window managers keep Alt + mouse for moving
// and resizing windows, so Alt + right click may never reach the grid.
void LayoutGrid::cell_mouse_down(int cell, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    const Qt::KeyboardModifiers held = held_keys(keys);
    if (button == Qt::LeftButton && organ().placement.placement_pending)
        place(cell);
    else if (button == Qt::RightButton && held == Qt::NoModifier && !organ().layout_cells[cell].cell_marker.isEmpty())
        free_cell(cell);
    else if (button == Qt::RightButton && (held == Qt::AltModifier || held == Qt::ControlModifier))
        reserve(cell);
}

void LayoutGrid::cell_mouse_move(int cell) { Label1->setText(organ().layout_cells[cell].cell_label); }

// An occupied or reserved cell is overwritten; the item that was there keeps its grid_cell.
void LayoutGrid::place(int cell)
{
    placement_request& request = organ().placement;
    layout_cell& target = organ().layout_cells[cell];
    target.cell_marker = QString::number(cell);
    target.cell_label = request.placement_label;
    request.last_picked_cell = cell;
    request.placement_pending = false;
    refresh_cell(cell);
}

// The freed item is asked for again; a stop placed there is unticked in its window.
void LayoutGrid::free_cell(int cell)
{
    placement_request& request = organ().placement;
    layout_cell& target = organ().layout_cells[cell];
    const QString label = target.cell_label;
    target.cell_marker.clear();
    request.placement_label = label;
    target.cell_label.clear();
    request.placement_pending = true;
    refresh_cell(cell);
    untick_freed_stops(label);
}

void LayoutGrid::reserve(int cell)
{
    layout_cell& target = organ().layout_cells[cell];
    target.cell_marker = reserved_marker;
    target.cell_label = reserved_label;
    organ().placement.placement_pending = true;
    refresh_cell(cell);
}

void LayoutGrid::show_modal()
{
    if (isVisible() && modal_loops_.empty())
        hide();
    if (!isVisible()) {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    raise();
    activateWindow();

    QPointer<LayoutGrid> self(this);
    QEventLoop loop;
    modal_loops_.push_back(&loop);
    loop.exec();
    if (!self)
        return;
    std::erase(modal_loops_, &loop);
    if (modal_loops_.empty() && !isVisible())
        setWindowModality(Qt::NonModal);
}

void LayoutGrid::show_modeless()
{
    show();
    raise();
    activateWindow();
}

// The close box hides the grid as "O.K." does; the cells stay as they are.
void LayoutGrid::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

// A hide from code ("O.K.", the close box, a new modal showing) ends every modal
// showing; a minimize by the window system does not.
void LayoutGrid::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    for (QEventLoop* loop : modal_loops_)
        loop->quit();
}

}  // namespace talverne
