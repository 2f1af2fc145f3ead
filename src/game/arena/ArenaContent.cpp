/*
 * Connects the arena to the city and the friend popup by filling their hooks, so neither has to
 * call arena code by name. Nothing starts here: the hooks and the chat popup's scene builder run
 * later, so this must be called before the first chat is opened.
 */
#include "game/arena/ArenaContent.h"

#include <utility>

#include "engine/SceneManager.h"
#include "game/arena/ChatPopup.h"
#include "game/arena/PvPManager.h"
#include "game/arena/QuizMatch.h"
#include "game/city/CityController.h"
#include "game/passport/FriendPopupScript.h"

namespace game {

void RegisterArenaContent() {
  CityController::hooks().initLeagues = &PvPManager::Init;
  engine::SceneManager::Register(ChatPopup::kSceneName,
                                 [](engine::Scene&) { ChatPopup::BuildScene(); });
  FriendPopupScript::Hooks& friendPopup = FriendPopupScript::hooks();
  friendPopup.challenge = [](int64_t userId, std::function<void(bool)> done) {
    // The match callback also brings an id and a second flag, both dropped here; the popup only
    // learns whether the match was made. An empty done is allowed.
    QuizMatch::CreateMatch(
        [done = std::move(done)](bool made, int64_t, bool) {
          if (done) done(made);
        },
        0, userId);
  };
  friendPopup.chat = &ChatPopup::ShowChat;
}

}  // namespace game
