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
    state().shown.push_back({title, text});
    if (state().presenter) state().presenter(state().shown.back());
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
