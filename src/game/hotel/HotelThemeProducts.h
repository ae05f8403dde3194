#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/shop/GeneralProduct.h"

namespace ink {

class Texture;

/// One look of the hotel that the player may choose: a floor, a main wall, a rooms' wall or a ceiling. Its product id
/// is its id within its kind (0 is the wing's own look) and its unit price the dollars it costs (0 is free). It
/// changes the one shared material of its kind, so every surface that wears that material changes with it.
class HotelThemeProduct : public GeneralProduct {
public:
    void Describe(Fields& fields) override;

    /// The name in the player's language.
    std::string GetName() const override;
    /// Puts this look on its kind's shared material.
    virtual void ApplyTheme() = 0;
    /// Whether the player owns this look; nothing is remembered, so it is always false.
    virtual bool IsSelected() const = 0;
    /// Chooses this look through the theme manager.
    virtual void SetSelected() = 0;

    const std::string& NameLocalizationKey() const { return nameLocalizationKey; }
    /// The picture of its tile.
    const Texture* GetUiSprite() const { return uiSprite; }

protected:
    std::string nameLocalizationKey;
    const Texture* uiSprite = nullptr;
};

/// A floor for the reception, the corridors and the rooms: a repeating picture.
class HotelThemeFloorProduct final : public HotelThemeProduct {
public:
    void Describe(Fields& fields) override;
    void ApplyTheme() override;
    bool IsSelected() const override { return false; }
    void SetSelected() override;

    const Texture* Texture2D() const { return texture2D; }

private:
    const Texture* texture2D = nullptr;
};

/// The main walls of the reception and the corridors: a repeating picture and a colour over it.
class HotelThemeWallProduct final : public HotelThemeProduct {
public:
    void Describe(Fields& fields) override;
    void ApplyTheme() override;
    bool IsSelected() const override { return false; }
    void SetSelected() override;

    const Texture* MainTexture() const { return mainTexture; }
    const Color& MainColor() const { return mainColor; }

private:
    const Texture* mainTexture = nullptr;
    Color mainColor = colors::white;
};

/// The walls inside the rooms: a colour laid over their paint.
class HotelThemeRoomsWallProduct final : public HotelThemeProduct {
public:
    void Describe(Fields& fields) override;
    void ApplyTheme() override;
    bool IsSelected() const override { return false; }
    void SetSelected() override;

    const Color& GetColor() const { return color; }

private:
    Color color = colors::white;
};

/// The ceilings of the reception, the corridors and the rooms: a repeating picture and a colour over it.
class HotelThemeCeilingProduct final : public HotelThemeProduct {
public:
    void Describe(Fields& fields) override;
    void ApplyTheme() override;
    bool IsSelected() const override { return false; }
    void SetSelected() override;

    const Texture* Texture2D() const { return texture2D; }
    const Color& GetColor() const { return color; }

private:
    const Texture* texture2D = nullptr;
    Color color = colors::white;
};

}  // namespace ink
