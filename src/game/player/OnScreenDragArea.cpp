/*
 * Follows one finger from touch to release and sends its movement to the control as a value.
 * OnFingerDown claims a finger that lands in the permitted part of the screen, OnFingerMove sends
 * the difference from its last position, and Update and OnFingerUp send zero. The id in
 * _currentFinger gates all of this, so other fingers are ignored until the claimed one lifts or
 * the component is disabled.
 */
#include "game/player/OnScreenDragArea.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace ink {

INK_REGISTER(OnScreenDragArea);

bool OnScreenAllowedAreaUtility::IsScreenPointInAllowedArea(OnScreenAllowedArea area, Vec2 point) {
    const float middle = static_cast<float>(World::Current().ScreenSize().x) / 2;
    switch (area) {
        case OnScreenAllowedArea::WholeScreen:
            return true;
        case OnScreenAllowedArea::LeftSide:
            return point.x < middle;
        case OnScreenAllowedArea::RightSide:
            return point.x > middle;
    }
    // Reached only by a value outside the three enumerators.
    return false;
}

void OnScreenDragArea::Describe(Fields& fields) {
    OnScreenControl::Describe(fields);
    fields("_startDragAllowedArea", _startDragAllowedArea)("_inputScale", _inputScale);
}

void OnScreenDragArea::OnEnable() {
    Input& input = Service<Input>();
    input.FingerDown.Subscribe(this, &OnScreenDragArea::OnFingerDown);
    input.FingerMove.Subscribe(this, &OnScreenDragArea::OnFingerMove);
    input.FingerUp.Subscribe(this, &OnScreenDragArea::OnFingerUp);
    // A finger already held down at this point isn't tracked; it has to come down again.
    _currentFinger.reset();
}

void OnScreenDragArea::OnDisable() {
    Input& input = Service<Input>();
    input.FingerDown.Unsubscribe(this);
    input.FingerMove.Unsubscribe(this);
    input.FingerUp.Unsubscribe(this);
    _currentFinger.reset();
    OnScreenControl::OnDisable();
}

void OnScreenDragArea::OnFingerDown(const Finger& finger) {
    if (_currentFinger ||
        !OnScreenAllowedAreaUtility::IsScreenPointInAllowedArea(_startDragAllowedArea, finger.position)) {
        return;
    }
    _currentFinger = finger.id;
    _lastScreenPosition = finger.position;
}

void OnScreenDragArea::OnFingerMove(const Finger& finger) {
    // An empty optional equals no id, so this also turns away moves while no finger is claimed.
    if (_currentFinger != finger.id) return;
    const Vec2 delta = finger.position - _lastScreenPosition;
    _inputValue = delta;
    SendValue(delta * _inputScale);
    _resetInputNextFrame = true;
    _inputReceivedAtFrame = Time::Frame();
    // Makes the next delta relative to this event: x going 100, 110, 115 gives 10, then 5.
    _lastScreenPosition = finger.position;
}

void OnScreenDragArea::Update() {
    if (!_currentFinger || !_resetInputNextFrame) return;
    // A value sent during this same frame is left standing; zero replaces it only in a later frame
    // without a move.
    if (_inputReceivedAtFrame != Time::Frame()) {
        SendValue(Vec2{0});
        _inputValue = Vec2{0};
    }
}

void OnScreenDragArea::OnFingerUp(const Finger& finger) {
    if (_currentFinger != finger.id) return;
    _currentFinger.reset();
    SendValue(Vec2{0});
}

}  // namespace ink
