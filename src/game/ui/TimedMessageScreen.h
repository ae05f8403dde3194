#pragma once

#include <deque>
#include <string>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class SceneObject;

/// A panel that shows queued messages one after another, each for its own time, and goes away when none is left.
class TimedMessageScreen final : public BaseUIScreen {
public:
    struct Message {
        std::string LocalizedString;
        float Duration = 0;  // seconds
    };

    void Describe(Fields& fields) override;
    void Enqueue(const std::string& text, float seconds);

private:
    void OnCreate() override;
    Routine ShowQueue();

    Ref<SceneObject> _root;
    Ref<Label> _messageText;
    std::deque<Message> _messages;
};

}  // namespace ink
