#pragma once
// Placeholder: one design, four variants (Pedal, Manual1, Manual2, Manual3).

#include <QWidget>

namespace talverne {

class DivisionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DivisionWindow(int division_number);
    int division() const { return division_; }

    // Ticks or unticks stop slot `slot` from code; its click behaviour runs as for
    // the user's click (used by the layout grid's freeing).
    void set_stop_selected(int slot, bool selected);

private:
    int division_;
};

}  // namespace talverne
