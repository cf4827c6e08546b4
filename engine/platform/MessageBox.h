#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The message box for errors the player should see. Every message goes to the presenter the host
// installs (the desktop prints it and opens a dialog) and is recorded for tests; the record keeps
// the latest RECORD_LIMIT messages, so a failure that repeats all session costs no memory.
class MessageBox {
public:
    static constexpr std::size_t RECORD_LIMIT = 64;

    struct Message {
        std::string title;
        std::string text;
    };
    using Presenter = std::function<void(const Message&)>;

    static void show(const std::string& text, const std::string& title);

    // Null takes the presenter away again.
    static void setPresenter(Presenter presenter);
    // Oldest first.
    static const std::vector<Message>& getShown();
    static void clearShown();
};

} // namespace engine
