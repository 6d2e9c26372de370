/*
 * Keeps the current sound service in a slot whose silent fallback ignores play and stop calls
 * until a real service is installed.
 */
#include "platform/sound.h"

#include "platform/service_slot.h"

namespace talverne {

namespace {

class silent_sound : public sound_service {
public:
    void play_async(const QString&) override {}
    void stop() override {}
};

using slot = service_slot<sound_service, silent_sound>;

}  // namespace

void set_sound_service(std::unique_ptr<sound_service> service) { slot::install(std::move(service)); }

sound_service& sound() { return slot::current(); }

}  // namespace talverne
