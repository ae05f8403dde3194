/*
 * Helpers for the pointer, clock and duration texts, number ranges, random draws and clearing a
 * transform's children. The pointer functions share one cached main camera and fall back to a zero
 * position or a default ray when there is none. The clock text is built on the duration formatter,
 * which works through its format one character or run at a time.
 */
#include "game/core/Utils.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Interface.h"
#include "game/core/GameLayers.h"

namespace ink::Utils {

namespace {

// Looked up once; a handle, so a camera that has gone is looked up again.
Ref<Camera> _mainCamera;

constexpr float noon = 43200;           // seconds of the day
constexpr float afterNoonHour = 46800;  // 13:00, which the 12-hour clock reads as 01:00 PM

}  // namespace

Camera* GetMainCamera() {
    if (!_mainCamera) _mainCamera = Camera::Main();
    return _mainCamera;
}

Vec3 GetMousePos() {
    const Vec2 pointer = Service<Input>().MousePosition();
    const Camera* camera = GetMainCamera();
    // A camera at z -10 gives a depth of 10, its distance from the plane z = 0.
    return {pointer.x, pointer.y, camera ? std::abs(camera->transform().Position().z) : 0.0f};
}

Vec3 GetMouseWorldPos() {
    const Camera* camera = GetMainCamera();
    return camera ? camera->ScreenToWorldPoint(GetMousePos()) : Vec3{0};
}

Ray GetMouseRay() {
    const Camera* camera = GetMainCamera();
    if (!camera) return {};
    const Vec3 pointer = GetMousePos();
    return camera->ScreenPointToRay({pointer.x, pointer.y});
}

bool IsInputOverUI() {
    return IsInputOverUI(Service<Input>().MousePosition());
}

bool IsInputOverUI(Vec2 pointer) {
    for (const InterfaceHit& hit : Service<Interface>().Raycast(pointer)) {
        // Hits on the pass-through layer are skipped rather than ending the search, so another
        // part under the pointer still counts.
        if (hit.layer != layers::passThroughInterface) return true;
    }
    return false;
}

std::string GetHourTime(float seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    // Noon is taken off only from 13:00 on, so 12:30 stays 12:30. 46800 becomes 3600, shown as
    // "01:00 PM".
    const float clock = seconds >= afterNoonHour ? seconds - noon : seconds;
    return GetTimeStringFromSeconds(static_cast<int>(clock), "hh\\:mm") + (seconds < noon ? " AM" : " PM");
}

std::string GetTimeStringFromSeconds(int seconds, std::string_view format) {
    // A duration's parts: whole days, then the hours, minutes and seconds within them. The sign is not shown.
    const long long total = std::llabs(static_cast<long long>(seconds));
    // In the order of "dhms" below, which supplies the index. 93784 seconds give 1, 2, 3 and 4.
    const long long parts[] = {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
    std::string text;
    for (size_t at = 0; at < format.size();) {
        const char letter = format[at];
        if (letter == '\\') {
            // A backslash at the very end adds nothing.
            if (at + 1 < format.size()) text += format[at + 1];
            at += 2;
            continue;
        }
        if (letter == '\'' || letter == '"') {
            const size_t close = format.find(letter, at + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const size_t end = close == std::string_view::npos ? format.size() : close;
            text += format.substr(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        const size_t unit = std::string_view("dhms").find(letter);
        if (unit == std::string_view::npos) {
            text += letter;
            ++at;
            continue;
        }
        size_t run = 0;
        while (at + run < format.size() && format[at + run] == letter) ++run;
        // The run's length is a minimum width: 7 hours give "07" for "hh", and 12 hours give "12"
        // even for "h".
        text += fmt::format("{:0{}}", parts[unit], run);
        at += run;
    }
    return text;
}

std::string FormatTime(float time) {
    if (!std::isfinite(time)) time = 0;
    const auto whole = static_cast<long long>(time);
    // Minutes are not carried into hours, so 3600 gives "60:00".
    const long long minutes = whole / 60;
    const auto rest = static_cast<long long>(time - static_cast<float>(60 * minutes));
    return fmt::format("{}:{}{}", minutes, rest <= 9 ? "0" : "", rest);
}

float NormalizeValue(float valueToNormalize, float valueMax, float valueMin) {
    // The maximum comes before the minimum in the parameters, and the two must differ. 15 with a
    // maximum of 20 and a minimum of 10 gives 0.5; values outside the range are not clamped.
    return (valueToNormalize - valueMin) / (valueMax - valueMin);
}

float GetEuler360Rotation(float rotationInEuler) {
    float x = rotationInEuler + 180;
    // floor also wraps negative angles: -190 becomes -10, then 350, and returns as 170.
    x -= std::floor(x / 360) * 360;
    return x - 180;
}

bool HandleRngDraw(float rarity, int luck) {
    // Luck lowers the number drawn: a rarity of 5 with 20 luck succeeds on draws up to 6.
    return rarity >= Random::Range(0.0f, 100.0f) + static_cast<float>(luck) * -0.05f;
}

int RandomValue(int min, int max) {
    // The integer range leaves out its upper end, hence the added 1.
    return Random::Range(min, max + 1);
}

void CleanChildrens(const Transform& parent) {
    for (Transform* child : parent.Children()) Destroy(child->object());
}

}  // namespace ink::Utils
