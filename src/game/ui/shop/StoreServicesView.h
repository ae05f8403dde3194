#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class StoreService;
class StoreServiceView;
class Template;
class Transform;
class View;

/// The services tab of the shop computer: one row for each service, built once at start. The rows live only while
/// the tab is shown, so that a hidden tab costs nothing; on showing, the services not yet running can come first.
class StoreServicesView final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Builds a row for each service, in order, in place of any earlier rows.
    void PopulateWithServices(const std::vector<StoreService*>& services);
    const std::vector<Ref<StoreServiceView>>& Views() const { return _views; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow();
    void OnHide();
    bool IsContainerVisible() const;

    Ref<Transform> _content;
    const Template* _serviceViewPrefab = nullptr;
    Ref<View> _uiContainer;
    bool orderByAvailableToBuy = true;
    std::vector<Ref<StoreServiceView>> _views;
};

}  // namespace ink
