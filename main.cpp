#include "windows/start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    talverne::install_window_services();
    talverne::start_up();
    return app.exec();
}
