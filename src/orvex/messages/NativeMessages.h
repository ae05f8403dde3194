#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace NativeMessages {

/// The device's own dialogs.
class IMessagesPlatform {
public:
    virtual ~IMessagesPlatform() = default;
    virtual void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& message, const std::string& ok) = 0;
    virtual void HideAllPopUps() = 0;
};

/// For a platform without dialogs: each call logs an error and shows nothing.
class MessagesPlatformNull final : public IMessagesPlatform {
public:
    void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                    const std::string& no) override;
    void ShowMessage(const std::string& title, const std::string& message, const std::string& ok) override;
    void HideAllPopUps() override;
};

class MessagesPlatformFactory {
public:
    /// This platform's dialogs.
    static std::unique_ptr<IMessagesPlatform> Create();
};

/// Reports the buttons of the device's dialogs, from the persistent root object "NativeMessages".
class NativeMessagesEvents final : public ink::Component {
public:
    /// 0 for the first button.
    static inline ink::Event<int> OnDialogPopUpButtonPressed;
};

class Messages {
public:
    /// The platform's dialogs, made on first use together with the "NativeMessages" object.
    static IMessagesPlatform& Instance();
};

}  // namespace NativeMessages
