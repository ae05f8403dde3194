/*
 * Brings up the social SDK when analytics asks for it and reports an app activation, then reports
 * another whenever the game regains focus. Both paths first ask whether the SDK is initialised,
 * and if it is not, they activate the app from the initialisation callback instead.
 */
#include "game/reporting/KvrSocialStarter.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "game/consent/GDPRMain.h"
#include "providers/SocialSdk.h"

namespace ink {

void KvrSocialStarter::ConnectSocial(bool consent) {
    Log::Info("Connecting the social SDK");
    // This records that a connection was asked for, not that it succeeded, so OnFocusChanged still
    // has to check IsInitialized.
    connectDone = true;
    SocialSdk& sdk = Service<SocialSdk>();
    sdk.SetLimitEventUsage(!consent);
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    Log::Info("Initialising the social SDK");
    // The callback may run after this component has gone, hence the check of `self` before
    // anything is done.
    sdk.Init([self = Ref(this), consent] {
        if (!self) return;
        SocialSdk& initialized = Service<SocialSdk>();
        initialized.SetAutoLogAppEventsEnabled(consent);
        // Tracking for advertising is the advertising answer's to allow, not the analytics one's.
        initialized.SetAdvertiserTrackingEnabled(GDPRMain::IsAdvertisementConsent());
        Log::Info("Social SDK initialised");
        initialized.ActivateApp();
    });
}

void KvrSocialStarter::OnFocusChanged(bool focused) {
    if (!focused || !connectDone) return;
    SocialSdk& sdk = Service<SocialSdk>();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        sdk.Init([] { Service<SocialSdk>().ActivateApp(); });
    }
}

INK_REGISTER(KvrSocialStarter);

}  // namespace ink
