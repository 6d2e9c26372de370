#pragma once
// Placeholder: the layout grid `GRILLE`.

#include <QWidget>

namespace talverne {

class LayoutGrid : public QWidget {
    Q_OBJECT
public:
    LayoutGrid();
    // A stop's request: shows the grid modal; returns when it is hidden again.
    void show_modal();
    // A coupler's, a tremulant's or a menu's: shows the grid modeless.
    void show_modeless();
};

}  // namespace talverne
