#pragma once
// Holds the replaceable implementation of a service: the installed one, or
// the fallback when none is installed.
#include <utility>

namespace uikit {

template <class Service>
class ServiceSlot {
public:
    explicit ServiceSlot(Service& fallback) : fallback_(fallback) {}

    Service& Active() const { return installed_ ? *installed_ : fallback_; }
    // nullptr puts the fallback back. Returns the service that was installed.
    Service* Install(Service* service) { return std::exchange(installed_, service); }

private:
    Service& fallback_;
    Service* installed_ = nullptr;
};

}  // namespace uikit
