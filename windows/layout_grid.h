#pragma once
// The layout grid `GRILLE`: 120 cell buttons on which stops, couplers and
// tremulants get their drawstop place. The cells and the one placement request
// live in organ().layout_cells and organ().placement; the buttons mirror them.

#include <QWidget>
#include <array>
#include <vector>

class QEventLoop;
class QLabel;
class QPushButton;

namespace talverne {

class LayoutGrid : public QWidget {
    Q_OBJECT
public:
    LayoutGrid();
    ~LayoutGrid() override;

    // A stop's request: shows the grid application-modal; returns once it is
    // hidden again ("O.K." or the close box), serving events meanwhile. A grid
    // already shown modeless is hidden first and shown again modal.
    void show_modal();
    // A coupler's, a tremulant's or a menu's: shows the grid modeless, or brings
    // it to the front when it is shown already.
    void show_modeless();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build_frames();
    void build_cells();
    void build_bottom();
    void refresh_cell(int cell);

    void cell_mouse_down(int cell, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cell_mouse_move(int cell);
    void place(int cell);
    void free_cell(int cell);
    void reserve(int cell);

    std::array<QWidget*, 3> frames_{};
    std::array<QPushButton*, 120> cells_{};
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label2 = nullptr;
    std::vector<QEventLoop*> modal_loops_;
};

}  // namespace talverne
