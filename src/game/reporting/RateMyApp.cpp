#include "game/reporting/RateMyApp.h"

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/save/DataSaver.h"
#include "providers/ReviewFlow.h"

namespace ink {

void RateMyApp::ShowRateApp() {
    Log::Info("Check Showing review request");
    DataSaver* saver = DataSaver::Instance;
    if (!saver || Time::Now() <= quietSeconds || saver->GetReviewAsks() >= maxAsks) return;
    saver->IncreaseReviewAsks();
    ShowRating();
}

void RateMyApp::ShowRating() {
    StartRoutine(Review());
}

Routine RateMyApp::Review() {
    // The wait holds a plain pointer: the operation stays alive in this routine's own handle.
    const auto request = Service<ReviewFlow>().RequestReviewFlow();
    const ReviewOperation<ReviewInfo>* requested = request.get();
    co_await Until([requested] { return requested->IsDone(); });
    if (request->Error() != ReviewErrorCode::NoError) {
        Log::Warning("Rate APP error: {}", EnumName(request->Error()));
        co_return;
    }
    const auto launch = Service<ReviewFlow>().LaunchReviewFlow(request->GetResult());
    const ReviewOperation<ReviewFlow::Launched>* launched = launch.get();
    co_await Until([launched] { return launched->IsDone(); });
    // Whether the player rated, and how, the store keeps to itself.
    if (launch->Error() != ReviewErrorCode::NoError) Log::Warning("Rate APP error 2: {}", EnumName(launch->Error()));
}

INK_REGISTER(RateMyApp);

}  // namespace ink
