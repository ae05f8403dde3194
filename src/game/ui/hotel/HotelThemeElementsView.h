#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class HotelThemeElementUI;
class HotelThemeProduct;
class Template;
class Transform;
class View;

/// The shop's page of hotel looks: one tile for each look, in the order given. The tiles are switched on only while
/// the page is shown, so that a hidden page costs nothing; their texts are first written when it is first shown.
class HotelThemeElementsView final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Builds a tile for each look, in place of any earlier tiles.
    void Populate(const std::vector<HotelThemeProduct*>& products);
    const std::vector<Ref<HotelThemeElementUI>>& Elements() const { return _elements; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow();
    void OnHide();
    bool IsContainerVisible() const;

    Ref<Transform> _content;
    const Template* _elementPrefab = nullptr;
    Ref<View> _uiContainer;
    std::vector<Ref<HotelThemeElementUI>> _elements;
    bool firstShow = true;
};

}  // namespace ink
