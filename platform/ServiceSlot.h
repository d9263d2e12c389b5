#pragma once
// The one program-wide instance of a service that a higher layer provides. The lower layer
// declares the interface and a slot for it; the program installs every slot in one place
// (the composition root in app/), tools and tests through support/ or on their own.
//
// Each slot has one of two policies:
// - Required: Get() while nothing is installed is a programming error. It names the slot
//   on stderr and aborts, in every build: a release build going on would use an object
//   that is not there. Code that also runs where the providing layer is absent (documents
//   without a window in conversions and tools) asks Installed() first.
// - Optional: the slot holds a named null object whose behaviour is written beside the
//   interface; Get() answers it while nothing is installed and never fails.
//
// Installing is one pattern: a ScopedService installs for its own lifetime and puts back
// whatever it replaced.
#include <utility>

// Reports the slot and aborts; what a required slot does when used empty.
[[noreturn]] void StopForMissingService(const char *slotName);

template <class Service> class ServiceSlot
{
public:
    static constexpr ServiceSlot Required(const char *name) { return ServiceSlot(name, nullptr); }
    static constexpr ServiceSlot Optional(const char *name, Service &nullObject)
    {
        return ServiceSlot(name, &nullObject);
    }

    ServiceSlot(const ServiceSlot &) = delete;
    ServiceSlot &operator=(const ServiceSlot &) = delete;

    Service &Get() const
    {
        if (service_)
            return *service_;
        if (!nullObject_)
            StopForMissingService(name_);
        return *nullObject_;
    }
    bool Installed() const { return service_ != nullptr; }
    bool IsRequired() const { return nullObject_ == nullptr; }
    const char *Name() const { return name_; }

    // Returns what was installed before; nullptr empties the slot. Prefer ScopedService.
    Service *Install(Service *service) { return std::exchange(service_, service); }

private:
    constexpr ServiceSlot(const char *name, Service *nullObject)
        : name_(name), nullObject_(nullObject)
    {
    }

    const char *name_;
    Service *nullObject_;
    Service *service_ = nullptr;
};

// Installs a service for the lifetime of this object and then restores the slot's
// previous occupant, so nested installations (a test inside a program-wide set) unwind.
template <class Service> class ScopedService
{
public:
    ScopedService(ServiceSlot<Service> &slot, Service &service)
        : slot_(slot), previous_(slot.Install(&service))
    {
    }
    ~ScopedService() { slot_.Install(previous_); }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

private:
    ServiceSlot<Service> &slot_;
    Service *previous_;
};
