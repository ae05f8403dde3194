#pragma once

#include "engine/scene/Component.h"

namespace ink {

/// Connects the game to the social SDK once analytics has started, and activates the app again after each pause.
class KvrSocialStarter final : public Component {
public:
    /// Limits the SDK's use of app events unless the analytics `consent` is given, then initialises the SDK if need be
    /// and activates the app. At the first initialisation automatic app events follow `consent`, and advertiser
    /// tracking follows the stored advertising answer, which is the one that governs tracking.
    void ConnectSocial(bool consent);

    bool ConnectDone() const { return connectDone; }

private:
    void OnFocusChanged(bool focused) override;

    bool connectDone = false;
};

}  // namespace ink
