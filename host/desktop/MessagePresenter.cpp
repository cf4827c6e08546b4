/*
 * Routes the engine's messages to the error output and, if asked, to SDL dialogs. The presenter
 * handed to the engine carries its own memory of what it has shown, so installing it again starts
 * that memory afresh.
 */
#include "host/desktop/MessagePresenter.h"

#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <set>
#include <utility>

namespace desktop {

namespace {

const char* const programTitle = "Skyplink";

void printLine(const std::string& line)
{
    std::fprintf(stderr, "skyplink: %s\n", line.c_str());
    std::fflush(stderr);
}

// "Error Code:100! JSON Parsing error", "Saving failed: Your progress ...".
std::string oneLine(const std::string& title, const std::string& text)
{
    // The empty test guards back(), which needs at least one character.
    const bool punctuated = !title.empty() && (title.back() == '!' || title.back() == '.');
    return title + (punctuated ? " " : ": ") + text;
}

void openDialog(const std::string& title, const std::string& text)
{
    // No parent window is given, so none has to exist.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace

void installMessagePresenter(bool dialogs)
{
    // Shared, because std::function may copy the lambda and the copies must remember the same
    // messages.
    auto shown = std::make_shared<std::set<std::pair<std::string, std::string>>>();
    engine::MessageBox::setPresenter([dialogs, shown](const engine::MessageBox::Message& message) {
        printLine(oneLine(message.title, message.text));
        // insert tells whether the pair is new; with dialogs off nothing is recorded.
        if (dialogs && shown->insert({message.title, message.text}).second) openDialog(message.title, message.text);
    });
}

void removeMessagePresenter()
{
    engine::MessageBox::setPresenter(nullptr);
}

void tellFailure(const std::string& text, bool dialog)
{
    printLine(text);
    if (dialog) openDialog(programTitle, text);
}

} // namespace desktop
