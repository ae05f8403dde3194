#pragma once

#include <string_view>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class HotelRoom;
class Label;
class Widget;

/// The offer to clean the hotel room that the player stands in at once: for a rewarded video, or for premium
/// currency. The hotel shows it while the player is in a dirty room and hides it when the player leaves; it also
/// goes by itself as soon as that room is clean, however it was cleaned. Without a dirty room around the player its
/// buttons do nothing: no video is asked for and nothing is charged.
class AutoCleanRoomScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Shows the offer with its premium price, and watches the room the player is in.
    void Show() override;
    void Hide() override;
    /// The video button: asks for a room-cleaning video while the player is in a dirty room.
    void OnAdClicked();
    /// The premium button: cleans the room for the offer's price, or sends the player to the bank when that is short.
    void OnPremiumClicked();
    /// The room-cleaning video was watched to its end.
    void OnAdCompleted();

    /// The dirty room the player stands in, or none.
    static HotelRoom* DirtyRoomOfPlayer();

private:
    /// Cleans the player's room with its effects, gives a point of experience, hides the offer and reports how it
    /// was paid ("AD" or "PREMIUM"). False, doing nothing, without a dirty room.
    bool CleanPlayerRoom(std::string_view paidWith);
    /// The watched room changed its dirt: a clean room ends the offer.
    void OnRoomDirtyChanged();
    void StopWatching();

    Ref<Label> premiumText;
    Ref<Widget> content;
    Ref<HotelRoom> watchedRoom;
};

}  // namespace ink
