/*
 * Records each message and then hands it to the presenter, if one is installed. Both live in one
 * static state, built on first use.
 */
#include "engine/platform/MessageBox.h"

namespace engine {
namespace {

struct MessageBoxState {
    MessageBox::Presenter presenter;
    std::vector<MessageBox::Message> shown;
};

MessageBoxState& state()
{
    static MessageBoxState instance;
    return instance;
}

} // namespace

void MessageBox::show(const std::string& text, const std::string& title)
{
    const Message message{title, text};
    std::vector<Message>& shown = state().shown;
    // Makes room before adding: with 64 kept, the 65th message pushes out the first.
    if (shown.size() >= RECORD_LIMIT) shown.erase(shown.begin());
    shown.push_back(message);
    if (state().presenter) state().presenter(message);
}

void MessageBox::setPresenter(Presenter presenter)
{
    state().presenter = std::move(presenter);
}

const std::vector<MessageBox::Message>& MessageBox::getShown()
{
    return state().shown;
}

void MessageBox::clearShown()
{
    state().shown.clear();
}

} // namespace engine
