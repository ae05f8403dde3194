#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

/// The card between one day and the next. The overlay comes back over it when the next day starts.
class DayEndScreen final : public BaseUIScreen {};

}  // namespace ink
