/*
 * Builds one row from a template per buyable item and hands the item to the row's `IUpdatable`
 * component. `Init` fills the list of rows that `UpdateState` later walks, so it has to run first
 * for a refresh to reach them.
 */
#include "game/ui/shop/BuyableListView.h"

#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/shop/IBuyable.h"

namespace ink {

INK_REGISTER(BuyableListView);

void BuyableListView::Describe(Fields& fields) {
    fields.Required("ProductParent", ProductParent).Required("ProductEntryPrefab", ProductEntryPrefab);
    fields("ContentCotainer", ContentCotainer)("ResetScrollY", ResetScrollY);
}

void BuyableListView::Init(const std::vector<const IBuyable*>& buyables) {
    updatables.clear();
    for (const IBuyable* buyable : buyables) {
        if (!buyable) continue;
        SceneObject& row = Instantiate(*ProductEntryPrefab, ProductParent.get());
        // A row without a row component stays as the template made it.
        IUpdatable* updatable = nullptr;
        // The component list is searched with a cast because `IUpdatable` is an interface outside
        // the `Component` hierarchy; the first match wins.
        for (const std::unique_ptr<Component>& component : row.Components()) {
            if ((updatable = dynamic_cast<IUpdatable*>(component.get()))) break;
        }
        if (!updatable) continue;
        updatable->Init(*buyable);
        updatables.push_back(updatable);
    }
}

// After the rows, the enclosing scroll view returns to the top if the content asks for it.
void BuyableListView::UpdateState() {
    for (IUpdatable* row : updatables) row->UpdateState();
    if (ResetScrollY && ContentCotainer) {
        if (ScrollView* scroll = ContentCotainer->object().GetComponentInParent<ScrollView>()) scroll->ScrollToTop();
    }
}

}  // namespace ink
