/*
 * Tells the coin catcher in text: SimpleGameLines appends one status line while the game's
 * controller is shown, and the describer that AddSimpleGameDescribers registers labels a button
 * that is up as coin, stone or plain button. Both only read the game's state.
 */
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/simplegame/SimpleGameContent.h"
#include "game/minigames/framework/SimpleGameButton.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGameScoreCounter.h"
#include "game/ui/GameTimerScript.h"

namespace trekvale {
namespace {

// A prefix test, so a name with something after the kind still matches; position 0 lets rfind
// match at the start alone.
bool Named(const engine::GameObject& go, const char* kind) { return go.name().rfind(kind, 0) == 0; }

}  // namespace

void SimpleGameLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::SimpleGameController>();
  if (!game) return;
  std::ostringstream line;
  line << "Coin catcher: score " << game->Score() << " (diploma at " << game->successScore << ")";
  if (game->counter && game->counter->GameTimer)
    line << "; "
         << (game->counter->GameTimer->timerText ? game->counter->GameTimer->timerText->text
                                                 : std::string("?"))
         << " s left";
  // A game that has started but refuses clicks meets neither branch, so the line then ends after
  // the time.
  if (game->CanClick())
    line << "; tap a coin for " << game->scorePerItem << ", a stone costs as much";
  else if (!game->Started())
    line << "; waiting";
  lines.push_back(line.str());
}

void AddSimpleGameDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::SimpleGameButton>() || !Up(&go)) return std::nullopt;
    if (Named(go, game::SimpleGameScene::kCoinName)) return std::string("coin: tap it to score");
    if (Named(go, game::SimpleGameScene::kStoneName))
      return std::string("stone: tapping it costs a coin's worth");
    return std::string("button");
  });
}

}  // namespace trekvale
