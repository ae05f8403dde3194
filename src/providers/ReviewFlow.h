#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/tasks/Routine.h"

namespace ink {

/// How a step of the review flow ended.
enum class ReviewErrorCode { NoError, ServiceUnavailable, InvalidRequest, InternalError };

/// A ticket for one launch of the review flow, handed out by a successful request.
struct ReviewInfo {
    int id = 0;
};

/// A step of the review flow that completes in a later frame. Wait for IsDone, then read Error and Result.
template <class Result>
class ReviewOperation {
public:
    bool IsDone() const { return done; }
    ReviewErrorCode Error() const { return error; }
    const Result& GetResult() const { return result; }

private:
    friend class ReviewFlow;

    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    Result result{};
};

/// Stands in for the phone store's in-app review flow: `Service<ReviewFlow>()`. It shows nothing and tells nothing
/// of the rating; each step goes to the ServiceRecord as "review". Tests make either step fail.
class ReviewFlow : public Trackable {
public:
    struct Launched {};

    std::shared_ptr<const ReviewOperation<ReviewInfo>> RequestReviewFlow();
    /// An info is good for one launch; a second launch with it fails with InvalidRequest.
    std::shared_ptr<const ReviewOperation<Launched>> LaunchReviewFlow(const ReviewInfo& info);

    /// Launches that completed without an error.
    int Launches() const { return launches; }

    /// Test switches: the next requests or launches end with this error.
    ReviewErrorCode requestFailure = ReviewErrorCode::NoError;
    ReviewErrorCode launchFailure = ReviewErrorCode::NoError;

private:
    template <class Result>
    Routine Complete(std::shared_ptr<ReviewOperation<Result>> operation, ReviewErrorCode error, Result result);

    int nextInfo = 1;
    int unusedInfo = 0;
    int launches = 0;
};

}  // namespace ink
