#include "platform/service_slot.h"
#include "windows/start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    talverne::install_window_services();
    talverne::start_up();
    const int status = app.exec();
    // Before the application object goes: the services hold Qt objects.
    talverne::end_installed_services();
    return status;
}
