#pragma once

#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/Theme.h"

namespace ink {

/// Rich text standing in the world: a price tag, a name over a head, a number on a door. It is set in a box of
/// `size` metres in its object's xy plane, centred on the object, and reads rightly along the object's forward.
/// Its text style is the interface's, at 100 dp to the metre.
class WorldLabel final : public FlatRenderer {
public:
    static constexpr float dpPerMetre = 100;

    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }
    /// Ends any binding to a key.
    void SetText(std::string_view value);
    /// Shows the text of a key, and follows the language from now on.
    void SetKey(std::string_view value);

    Bounds LocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

    TextStyle style;
    Vec2 size{1, 0.3f};  // metres

private:
    void OnCreate() override;
    void FollowLocale();

    std::string text;
    TextKey key;
};

}  // namespace ink
