/*
 * Hands out one platform object for dialogs through Messages::Instance, which gets it from
 * MessagesPlatformFactory on the first call. The factory makes a MessagesPlatformNull, whose
 * methods all end in the same logged error.
 */
#include "orvex/messages/NativeMessages.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace NativeMessages {
namespace {

void NotSupported() {
    ink::Log::Error("Native Messages not supported on this platform!");
}

struct MessagesState {
    std::unique_ptr<IMessagesPlatform> platform;
};

}  // namespace

void MessagesPlatformNull::ShowDialog(const std::string&, const std::string&, const std::string&, const std::string&) {
    NotSupported();
}

void MessagesPlatformNull::ShowMessage(const std::string&, const std::string&, const std::string&) {
    NotSupported();
}

void MessagesPlatformNull::HideAllPopUps() {
    NotSupported();
}

std::unique_ptr<IMessagesPlatform> MessagesPlatformFactory::Create() {
    return std::make_unique<MessagesPlatformNull>();
}

IMessagesPlatform& Messages::Instance() {
    auto& state = ink::Service<MessagesState>();
    // An empty pointer marks the first use, so the platform and the events object are made
    // together, and later calls add no second object.
    if (!state.platform) {
        state.platform = MessagesPlatformFactory::Create();
        ink::SceneObject::Create("NativeMessages").AddComponent<NativeMessagesEvents>();
    }
    return *state.platform;
}

}  // namespace NativeMessages
