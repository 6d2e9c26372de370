#pragma once
// The open-file dialog for stop lists. The windows install a QFileDialog one;
// tests set the next answer.

#include <QString>
#include <memory>
#include <optional>

namespace talverne {

class file_dialog_service {
public:
    virtual ~file_dialog_service() = default;
    // The chosen file's name without its folder, or nothing when cancelled.
    virtual std::optional<QString> ask_open_file(const QString& initial_folder, const QString& default_suffix,
                                                 const QString& filter) = 0;
};

void set_file_dialog_service(std::unique_ptr<file_dialog_service> service);  // null: always cancelled
file_dialog_service& file_dialog();

}  // namespace talverne
