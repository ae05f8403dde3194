/*
 * Builds the tiles of the hotel looks and switches them with the page that holds them. Populate
 * replaces the tiles and gives each its product without writing its texts. The container's onShow
 * and onHide, followed while this component is enabled, then turn the tiles on and off, and the
 * first show also renders them.
 */
#include "game/ui/hotel/HotelThemeElementsView.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/View.h"
#include "game/hotel/HotelThemeProducts.h"
#include "game/ui/hotel/HotelThemeElementUI.h"

namespace ink {

INK_REGISTER(HotelThemeElementsView);

void HotelThemeElementsView::Describe(Fields& fields) {
    fields.Required("_content", _content).Required("_elementPrefab", _elementPrefab);
    fields("_uiContainer", _uiContainer);
}

bool HotelThemeElementsView::IsContainerVisible() const {
    // Without a container the page counts as hidden, so Populate leaves its new tiles switched
    // off.
    return _uiContainer && _uiContainer->IsVisible();
}

void HotelThemeElementsView::Populate(const std::vector<HotelThemeProduct*>& products) {
    if (!_content || !_elementPrefab) return;
    // Walks a copy of the child list, so destroying a child cannot disturb the loop. Everything
    // under _content goes, including objects that were not built here.
    for (Transform* child : std::vector<Transform*>(_content->Children())) Destroy(child->object());
    _elements.clear();
    for (HotelThemeProduct* product : products) {
        // Null looks are skipped, so _elements can be shorter than the list passed in.
        if (!product) continue;
        SceneObject& tile = Instantiate(*_elementPrefab, _content.get());
        auto* element = tile.GetComponent<HotelThemeElementUI>();
        if (!element) {
            Log::Error("The hotel looks' tile template has no HotelThemeElementUI");
            Destroy(tile);
            // Ends the whole build, not just this tile: every tile comes from the same template,
            // so the next would fail alike.
            return;
        }
        // Named for its look, so that a script finds it.
        tile.SetName("Theme " + product->NameLocalizationKey());
        element->SetProduct(product);
        tile.SetActive(IsContainerVisible());
        _elements.emplace_back(element);
    }
}

void HotelThemeElementsView::OnEnable() {
    if (!_uiContainer) return;
    _uiContainer->onShow.Subscribe(this, &HotelThemeElementsView::OnShow);
    _uiContainer->onHide.Subscribe(this, &HotelThemeElementsView::OnHide);
}

void HotelThemeElementsView::OnDisable() {
    if (!_uiContainer) return;
    _uiContainer->onShow.Unsubscribe(this);
    _uiContainer->onHide.Unsubscribe(this);
}

void HotelThemeElementsView::OnShow() {
    Log::Info("<color=red> OnShow");
    // Drops references to tiles that no longer exist, so that the loops below can use each element
    // without a check.
    std::erase_if(_elements, [](const Ref<HotelThemeElementUI>& element) { return !element; });
    for (const Ref<HotelThemeElementUI>& element : _elements) element->object().SetActive(true);
    if (!firstShow) return;
    // One render is enough here, as each tile follows later language changes through its own
    // subscription.
    firstShow = false;
    for (const Ref<HotelThemeElementUI>& element : _elements) element->Render();
}

void HotelThemeElementsView::OnHide() {
    Log::Info("<color=red> OnHide");
    for (const Ref<HotelThemeElementUI>& element : _elements) {
        if (element) element->object().SetActive(false);
    }
}

}  // namespace ink
