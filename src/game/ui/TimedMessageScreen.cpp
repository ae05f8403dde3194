/*
 * Runs a queue of timed messages with one routine, which turns the panel on, shows the front
 * message for its duration and turns the panel off when the queue is empty.
 */
#include "game/ui/TimedMessageScreen.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Label.h"

namespace ink {

INK_REGISTER(TimedMessageScreen);

void TimedMessageScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("_root", _root).Required("_messageText", _messageText);
}

void TimedMessageScreen::OnCreate() {
    BaseUIScreen::OnCreate();
    _root->SetActive(false);
}

void TimedMessageScreen::Enqueue(const std::string& text, float seconds) {
    _messages.push_back({text, seconds});
    // A size of 1 after the push means the queue was empty and no routine is running. Any larger
    // size means the running one will get to this message.
    if (_messages.size() == 1) StartRoutine(ShowQueue());
}

Routine TimedMessageScreen::ShowQueue() {
    _root->SetActive(true);
    while (!_messages.empty()) {
        _messageText->SetText(_messages.front().LocalizedString);
        co_await Seconds(_messages.front().Duration);
        // The message is removed only after its time is up. Popping it before the wait would leave
        // the queue empty while it shows, and the next Enqueue would start a second routine.
        _messages.pop_front();
    }
    _root->SetActive(false);
}

}  // namespace ink
