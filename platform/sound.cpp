#include "platform/sound.h"

namespace talverne {

namespace {

class silent_sound : public sound_service {
public:
    void play_async(const QString&) override {}
    void stop() override {}
};

std::unique_ptr<sound_service>& current()
{
    static std::unique_ptr<sound_service> s = std::make_unique<silent_sound>();
    return s;
}

}  // namespace

void set_sound_service(std::unique_ptr<sound_service> service)
{
    current() = service ? std::move(service) : std::make_unique<silent_sound>();
}

sound_service& sound() { return *current(); }

}  // namespace talverne
