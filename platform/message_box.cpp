#include "platform/message_box.h"

#include "platform/service_slot.h"

#include <QTextStream>

namespace talverne {

namespace {

// Until the windows install the real one: the text goes to standard error.
class stderr_message_box : public message_box_service {
public:
    void show(const QString& text, const QString& title, message_icon) override
    {
        QTextStream(stderr) << title << ": " << text << Qt::endl;
    }
};

using slot = service_slot<message_box_service, stderr_message_box>;

}  // namespace

void set_message_box_service(std::unique_ptr<message_box_service> service) { slot::install(std::move(service)); }

void show_message(const QString& text, const QString& title, message_icon icon)
{
    slot::current().show(text, title, icon);
}

}  // namespace talverne
