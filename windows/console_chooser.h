#pragma once
// Placeholder: the console chooser `CONSOLE`.

#include <QWidget>

namespace talverne {

class ConsoleChooser : public QWidget {
    Q_OBJECT
public:
    ConsoleChooser();
};

}  // namespace talverne
