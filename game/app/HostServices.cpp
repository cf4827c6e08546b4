/*
 * Owns the one installed host and lends out a plain pointer to it.
 */
#include "game/app/HostServices.h"

#include "engine/platform/PreferredLocales.h"

namespace {

std::unique_ptr<HostServices>& installedServices()
{
    static std::unique_ptr<HostServices> services;
    return services;
}

} // namespace

void setHostServices(std::unique_ptr<HostServices> services)
{
    // The assignment destroys the previous host, so pointers borrowed earlier must not be used
    // afterwards.
    installedServices() = std::move(services);
}

HostServices* getHostServices()
{
    return installedServices().get();
}

std::vector<std::string> HostServices::getPreferredLanguages()
{
    return engine::getPreferredLocales();
}
