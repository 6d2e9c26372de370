#pragma once
// The widget-side implementations of the platform's message-box and open-dialog
// seams.

#include "platform/file_dialog.h"
#include "platform/message_box.h"

#include <memory>

namespace talverne {

std::unique_ptr<message_box_service> make_qt_message_box();
std::unique_ptr<file_dialog_service> make_qt_file_dialog();

}  // namespace talverne
