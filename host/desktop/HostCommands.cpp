/*
 * Keeps named callbacks in a map and calls them with a script's words. The check is separate from
 * the call: run tests the name and the number of words but does not consult argumentFault.
 */
#include "host/desktop/HostCommands.h"

#include <utility>

namespace desktop {

void HostCommands::add(const std::string& name, std::size_t argumentCount, Handler handler, Check check)
{
    // Adding a name again replaces its earlier entry.
    commands[name] = Command{argumentCount, std::move(handler), std::move(check)};
}

bool HostCommands::has(const std::string& name) const
{
    return commands.count(name) != 0;
}

std::size_t HostCommands::argumentCount(const std::string& name) const
{
    const auto found = commands.find(name);
    return found == commands.end() ? 0 : found->second.argumentCount;
}

std::string HostCommands::argumentFault(const std::string& name, const std::vector<std::string>& arguments) const
{
    const auto found = commands.find(name);
    // An unknown name also gives "", so ask has() first.
    if (found == commands.end() || !found->second.check) return "";
    return found->second.check(arguments);
}

bool HostCommands::run(const std::string& name, const std::vector<std::string>& arguments) const
{
    const auto found = commands.find(name);
    if (found == commands.end() || arguments.size() != found->second.argumentCount) return false;
    // An empty handler is skipped, yet the command counts as run.
    if (found->second.handler) found->second.handler(arguments);
    return true;
}

} // namespace desktop
