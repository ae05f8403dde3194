/*
 * Registers the body part as a content type and ties its picture and placement to named fields.
 */
#include "game/tattoo/TattooBodyPartData.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

INK_REGISTER(TattooBodyPartData);

void TattooBodyPartData::Describe(Fields& fields) {
    fields.Required("Sprite", sprite)("LocalPosition", localPosition)("LocalEulerAngles", localEulerAngles);
    fields("LocalScale", localScale);
}

}  // namespace ink
