#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Theme.h"

namespace ink {

class Button;
class HotelRoom;
class Label;
class Panel;

/// One open hotel room in the shop computer's list of rooms: its number and floor, whether it is free, its rent per
/// hour, whether it is dirty, its decorations against their limit, and its level with the button that raises it for
/// premium currency. Every text follows the room's changes and a change of language.
class RoomEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(HotelRoom& room);
    /// Writes every text.
    void Render();
    /// The change-price button: opens the room's rent editor.
    void OnChancePriceClick();
    /// The level button: asks whether to raise the room's level for its price.
    void OnIncreaseLevelClick();

    void RefreshTitle();
    void RefreshOccupiedStatus();
    void RefreshProfit();
    void RefreshDirtyStatus();
    void RefreshFurnitureStatus();
    void RefreshLevel();

    ink::HotelRoom* HotelRoom() const { return hotelRoom.get(); }

private:
    void OnDestroy() override;
    void Follow(ink::HotelRoom& room);
    void Unfollow();
    /// The dialog's accept: raises the level when the player can pay for it.
    void AcceptIncreaseLevel(int price);
    void HideIncreaseLevelDialog();

    Ref<ink::HotelRoom> hotelRoom;
    Ref<Label> titleText;
    Ref<Label> occupiedStatusText;
    Ref<Label> profitText;
    Ref<Label> dirtyStatusText;
    Ref<Label> furnitureStatusText;
    Ref<Label> levelLabel;
    Ref<Label> levelButtonLabel;
    Ref<Label> levelValueLabel;
    Ref<Panel> levelButtonImage;
    Ref<Button> levelButton;
    Themed<PanelStyle> defaultButtonSprite;
    Themed<PanelStyle> disabledButtonSprite;
    Color defaultTextColor = colors::white;
    Color redTextColor = colors::red;
    Color greenTextColor = colors::green;
};

}  // namespace ink
