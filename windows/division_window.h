#pragma once
// Placeholder: one design, four variants (Pedal, Manual1, Manual2, Manual3).

#include <QWidget>

namespace talverne {

class DivisionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DivisionWindow(int division_number);
    int division() const { return division_; }

private:
    int division_;
};

}  // namespace talverne
