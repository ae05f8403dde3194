#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/text/Localization.h"

namespace ink {

class Label;
class Picture;
class SceneObject;
class StoreService;

/// One row of the services tab: a service's icon, name and description, and either what it costs and the store level
/// it needs, or that it is owned and, for one that runs out, the time left. Its button buys the service.
class StoreServiceView final : public Component {
public:
    void Describe(Fields& fields) override;

    void Setup(StoreService& service);
    /// `locale` is not read: the texts follow the current language.
    void UpdateTexts(std::string_view locale = {});
    void UpdatePrice();
    void SetOwnedState();
    void SetNotOwnedState();
    /// The row's buy button.
    void Buy();
    /// The row's extra button, while its service runs.
    void HandleContextAction();

    StoreService* GetStoreService() const { return _storeService; }

    /// How often, in frames, the time left is written again.
    static constexpr int remainingTimeFrames = 15;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnServiceStarted(StoreService* service);
    void OnServiceStopped(StoreService* service);
    void OnStoreLevelChanged();
    Routine ShowRemainingTime();
    void StartRemainingTime();
    void OnPurchased();

    Ref<Label> _nameText;
    Ref<Label> _descriptionText;
    Ref<Label> _requiredLevelText;
    Ref<Label> _serviceStatusText;
    Ref<Label> _ownedText;
    Ref<SceneObject> _purchaser;
    Color _requiredLevelTextColorAvailable = colors::green;
    Color _requiredLevelTextColorBlocked = colors::red;
    Ref<Label> _priceText;
    Ref<Picture> _icon;
    Ref<SceneObject> _contextActionButton;
    Ref<Label> _contextActionButtonText;
    StoreService* _storeService = nullptr;
};

}  // namespace ink
