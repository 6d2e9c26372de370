#include "windows/main_window.h"

namespace talverne {

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("TALVERNE pour orgue virtuel Vespiral"));
    resize(1066, 800);
}

}  // namespace talverne
