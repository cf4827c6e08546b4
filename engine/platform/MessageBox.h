#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The message box for errors the player should see. Every message is recorded (tests read the
// record); the host may install a presenter that shows it (the desktop opens a dialog).
class MessageBox {
public:
    struct Message {
        std::string title;
        std::string text;
    };
    using Presenter = std::function<void(const Message&)>;

    static void show(const std::string& text, const std::string& title);

    static void setPresenter(Presenter presenter);
    static const std::vector<Message>& getShown();
    static void clearShown();
};

} // namespace engine
