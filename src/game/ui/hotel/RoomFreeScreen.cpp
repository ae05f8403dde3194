#include "game/ui/hotel/RoomFreeScreen.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationManager.h"

namespace ink {

INK_REGISTER(RoomFreeScreen);

void RoomFreeScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("text", text);
}

void RoomFreeScreen::TryShow(int id) {
    roomId = id;
    if (!IsVisible()) Show();
}

void RoomFreeScreen::Show() {
    BaseUIScreen::Show();
    text->SetText(LocalizationManager::GetLocalizedString("UI_ROOM_FREE_MESSAGE", roomId + 1));
    // A notice shown again after an earlier one went stands its full time.
    hiding.Stop();
    hiding = After(showSeconds, [this] { Hide(); });
}

}  // namespace ink
