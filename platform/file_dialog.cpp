/*
 * Hands out the open-file dialog through a replaceable slot; the fallback defined here answers
 * each request as cancelled, without showing anything or looking at its arguments.
 */
#include "platform/file_dialog.h"

#include "platform/service_slot.h"

namespace talverne {

namespace {

class cancelled_dialog : public file_dialog_service {
public:
    std::optional<QString> ask_open_file(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

using slot = service_slot<file_dialog_service, cancelled_dialog>;

}  // namespace

void set_file_dialog_service(std::unique_ptr<file_dialog_service> service) { slot::install(std::move(service)); }

file_dialog_service& file_dialog() { return slot::current(); }

}  // namespace talverne
