#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desktop {

// The host's callbacks a script can trigger ("host NAME ARGUMENTS..."), by name. The desktop
// host services register theirs; a script naming anything else is refused before it runs.
class HostCommands {
public:
    using Handler = std::function<void(const std::vector<std::string>& arguments)>;
    // What is wrong with the arguments, or "" when the handler can take them.
    using Check = std::function<std::string(const std::vector<std::string>& arguments)>;

    // A handler receives exactly `argumentCount` words. It must treat them as outside input; the
    // check lets a script with arguments the handler would drop be refused before it runs.
    void add(const std::string& name, std::size_t argumentCount, Handler handler, Check check = nullptr);
    bool has(const std::string& name) const;
    // 0 for names that are not registered.
    std::size_t argumentCount(const std::string& name) const;
    // What the command's check finds wrong with the arguments; "" when it finds nothing.
    std::string argumentFault(const std::string& name, const std::vector<std::string>& arguments) const;
    // False when the name is unknown or the number of arguments is wrong.
    bool run(const std::string& name, const std::vector<std::string>& arguments) const;

private:
    struct Command {
        std::size_t argumentCount;
        Handler handler;
        Check check;
    };
    std::map<std::string, Command> commands;
};

} // namespace desktop
