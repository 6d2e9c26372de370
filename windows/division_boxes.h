#pragma once
// The four division boxes of the main window: check boxes whose grey third state
// means "chosen". Their values follow the original design: 0 not chosen, 1 ticked
// (only while the ticking click is handled), 2 chosen (grey).

#include <QCheckBox>

namespace talverne {

class DivisionBox : public QCheckBox {
    Q_OBJECT
public:
    DivisionBox(const QString& caption, QWidget* parent);

    int value() const;
    void set_value(int value);  // runs the box's handler when the value changes

protected:
    // A click ticks a free box (1) and clears a ticked or grey one (0); the
    // handler then turns it grey.
    void nextCheckState() override;
};

}  // namespace talverne
