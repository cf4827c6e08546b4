#include "game/app/HostServices.h"

namespace {

std::unique_ptr<HostServices>& installedServices()
{
    static std::unique_ptr<HostServices> services;
    return services;
}

} // namespace

void setHostServices(std::unique_ptr<HostServices> services)
{
    installedServices() = std::move(services);
}

HostServices* getHostServices()
{
    return installedServices().get();
}
