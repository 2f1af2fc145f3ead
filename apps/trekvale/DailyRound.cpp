/*
 * Plays the daily rewards through in one coroutine and keeps what happened in strings that
 * Summary() picks from. Steps() ends early with skipped_ set when the city or the time of day
 * rules the rewards out, and calls Fail() when a tap, the tiles or a close does not come in time.
 * Once today's reward is read and the popup closed, it either sends the coins or puts the reason
 * in unsent_. The small finders look their objects up afresh at each call, so a wait that polls
 * them notices a popup that has gone.
 */
#include "DailyRound.h"

#include "DailyDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/CityScene.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/SendCoinsToFriendsPopup.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

engine::GameObject* DailyButton() {
  engine::GameObject* button = engine::GameObject::Find(game::CityScene::kDailyRewardsObject);
  return Up(button) ? button : nullptr;
}

// Stricter than Shown(): a popup whose Content is still inactive gives null. Steps() uses the
// difference to tell a popup that closed from tiles that did not come.
game::DailyRewardsPopup* Tiles() {
  game::DailyRewardsPopup* popup = Shown<game::DailyRewardsPopup>();
  return popup && popup->Content && popup->Content->activeSelf() ? popup : nullptr;
}

game::SendCoinsToFriendsPopup* Gift() {
  game::SendCoinsToFriendsPopup* popup = Shown<game::SendCoinsToFriendsPopup>();
  return popup && popup->Container && popup->Container->activeSelf() ? popup : nullptr;
}

std::string Totals() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
         std::to_string(game::CurrencyManager::Tickets());
}

}  // namespace

// The skip is tested first because such a round is ok() too, with today_ still empty.
std::string DailyRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no daily rewards (" + skipped_ + ")";
  if (ok() && sent_ > 0)
    return "day's reward " + today_ + "; coins sent to " + std::to_string(sent_) + " friends";
  if (ok()) return "day's reward " + today_ + "; no coins sent (" + unsent_ + ")";
  if (failed()) return "no daily rewards (" + why_ + ")";
  return "no daily rewards";
}

engine::Routine DailyRound::Steps() {
  Step("finding the daily-rewards button");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the rewards are opened in the new city";
    Say("none: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night, and the rewards are opened by day";
    Say("none: " + skipped_);
    co_return;
  }
  Say("before: " + Totals());
  auto button = [] { return DailyButton(); };
  if (!co_await TapOnceUp("the daily-rewards button", button, kButtonSeconds)) {
    Fail("the daily-rewards button is not in the city");
    co_return;
  }

  Step("reading the daily rewards");
  auto up = [] { return Shown<game::DailyRewardsPopup>() != nullptr; };
  auto shown = [] { return Tiles() != nullptr; };
  // WithTimeout gives true when the time ran out. ReadyOrGone can also end because the popup went
  // away, so Tiles() is asked again before its result is used.
  if (co_await engine::WithTimeout(ReadyOrGone(up, shown), kReplySeconds) || !Tiles()) {
    Fail(up() ? "the tiles did not come" : "the daily-rewards popup closed");
    co_return;
  }
  // A raw pointer, good only while the popup lives: no co_await stands between this line and its
  // last use in ClosePopup.
  game::DailyRewardsPopup* popup = Tiles();
  const auto found = popup->rewards.find(popup->Days);
  today_ = found == popup->rewards.end() ? "-" : found->second.RewardAmount;
  for (const std::string& line : DailyScreenLines()) Say(line);

  Step("closing the daily rewards");
  const bool connected = engine::PlayerPrefs::GetInt(game::DailyRewardsPopup::kConnectedPref) == 1;
  const int64_t day = game::CurrencyManager::TrekvaleDay();
  auto closed = [] { return Shown<game::DailyRewardsPopup>() == nullptr; };
  if (game::PopupsManager* stack = game::PopupsManager::Existing())
    stack->ClosePopup(popup->gameObject());
  co_await engine::WithTimeout(engine::WaitUntil(closed), kReplySeconds);
  if (!closed()) {
    Fail("the daily-rewards popup stayed open");
    co_return;
  }

  Step("sending coins to friends");
  // A guest gets this reason whatever the day, since the day is looked at only for a connected
  // player.
  if (!connected)
    unsent_ = "a guest has no friends of the social network";
  else if (day <= game::DailyRewardsPopup::kSendCoinsAfterDay)
    unsent_ = "the gift to friends comes from day 11 of play, this is day " + std::to_string(day);
  if (unsent_.empty()) {
    auto giftUp = [] { return Shown<game::SendCoinsToFriendsPopup>() != nullptr; };
    auto listed = [] { return Gift() != nullptr; };
    // The result of this wait is dropped on purpose: a gift popup that never came leaves Gift()
    // null, and the next test turns that into a reason, not a failure.
    co_await engine::WithTimeout(engine::WaitUntil(giftUp), kReplySeconds);
    if (co_await engine::WithTimeout(ReadyOrGone(giftUp, listed), kReplySeconds) || !Gift())
      unsent_ = "no friend who plays is left to give to today";
  }
  if (!unsent_.empty()) {
    Say("none sent: " + unsent_);
    co_await CloseAllPopups();
    Say("after: " + Totals());
    co_return;
  }
  for (const std::string& line : DailyScreenLines()) Say(line);
  engine::Ref<game::SendCoinsToFriendsPopup> gift(Gift());
  size_t ticked = 0;
  // Counted before Send(), while the cells can still be read; the popup may be gone afterwards.
  for (const auto& cell : gift->allFriends)
    if (cell && cell->Selected()) ++ticked;
  gift->Send();
  auto gone = [gift] { return !gift || !Up(gift->gameObject()); };
  co_await engine::WithTimeout(engine::WaitUntil(gone), kReplySeconds);
  if (!gone()) {
    Fail("the coins did not go");
    co_return;
  }
  // Set only once the popup has gone, so a send that timed out leaves sent_ at 0.
  sent_ = ticked;
  Say("sent coins to " + std::to_string(ticked) + " friends; after: " + Totals());
  co_await CloseAllPopups();
}

}  // namespace trekvale
