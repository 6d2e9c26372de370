#include "platform/file_dialog.h"

namespace talverne {

namespace {

class cancelled_dialog : public file_dialog_service {
public:
    std::optional<QString> ask_open_file(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

std::unique_ptr<file_dialog_service>& current()
{
    static std::unique_ptr<file_dialog_service> s = std::make_unique<cancelled_dialog>();
    return s;
}

}  // namespace

void set_file_dialog_service(std::unique_ptr<file_dialog_service> service)
{
    current() = service ? std::move(service) : std::make_unique<cancelled_dialog>();
}

file_dialog_service& file_dialog() { return *current(); }

}  // namespace talverne
