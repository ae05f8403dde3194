/*
 * Moves two turn banners between a shown and a hidden state, each state being an offset and an
 * alpha. Showing the screen places both at the hidden state without a tween, and the later calls
 * tween from there. Showing one side's banner leaves the other alone, so a caller that wants just
 * one visible hides them first.
 */
#include "game/ui/MonsterBattleScreen.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/InterfaceTweens.h"
#include "engine/ui/Widget.h"

namespace ink {

INK_REGISTER(MonsterBattleScreen);

void TurnBanner::Describe(Fields& fields) {
    fields.Required("banner", banner)
        .Required("group", group)("shownOffset", shownOffset)("hiddenOffset", hiddenOffset);
}

void MonsterBattleScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("ourTurn", ourTurn).Required("opponentTurn", opponentTurn)("duration", duration)("ease", ease);
    fields.Operation("ShowTurnAnim", this, &MonsterBattleScreen::ShowTurnAnim);
    fields.Operation("HideAllTurnAnim", this, &MonsterBattleScreen::HideAllTurnAnim);
}

void MonsterBattleScreen::Show() {
    BaseUIScreen::Show();
    Place(ourTurn, false);
    Place(opponentTurn, false);
}

void MonsterBattleScreen::ShowTurnAnim(MonsterBattleTurn turn) {
    Animate(turn == MonsterBattleTurn::OurPlayer ? ourTurn : opponentTurn, true);
}

void MonsterBattleScreen::HideAllTurnAnim() {
    Animate(ourTurn, false);
    Animate(opponentTurn, false);
}

// Running tweens are killed before the values are set, since a live one would go on writing over
// them.
void MonsterBattleScreen::Place(TurnBanner& banner, bool shown) {
    KillTweens(*banner.banner);
    KillTweens(*banner.group);
    banner.banner->SetOffset(shown ? banner.shownOffset : banner.hiddenOffset);
    banner.group->alpha = shown ? 1 : 0;
}

// Ending the earlier tweens lets a show and a hide that overlap follow the latest call instead of
// pulling the banner both ways. The configured ease shapes the slide alone; the fade is given
// none.
void MonsterBattleScreen::Animate(TurnBanner& banner, bool shown) const {
    KillTweens(*banner.banner);
    KillTweens(*banner.group);
    TweenOffset(*banner.banner, shown ? banner.shownOffset : banner.hiddenOffset, duration).SetEase(ease);
    TweenFade(*banner.group, shown ? 1.0f : 0.0f, duration);
}

}  // namespace ink
