/*
 * Keeps the shop's lists of cupboards, decorations, checkouts and other furniture, and answers
 * queries about stock, queues and decoration bonus from them. The lists are first read from the
 * children of the parent transforms and afterwards kept up to date as pieces are added or removed.
 * The open state is read from the save once loading is done and written back on change. Buying an
 * enlargement raises the saved count, from which UpdateSize derives the wall's position, the
 * active sections and the time to rebuild the navmesh.
 */
#include "game/shop/Store.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/navigation/NavSurface.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/OpenShop.h"
#include "game/shop/ProductData.h"
#include "game/shop/SectionData.h"
#include "game/shop/ShelvesList.h"
#include "game/tattoo/TattooingChairFurniture.h"

namespace ink {

INK_REGISTER(Store);

void Store::Describe(Fields& fields) {
    fields("CupboardsParent", CupboardsParent)("CheckoutsParent", CheckoutsParent);
    fields("DecorationsParent", DecorationsParent)("OtherParent", OtherParent)("NavMesh", NavMesh);
    fields("opened", opened)("MovableWall", MovableWall)("BaseWallPos", BaseWallPos)("NextMovePos", NextMovePos);
    fields("OpenBadge", OpenBadge)("DoorPoint", DoorPoint)("storeUpgrades", storeUpgrades);
    fields("houseToInactive", houseToInactive)("levelToInactiveHouse", levelToInactiveHouse);
    fields("OnNewSectionBought", OnNewSectionBought)("AllSections", AllSections)("wallSinkDelay", wallSinkDelay)(
        "wallSinkDepth", wallSinkDepth);
    fields("wallSinkTime", wallSinkTime)("wallRemoveDelay", wallRemoveDelay);
    fields.Operation("UpdateNavmesh", this, &Store::UpdateNavmesh);
}

void Store::OnCreate() {
    CollectFurniture();
    DataSaver::OnDataLoaded.Subscribe(this, &Store::OnDataLoaded);
}

void Store::OnDestroy() {}

void Store::CollectFurniture() {
    // Each list is rebuilt from the direct children only, and children without the fitting
    // component are passed over. A piece that was added while its parent was unset therefore drops
    // out at the next call.
    cupboards.clear();
    if (CupboardsParent) {
        for (Transform* child : CupboardsParent->Children()) {
            if (Cupboard* cupboard = child->object().GetComponent<Cupboard>()) cupboards.emplace_back(cupboard);
        }
    }
    decorationsFurniture.clear();
    otherFurniture.clear();
    if (DecorationsParent) {
        for (Transform* child : DecorationsParent->Children()) {
            if (auto* decoration = child->object().GetComponent<DecorationFurniture>()) {
                decorationsFurniture.emplace_back(decoration);
            }
        }
    }
    if (OtherParent) {
        for (Transform* child : OtherParent->Children()) {
            if (Furniture* piece = child->object().GetComponent<Furniture>()) otherFurniture.emplace_back(piece);
        }
    }
    checkouts.clear();
    if (CheckoutsParent) {
        for (Transform* child : CheckoutsParent->Children()) {
            if (Checkout* checkout = child->object().GetComponent<Checkout>()) checkouts.emplace_back(checkout);
        }
    }
}

Checkout* Store::GetBestCheckout(Vec3 /*position*/) const {
    Checkout* best = nullptr;
    for (const Ref<Checkout>& checkout : checkouts) {
        if (!checkout) continue;
        // Only a strictly shorter queue wins, so the first of equally short ones is taken.
        if (!best || checkout->GetQueueLength() < best->GetQueueLength()) best = checkout;
    }
    // Only the shortest queue is asked whether it is full; no other checkout is tried after it.
    // Null also comes back when there is no checkout at all. With queues of 3, 1 and 1 the second
    // checkout is chosen.
    if (!best || best->HasMaxQueue()) return nullptr;
    return best;
}

void Store::RemoveFromCheckout(CheckoutClient& customer) {
    for (const Ref<Checkout>& checkout : checkouts) {
        if (checkout && checkout->ClientExist(customer)) checkout->RemoveFromQueue(customer);
    }
}

void Store::OnDataLoaded() {
    // A repeated load event must not overwrite an open state that has changed since the first.
    if (loaded) return;
    loaded = true;
    // Without a saver the authored value of opened stays in force.
    if (DataSaver* saver = DataSaver::Instance) opened = saver->GetShopOpen();
    if (OpenBadge) OpenBadge->ShowOpened(opened);
    CalculateDecorationsIncomeBonus();
}

void Store::CalculateDecorationsIncomeBonus() {
    int bonus = 0;
    for (const Ref<DecorationFurniture>& decoration : decorationsFurniture) {
        if (decoration && decoration->FurnitureData()) bonus += decoration->FurnitureData()->IncomeBonus();
    }
    // The limits apply to the sum, not to single pieces, so a piece beyond the maximum adds
    // nothing until another one is removed.
    DecorationsIncomeBonus = std::clamp(bonus, MinDecorationsBonus, MaxDecorationsBonus);
}

std::vector<Furniture*> Store::GetDecorations() const {
    std::vector<Furniture*> pieces;
    for (const Ref<DecorationFurniture>& decoration : decorationsFurniture) {
        if (decoration) pieces.push_back(decoration.get());
    }
    return pieces;
}

std::vector<TattooingChairFurniture*> Store::GetTattooingChairFurniture() const {
    std::vector<TattooingChairFurniture*> chairs;
    for (const Ref<Furniture>& piece : otherFurniture) {
        // The cast gives null for a dead reference as well as for any other kind of furniture, so
        // one test drops both.
        if (auto* chair = dynamic_cast<TattooingChairFurniture*>(piece.get())) chairs.push_back(chair);
    }
    return chairs;
}

// Furniture lists

void Store::AddNewFurnitureIfNeeded(Furniture& furniture) {
    // The specific kinds are tested before the general list, which would accept any piece.
    // RemoveFurniture tests in the same order and so looks in the list that the piece was put in.
    // Pieces are compared by identity, which makes a repeated call harmless.
    if (auto* cupboard = dynamic_cast<Cupboard*>(&furniture)) {
        if (std::ranges::any_of(cupboards, [cupboard](const auto& c) { return c.get() == cupboard; })) return;
        // Under this parent the cupboard is found again when CollectFurniture rebuilds the lists.
        if (CupboardsParent) furniture.transform().SetParent(CupboardsParent);
        cupboards.emplace_back(cupboard);
        return;
    }
    if (auto* decoration = dynamic_cast<DecorationFurniture*>(&furniture)) {
        if (std::ranges::any_of(decorationsFurniture, [decoration](const auto& d) { return d.get() == decoration; })) {
            return;
        }
        if (DecorationsParent) furniture.transform().SetParent(DecorationsParent);
        decorationsFurniture.emplace_back(decoration);
        CalculateDecorationsIncomeBonus();
        return;
    }
    if (std::ranges::any_of(otherFurniture, [&furniture](const auto& f) { return f.get() == &furniture; })) return;
    if (OtherParent) furniture.transform().SetParent(OtherParent);
    otherFurniture.emplace_back(&furniture);
}

void Store::RemoveFurniture(Furniture& furniture) {
    if (auto* cupboard = dynamic_cast<Cupboard*>(&furniture)) {
        // Dead references are swept out along with the piece itself.
        std::erase_if(cupboards, [cupboard](const auto& c) { return !c || c.get() == cupboard; });
        return;
    }
    if (auto* decoration = dynamic_cast<DecorationFurniture*>(&furniture)) {
        std::erase_if(decorationsFurniture, [decoration](const auto& d) { return !d || d.get() == decoration; });
        CalculateDecorationsIncomeBonus();
        return;
    }
    std::erase_if(otherFurniture, [&furniture](const auto& f) { return !f || f.get() == &furniture; });
}

// Open state

void Store::SetOpen(bool flag) {
    opened = flag;
    if (DataSaver* saver = DataSaver::Instance) saver->SetShopOpen(flag);
}

void Store::Close() {
    // With a badge the closing is handed to it, and SetOpen is called here only when there is
    // none.
    if (OpenBadge) {
        OpenBadge->ShowOpened(false);
    } else {
        SetOpen(false);
    }
}

// Sections

void Store::ApplySections(int sections) {
    // Sections are only ever switched on, never off. A count beyond the list is cut: 5 sections
    // with 3 entries activate 3, while the house test below still compares against 5.
    for (int i = 0; i < sections && i < static_cast<int>(storeUpgrades.size()); ++i) {
        if (storeUpgrades[i]) storeUpgrades[i]->SetActive(true);
    }
    if (sections >= levelToInactiveHouse && houseToInactive) houseToInactive->SetActive(false);
}

void Store::UpdateSize(bool immediate, bool updateNavMesh) {
    // Without a saver the shop has its base size.
    const int sections = DataSaver::Instance ? DataSaver::Instance->GetStoreEnlargements() : 0;
    // Without the wall or either marker there is nothing to move, but the sections still take
    // effect.
    if (!MovableWall || !BaseWallPos || !NextMovePos) {
        ApplySections(sections);
        if (updateNavMesh) UpdateNavmesh();
        return;
    }
    const Vec3 base = BaseWallPos->Position();
    // The two markers give the step of one section, and the wall moves by that step for each one
    // bought: from 10 to 14 is a step of 4, so 3 sections put it at 22. Computing from the base
    // each time means that repeated calls do not add up.
    const Vec3 target = base + (NextMovePos->Position() - base) * static_cast<float>(sections);
    if (immediate) {
        MovableWall->SetPosition(target);
        ApplySections(sections);
        if (updateNavMesh) UpdateNavmesh();
        return;
    }
    // The old wall stays where it stood and sinks into the floor, while the real one already stands at the new end.
    SceneObject& copy = InstantiateCopy(MovableWall->object());
    copy.transform().SetParent(MovableWall->Parent(), false);
    // The pose is copied before the real wall is moved below; afterwards the old place would be
    // lost.
    copy.transform().SetPosition(MovableWall->Position());
    copy.transform().SetRotation(MovableWall->Rotation());
    MovableWall->SetPosition(target);
    ApplySections(sections);
    Transform& sinking = copy.transform();
    // The end point is relative to the copy's present position, and the sinking starts only after
    // its own delay.
    TweenMove(sinking, sinking.Position() - Vec3{0, wallSinkDepth, 0}, wallSinkTime).SetDelay(wallSinkDelay);
    Ref<SceneObject> oldWall = &copy;
    // This delay counts from now, not from the end of the sinking, so it has to cover
    // wallSinkDelay plus wallSinkTime if the wall is to sink all the way. The reference tells
    // whether the copy still exists by then.
    After(wallRemoveDelay, [this, oldWall] {
        if (oldWall) Destroy(*oldWall);
        UpdateNavmesh();
    });
}

void Store::OnHotelUpgradeBought() {
    // The count must rise first, because UpdateSize reads it back from the saver.
    if (DataSaver* saver = DataSaver::Instance) saver->IncreaseStoreEnlargements();
    Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
    (store ? store : this)->UpdateSize(false, true);
    OnNewSectionBought.Raise();
}

void Store::OnHotelReceptionUpgradeBought() {
    UpdateNavmesh();
}

void Store::UpdateNavmesh() {
    if (NavMesh) NavMesh->Rebuild();
}

std::vector<ShelvesList*> Store::GetFullCupboardParts() const {
    std::vector<ShelvesList*> groups;
    // Only the groups with goods on them: customers walk to these, and the shop counts them as stock on sale.
    for (const Ref<Cupboard>& cupboard : cupboards) {
        if (!cupboard) continue;
        for (const Ref<ShelvesList>& group : cupboard->Groups()) {
            // Prices play no part here: a group whose goods are all too expensive for customers is
            // still listed, unlike in GetAvailableProducts of a shelf group.
            if (group && group->HasProducts()) groups.push_back(group.get());
        }
    }
    return groups;
}

std::vector<ProductData*> Store::GetAvailableProducts() const {
    std::vector<ProductData*> products;
    for (const Ref<Cupboard>& cupboard : cupboards) {
        if (!cupboard) continue;
        for (ProductData* product : cupboard->GetAvailableProducts()) {
            // Each cupboard reports its own products, so one sold from two cupboards would
            // otherwise appear twice. The order of first appearance is kept: A, B from one and B,
            // C from the next give A, B, C.
            if (std::ranges::find(products, product) == products.end()) products.push_back(product);
        }
    }
    return products;
}

void Store::SpawnTestProducts(ProductData& product) {
    // The lists are refreshed first, so that a cupboard placed under the parent by other means is
    // seen. Only the first cupboard is filled, with the contents of one box.
    CollectFurniture();
    if (cupboards.empty() || !cupboards.front()) return;
    cupboards.front()->AddProducts(product.ProductId(), product.AmountInBox(), 0);
}

void Store::SaveData(bool force) {
    for (const Ref<Cupboard>& cupboard : cupboards) {
        if (cupboard) cupboard->SaveData(false);
    }
    // The saver runs once, after the loop, so that it comes after the records of all the
    // cupboards.
    if (force && DataSaver::Instance) DataSaver::Instance->SaveData();
}

}  // namespace ink
