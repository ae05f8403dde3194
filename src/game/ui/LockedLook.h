#pragma once

namespace ink {

class SceneObject;

/// Draws a buy button faded while what it buys cannot be bought yet, for want of the store level or of an earlier
/// purchase, as the requirement turns red beside it. The button still takes a tap, which its row answers as before.
void ShowBuyLocked(SceneObject* button, bool locked);

}  // namespace ink
