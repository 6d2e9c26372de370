#pragma once
// The sound service that auditions a stop: play a ".wav" file asynchronously,
// or stop what plays. The windows install the Qt Multimedia one; tests record calls.

#include <QString>
#include <memory>

namespace talverne {

class sound_service {
public:
    virtual ~sound_service() = default;
    virtual void play_async(const QString& path) = 0;  // returns at once; a missing file plays nothing
    virtual void stop() = 0;
};

void set_sound_service(std::unique_ptr<sound_service> service);  // null installs a silent one
sound_service& sound();

}  // namespace talverne
