/*
 * Turns loose boxes into warehouse stock: the contents of each box that passes Qualifies are added
 * to the saver's counts, and the box is then trashed. CanRun uses the same test, so both agree on
 * which boxes count.
 */
#include "game/services/MoveCardboxesToWarehouse.h"

#include "engine/content/Registry.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Environment.h"
#include "game/shop/GeneralProduct.h"

namespace ink {

INK_REGISTER(MoveCardboxesToWarehouse);

bool MoveCardboxesToWarehouse::Qualifies(CardboxGeneral& box) {
    // A box already shrinking away into the bin or the hatch has been counted once; it must not be counted again.
    return !box.IsTrashed() && box.GetProductData() && box.GetProductsNumber() > 0 && box.CanMoveToWarehouse();
}

bool MoveCardboxesToWarehouse::CanRun() {
    if (!Environment::Instance) return false;
    for (CardboxGeneral* box : Environment::Instance->GetAllCardboxes()) {
        if (Qualifies(*box)) return true;
    }
    return false;
}

void MoveCardboxesToWarehouse::StartService() {
    Environment* environment = Environment::Instance;
    DataSaver* saver = DataSaver::Instance;
    // Without a saver the goods could not be counted, so the boxes stay where they are.
    if (!environment || !saver) return;
    for (CardboxGeneral* box : environment->GetAllCardboxes()) {
        if (!Qualifies(*box)) continue;
        // Id and count are read before TrashIt, while the box still holds its goods.
        const int id = box->GetProductData()->ProductId();
        const int count = box->GetProductsNumber();
        // Furniture and store products are counted in separate stocks, so the type has to pick the
        // call.
        if (box->GetProductType() == ProductType::Furniture) {
            saver->AddWarehouseFurniture(id, count);
        } else {
            saver->AddWarehouseProduct(id, count);
        }
        box->TrashIt(box->transform());
    }
    environment->SaveCardboxes(false);
}

}  // namespace ink
