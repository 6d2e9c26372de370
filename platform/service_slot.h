#pragma once
// The one current implementation of a service, with a stand-in that serves until
// another is installed and again whenever null is installed. Each service's .cpp
// names its own slot type, so each holds its own instance.

#include <memory>
#include <utility>
#include <vector>

namespace talverne {

namespace detail {

// How to put each slot in use back on its stand-in.
inline std::vector<void (*)()>& service_slot_resets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace detail

// Ends every installed service, each slot back on its stand-in. The program calls
// it while its application object still exists: the real services hold Qt objects
// (the audition's player, its audio stream) that must not outlive it, as they
// would in the slots' statics, which end only after main() has returned.
inline void end_installed_services()
{
    for (void (*reset)() : detail::service_slot_resets())
        reset();
}

template <class Service, class Fallback>
struct service_slot {
    static Service& current() { return *held(); }

    static void install(std::unique_ptr<Service> service)
    {
        held() = service ? std::move(service) : std::make_unique<Fallback>();
    }

private:
    // Made at first use, so it is there for code running before main().
    static std::unique_ptr<Service>& held()
    {
        static std::unique_ptr<Service> s = [] {
            detail::service_slot_resets().push_back([] { install(nullptr); });
            return std::make_unique<Fallback>();
        }();
        return s;
    }
};

}  // namespace talverne
