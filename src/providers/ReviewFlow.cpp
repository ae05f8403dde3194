/*
 * Answers both steps of a review flow one frame late. A request or launch settles its outcome at
 * once, returns a shared operation that is still pending and starts Complete, which fills in that
 * same operation and records the step. One outstanding info ties the steps together: a launch
 * succeeds only with the info of the latest successful request.
 */
#include "providers/ReviewFlow.h"

#include <fmt/format.h>

#include "engine/base/EnumNames.h"
#include "engine/scene/World.h"
#include "providers/ServiceRecord.h"

namespace ink {

namespace {

void Record(std::string_view step, ReviewErrorCode error) {
    Service<ServiceRecord>().Append("review", error == ReviewErrorCode::NoError
                                                  ? std::string(step)
                                                  : fmt::format("{} failed: {}", step, EnumName(error)));
}

}  // namespace

std::shared_ptr<const ReviewOperation<ReviewInfo>> ReviewFlow::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
    ReviewInfo info;
    if (requestFailure == ReviewErrorCode::NoError) {
        info.id = nextInfo++;
        unusedInfo = info.id;
    }
    StartTask(*this, Complete(operation, requestFailure, info));
    return operation;
}

std::shared_ptr<const ReviewOperation<ReviewFlow::Launched>> ReviewFlow::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation<Launched>>();
    ReviewErrorCode error = launchFailure;
    if (error == ReviewErrorCode::NoError && (info.id == 0 || info.id != unusedInfo)) {
        error = ReviewErrorCode::InvalidRequest;
    }
    // Comes after the check, and also when launchFailure is set, so such a failure uses the info
    // up too. A stale info leaves the newer one usable: after requests 1 and 2, launching 1 fails
    // and 2 still works.
    if (info.id == unusedInfo) unusedInfo = 0;
    if (error == ReviewErrorCode::NoError) ++launches;
    StartTask(*this, Complete(operation, error, Launched{}));
    return operation;
}

template <class Result>
Routine ReviewFlow::Complete(std::shared_ptr<ReviewOperation<Result>> operation, ReviewErrorCode error, Result result) {
    co_await NextFrame();
    operation->error = error;
    operation->result = result;
    operation->done = true;
    Record(std::is_same_v<Result, ReviewInfo> ? "request review flow" : "launch review flow", error);
}

}  // namespace ink
