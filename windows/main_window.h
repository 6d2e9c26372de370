#pragma once
// Placeholder: the main window `Main`.

#include <QMainWindow>

namespace talverne {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
};

}  // namespace talverne
