#pragma once
// The one current implementation of a service, with a stand-in that serves until
// another is installed and again whenever null is installed. Each service's .cpp
// names its own slot type, so each holds its own instance.

#include <memory>
#include <utility>

namespace talverne {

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
        static std::unique_ptr<Service> s = std::make_unique<Fallback>();
        return s;
    }
};

}  // namespace talverne
