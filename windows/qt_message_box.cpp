/*
 * Shows a message with a single OK button and returns only when the user has closed it; an icon
 * other than exclamation gives a box without one.
 */
#include "windows/qt_services.h"

#include <QApplication>
#include <QMessageBox>

namespace talverne {

namespace {

class qt_message_box : public message_box_service {
public:
    void show(const QString& text, const QString& title, message_icon icon) override
    {
        QMessageBox box(icon == message_icon::exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

}  // namespace

std::unique_ptr<message_box_service> make_qt_message_box() { return std::make_unique<qt_message_box>(); }

}  // namespace talverne
