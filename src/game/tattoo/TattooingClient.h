#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/tattoo/TattooQuality.h"

namespace ink {

class SpriteRenderer;
class StoreClient;
class TattooBodyPartData;
class TattooData;
class TattooingChairFurniture;
class Texture;

/// A picture owned by the content, handed on where pictures are shared: the pointer does not own it and never frees
/// it. Pictures made while playing (the painted result) are shared pointers of their own.
std::shared_ptr<const Texture> ContentPicture(const Texture* texture);

/// The tattoo part of a shop customer: which design it wishes for (shown in a thought cloud over its head while it
/// sits), which of its body parts is tattooed, the chair it reserved, and the finished tattoo it pays for at the till.
class TattooingClient final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Chooses the wish (an available design, not the one made last while another is there) and the body part.
    void Init();
    /// Sits down in the chair: walker, collider and agent off, placed at the sit point, the wish cloud shown.
    void SitOnTattooingChair(TattooingChairFurniture& chair);
    void SetWantedTattooCloudActive(bool on);
    /// Tattooing begins: the cloud goes.
    void OnStartTattooingMe();
    /// Stands up beside the chair, where it stood before (or, when the player stands there now, at the chair's other
    /// side), tells how it likes the tattoo for 3.5 s and goes shopping or to the till after 1 s.
    void GetUpFromTattooingChairAfterTattooDone(TattooingChairFurniture& chair);
    /// Keeps the finished tattoo.
    void SetDoneTattoo(TattooData* design, float score, TattooQuality quality,
                       std::shared_ptr<const Texture> originalSprite, std::shared_ptr<const Texture> doneSprite);
    void SetDoneTattooByWorker() { tattooDoneByWorker = true; }
    /// Destroys the token at the till when there is one.
    void HideTattooScanObject();

    ink::StoreClient* StoreClient();
    SceneObject* TattooCloud() const { return tattooCloud.get(); }
    ink::SpriteRenderer* WantedTattooCloudImage() const { return wantedTattooCloudImage.get(); }

    TattooData* WantedTattooData() const { return wantedTattooData; }
    void WantedTattooData(TattooData* value) { wantedTattooData = value; }
    bool HasDoneTattoo() const { return hasDoneTattoo; }
    void HasDoneTattoo(bool value) { hasDoneTattoo = value; }
    bool TattooDoneByWorker() const { return tattooDoneByWorker; }
    void TattooDoneByWorker(bool value) { tattooDoneByWorker = value; }
    TattooData* DoneTattooData() const { return doneTattooData; }
    void DoneTattooData(TattooData* value) { doneTattooData = value; }
    float DoneTattooScore() const { return doneTattooScore; }
    void DoneTattooScore(float value) { doneTattooScore = value; }
    TattooQuality DoneTattooQuality() const { return doneTattooQuality; }
    void DoneTattooQuality(TattooQuality value) { doneTattooQuality = value; }
    TattooingChairFurniture* TargetTattooingChair() const { return targetTattooingChair.get(); }
    void TargetTattooingChair(TattooingChairFurniture* value);
    /// The token lying on the counter, while it exists.
    SceneObject* TattooScanObject() const { return tattooScanObject.get(); }
    void TattooScanObject(SceneObject* value);
    /// The design's reference picture and the painted result; both shared with whoever still shows them.
    const std::shared_ptr<const Texture>& OriginalSprite() const { return originalSprite; }
    void OriginalSprite(std::shared_ptr<const Texture> value) { originalSprite = std::move(value); }
    const std::shared_ptr<const Texture>& DoneSprite() const { return doneSprite; }
    void DoneSprite(std::shared_ptr<const Texture> value) { doneSprite = std::move(value); }
    bool DoneTattooWithAutoComplete() const { return doneTattooWithAutoComplete; }
    void DoneTattooWithAutoComplete(bool value) { doneTattooWithAutoComplete = value; }
    const std::vector<const TattooBodyPartData*>& AvailableBodyPartData() const { return availableBodyPartData; }
    const TattooBodyPartData* BodyPartData() const { return bodyPartData; }
    void BodyPartData(const TattooBodyPartData* value) { bodyPartData = value; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<ink::StoreClient> storeClient;
    Ref<SceneObject> tattooCloud;
    Ref<ink::SpriteRenderer> wantedTattooCloudImage;
    TattooData* wantedTattooData = nullptr;
    bool hasDoneTattoo = false;
    bool tattooDoneByWorker = false;
    TattooData* doneTattooData = nullptr;
    float doneTattooScore = 0;
    TattooQuality doneTattooQuality = TattooQuality::Bad;
    Ref<TattooingChairFurniture> targetTattooingChair;
    Ref<SceneObject> tattooScanObject;
    std::shared_ptr<const Texture> originalSprite;
    std::shared_ptr<const Texture> doneSprite;
    bool doneTattooWithAutoComplete = false;
    std::vector<const TattooBodyPartData*> availableBodyPartData;
    const TattooBodyPartData* bodyPartData = nullptr;
};

}  // namespace ink
