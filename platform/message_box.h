#pragma once
// Every message box of the program goes through here: the windows install a
// modal QMessageBox; tests install a recorder that answers at once.

#include <QString>
#include <memory>

namespace talverne {

enum class message_icon { none, exclamation };

class message_box_service {
public:
    virtual ~message_box_service() = default;
    // Modal, with an OK button; returns when the user has answered.
    virtual void show(const QString& text, const QString& title, message_icon icon) = 0;
};

// Installs the service used by show_message (the previous one is dropped).
void set_message_box_service(std::unique_ptr<message_box_service> service);

// A box that gives no title of its own is titled "TALVERNE".
void show_message(const QString& text, const QString& title = QStringLiteral("TALVERNE"),
                  message_icon icon = message_icon::none);

}  // namespace talverne
