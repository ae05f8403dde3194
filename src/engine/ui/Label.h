#pragma once

#include <memory>
#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Theme.h"

namespace ink {

struct TextLayout;

/// Rich text (see RichText.h) that wraps and shrinks to fit its widget on a screen. WorldLabel shows text in the world.
class Label final : public Graphic {
public:
    Label();
    ~Label() override;

    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }
    /// Ends any binding to a key. Setting the same text again costs nothing.
    void SetText(std::string_view value);
    /// Shows the text of a key, and follows the language from now on.
    void SetKey(std::string_view value);
    Color GetColor() const override;
    void SetColor(Color value) override { style.color = value; }
    /// The text does not fit, even shrunk.
    bool Overflows();

    void Paint(Painter& painter) override;
    float ContentWidth() override;
    float ContentHeight(float width) override;
    bool IsBlank() const override { return text.empty(); }

private:
    void OnCreate() override;
    void FollowLocale();
    void Show(std::string_view value);
    const TextLayout& LaidOut(Vec2 box);

    TextStyle style;
    TextKey key;
    std::string text;
    std::unique_ptr<TextLayout> layout;
    Vec2 layoutBox{0};
    bool followsLocale = false;
};

}  // namespace ink
