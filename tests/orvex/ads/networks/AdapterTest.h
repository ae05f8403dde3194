#pragma once

#include <gmock/gmock.h>

#include "engine/scene/World.h"
#include "orvex/ads/AdsInterfaces.h"
#include "providers/AdCard.h"
#include "support/WorldTest.h"

namespace orvex::Ads::Networks {

/// A world for one adapter, which counts the callbacks of its shows and ends the card's ads as a player would.
class AdapterTest : public ink::WorldTest {
protected:
    AdCallback Completed() {
        return [this] { ++completed; };
    }
    AdCallback Failed() {
        return [this] { ++failed; };
    }

    /// Lets the SDK's answers in, a few frames each.
    void Settle() { RunFrames(10); }

    /// Watches the ad on the card to its end and closes it, or closes it at once.
    void EndAd(ink::AdCardOutcome outcome) {
        ink::AdCard* card = ink::AdCard::Current();
        ASSERT_NE(card, nullptr);
        if (outcome == ink::AdCardOutcome::Skipped) {
            card->Skip();
        } else {
            RunSeconds(ink::AdCard::rewardedSeconds + 0.1f);
            card->Close();
        }
        ASSERT_FALSE(ink::AdCard::IsShowing());
        Settle();
    }

    ink::LogCapture log;
    int completed = 0;
    int failed = 0;
};

}  // namespace orvex::Ads::Networks
