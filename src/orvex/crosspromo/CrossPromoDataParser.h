#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "orvex/crosspromo/CrossPromoData.h"

namespace orvex::CrossPromo {

/// Turns one stored asset into a promotion: a video into a promotion of it, a picture into a promotion that carries
/// only the decoded still.
class CrossPromoDataParser {
public:
    /// A video gives its promotion. A picture gives a promotion that carries it as the still, or null (with an error
    /// line) when it does not decode, and raises OnFinishedParsing with the same. Any other kind gives null.
    std::shared_ptr<CrossPromoData> Parse(const Content::ContentAsset& asset);

    ink::Event<std::shared_ptr<CrossPromoData>> OnFinishedParsing;
};

}  // namespace orvex::CrossPromo
