#pragma once
// A benchmark's message box: a message during a run means the organ is not what
// it should be. The first one is printed; the run then fails.

#include "platform/message_box.h"

#include <cstdio>

namespace talverne::bench {

inline int messages_shown = 0;

class counting_message_box : public message_box_service {
public:
    void show(const QString& text, const QString&, message_icon) override
    {
        if (messages_shown++ == 0)
            std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    }
};

}  // namespace talverne::bench
