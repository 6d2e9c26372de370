#include "platform/message_box.h"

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

std::unique_ptr<message_box_service>& current()
{
    static std::unique_ptr<message_box_service> s = std::make_unique<stderr_message_box>();
    return s;
}

}  // namespace

void set_message_box_service(std::unique_ptr<message_box_service> service)
{
    current() = service ? std::move(service) : std::make_unique<stderr_message_box>();
}

void show_message(const QString& text, const QString& title, message_icon icon)
{
    current()->show(text, title, icon);
}

}  // namespace talverne
