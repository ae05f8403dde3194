/*
 * Writes the counter's cash amounts as two-decimal text in the current culture and colours the
 * given amount by comparing it with the change last stored.
 */
#include "game/checkout/screens/ChangeLabels.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "engine/ui/WorldLabel.h"

namespace ink {

INK_REGISTER(ChangeLabels);

namespace {

std::string Amount(float value) {
    return FormatNumber(value, "0.00", Culture::Current);
}

}  // namespace

void ChangeLabels::Describe(Fields& fields) {
    fields.Required("Received", Received)
        .Required("Change", Change)
        .Required("Giving", Giving)("wrongColor", wrongColor)("okColor", okColor);
}

void ChangeLabels::SetReceivedAndChange(float received, float change) {
    Received->SetText(Amount(received));
    Change->SetText(Amount(change));
    // Must be stored before UpdateGiving, which compares against it; with no change due, the zero
    // shows in okColor at once.
    requiredChange = change;
    UpdateGiving(0);
}

void ChangeLabels::UpdateGiving(float value) {
    Giving->SetText(Amount(value));
    Giving->style.color = std::abs(value - requiredChange) <= Tolerance ? okColor : wrongColor;
}

}  // namespace ink
