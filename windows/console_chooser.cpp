#include "windows/console_chooser.h"

namespace talverne {

ConsoleChooser::ConsoleChooser() { setObjectName(QStringLiteral("CONSOLE")); }

}  // namespace talverne
