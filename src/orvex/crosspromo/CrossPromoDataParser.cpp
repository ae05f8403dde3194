/*
 * Makes a promotion according to the asset's type. A video is answered by the return value alone,
 * while a picture is also announced through OnFinishedParsing, even when it did not decode and the
 * result is null.
 */
#include "orvex/crosspromo/CrossPromoDataParser.h"

#include "engine/image/Texture.h"
#include "orvex/config/Configuration.h"
#include "orvex/crosspromo/CrossPromoStill.h"
#include "orvex/utils/Logger.h"

namespace orvex::CrossPromo {

std::shared_ptr<CrossPromoData> CrossPromoDataParser::Parse(const Content::ContentAsset& asset) {
    switch (asset.Type) {
        case Config::ContentType::Video:
            return std::make_shared<CrossPromoData>(asset);
        case Config::ContentType::Image: {
            std::shared_ptr<CrossPromoData> data;
            // Decoding comes first, so a picture that fails leaves the preferences untouched; the
            // CrossPromoData constructor may write to them.
            if (auto still = DecodeStill(asset)) {
                data = std::make_shared<CrossPromoData>(asset);
                data->StaticFrame = std::move(still);
            } else {
                Utils::Logger::Error("Couldn't extract a texture from asset");
            }
            OnFinishedParsing.Raise(data);
            return data;
        }
        default:
            return nullptr;
    }
}

}  // namespace orvex::CrossPromo
