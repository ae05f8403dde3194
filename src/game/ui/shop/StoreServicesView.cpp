/*
 * Builds one row per store service under a content transform and switches the rows on and off with
 * the container view around them. PopulateWithServices fills _views, and the container's show and
 * hide signals, hooked while this component is enabled, lead to handlers that walk that same list.
 * Showing may also rearrange the rows on screen, which leaves the order of _views as it was built.
 */
#include "game/ui/shop/StoreServicesView.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/View.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServicesManager.h"
#include "game/ui/shop/StoreServiceView.h"

namespace ink {

INK_REGISTER(StoreServicesView);

namespace {
constexpr int lastSibling = std::numeric_limits<int>::max();
}

void StoreServicesView::Describe(Fields& fields) {
    fields.Required("_content", _content).Required("_serviceViewPrefab", _serviceViewPrefab);
    fields("_uiContainer", _uiContainer)("orderByAvailableToBuy", orderByAvailableToBuy);
}

// No container counts as hidden, so rows are then built switched off.
bool StoreServicesView::IsContainerVisible() const {
    return _uiContainer && _uiContainer->IsVisible();
}

void StoreServicesView::PopulateWithServices(const std::vector<StoreService*>& services) {
    if (!_content || !_serviceViewPrefab) return;
    // Walks a copy of the child list, so that destroying rows cannot disturb the list being
    // walked.
    for (Transform* child : std::vector<Transform*>(_content->Children())) Destroy(child->object());
    _views.clear();
    for (StoreService* service : services) {
        if (!service) continue;
        SceneObject& row = Instantiate(*_serviceViewPrefab, _content.get());
        auto* view = row.GetComponent<StoreServiceView>();
        if (!view) {
            Log::Error("The services tab's row template has no StoreServiceView");
            // Each row comes from the same template, so the next one would lack the component too;
            // the build stops instead of going on.
            Destroy(row);
            return;
        }
        // Named for its service, so that a script finds it. Set up while switched off, so that switching it on
        // finds its service.
        row.SetName("Service " + service->ServiceID);
        row.SetActive(false);
        view->Setup(*service);
        // A tab that is already open shows the new row at once; otherwise the row waits for
        // OnShow.
        row.SetActive(IsContainerVisible());
        _views.emplace_back(view);
    }
}

void StoreServicesView::OnEnable() {
    if (!_uiContainer) return;
    _uiContainer->onShow.Subscribe(this, &StoreServicesView::OnShow);
    _uiContainer->onHide.Subscribe(this, &StoreServicesView::OnHide);
}

void StoreServicesView::OnDisable() {
    if (!_uiContainer) return;
    _uiContainer->onShow.Unsubscribe(this);
    _uiContainer->onHide.Unsubscribe(this);
}

void StoreServicesView::OnShow() {
    Log::Info("<color=red> OnShow");
    // Drops references whose rows are gone, because the loop below and the sort key dereference
    // them unchecked.
    std::erase_if(_views, [](const Ref<StoreServiceView>& view) { return !view; });
    for (const Ref<StoreServiceView>& view : _views) view->object().SetActive(true);
    if (!orderByAvailableToBuy || _views.empty()) return;

    // Those the player can still buy first; a running one goes to the end whatever its order.
    const StoreServicesManager* manager = StoreServicesManager::Instance.get();
    // Tuples compare from left to right and false sorts before true. With A running at order 1, B
    // idle at order 5 and level 2, and C idle at order 5 and level 1, the result is C, B, A.
    auto key = [manager](const StoreServiceView& view) {
        const StoreService* service = view.GetStoreService();
        const bool running = manager && service && manager->IsServiceActive(*service);
        return std::tuple(running, service ? service->DisplayOrder : 0, service ? service->RequiredStoreLevel : 0);
    };
    std::vector<Ref<StoreServiceView>> ordered = _views;
    // A stable sort keeps rows with equal keys in the order they were built.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Ref<StoreServiceView>& a, const Ref<StoreServiceView>& b) { return key(*a) < key(*b); });
    // Sending each row to the end in turn leaves them all in sorted order once the loop is done.
    for (const Ref<StoreServiceView>& view : ordered) view->transform().SetSiblingIndex(lastSibling);
}

void StoreServicesView::OnHide() {
    Log::Info("<color=red> OnHide");
    for (const Ref<StoreServiceView>& view : _views) {
        if (view) view->object().SetActive(false);
    }
}

}  // namespace ink
