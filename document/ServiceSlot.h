#pragma once
// The one program-wide instance of a service that a higher layer installs at start-up.
#include <stdexcept>
#include <string>

template <class Service> class ServiceSlot
{
public:
    explicit constexpr ServiceSlot(const char *name) : name_(name) {}

    void Install(Service *service) { service_ = service; }
    bool Installed() const { return service_ != nullptr; }
    // Throws std::logic_error while nothing is installed.
    Service &Get() const
    {
        if (!service_)
            throw std::logic_error(std::string("no ") + name_ + " installed");
        return *service_;
    }

private:
    const char *name_;
    Service *service_ = nullptr;
};
