#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Group;
class Widget;

/// Whose turn a card battle's banner announces.
enum class MonsterBattleTurn { OurPlayer, OpponentPlayer };

/// One banner: where it rests out of sight and where it shows.
struct TurnBanner {
    Ref<Widget> banner;
    Ref<Group> group;
    Vec2 shownOffset{0};
    Vec2 hiddenOffset{0};

    void Describe(Fields& fields);
};

/// The turn banners of a card battle: each slides and fades in when its side's turn begins.
class MonsterBattleScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Also puts both banners out of sight at once.
    void Show() override;
    void ShowTurnAnim(MonsterBattleTurn turn);
    void HideAllTurnAnim();

private:
    static void Place(TurnBanner& banner, bool shown);
    void Animate(TurnBanner& banner, bool shown) const;

    TurnBanner ourTurn;
    TurnBanner opponentTurn;
    float duration = 0.35f;  // seconds
    Ease ease = Ease::OutBack;
};

}  // namespace ink
