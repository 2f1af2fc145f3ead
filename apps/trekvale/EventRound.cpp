/*
 * Plays the event's next mission from the HUD button to the paid reward. Steps runs in one line:
 * open the page, start and play the mission unless it is already reached, then claim it and wait
 * for the totals. Each wait has its own time limit, and a reason in skipped_ ends the round well
 * while Fail ends it badly. The page goes away for the quiz and comes back after it, so Page() and
 * Named() look it up anew and no pointer into it is used across the quiz.
 */
#include "EventRound.h"

#include "EventDescribers.h"
#include "QuizSteps.h"
#include "Shown.h"
#include "game/city/CityEvent.h"
#include "game/city/EventCityMenuButton.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/EventPage.h"
#include "game/quiz/QuestionController.h"

namespace trekvale {
namespace {

// A closing page counts as none, so a wait for the page to reopen is not met by one on its way
// out.
game::EventPage* Page() {
  game::EventPage* page = Shown<game::EventPage>();
  return page && !page->closing ? page : nullptr;
}

// The totals are on their way; the page itself is a popup.
bool Loading() { return game::CurrencyManager::Loading(); }

std::string PageLines() {
  std::string all;
  for (const std::string& line : EventScreenLines()) all += (all.empty() ? "" : " | ") + line;
  return all;
}

// Searches depth first, starting with `t` itself. A match that is not up does not end the search,
// so a hidden object does not mask a shown one of the same name further on.
engine::GameObject* Under(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name && Up(t->gameObject())) return t->gameObject();
  for (engine::Transform* child : t->children())
    if (engine::GameObject* found = Under(child, name)) return found;
  return nullptr;
}

// The page's shown object of that name.
engine::GameObject* Named(const char* name) {
  game::EventPage* page = Page();
  return page ? Under(page->transform(), name) : nullptr;
}

}  // namespace

std::string EventRound::Summary() const {
  if (ok() && !skipped_.empty()) return "event mission not played (" + skipped_ + ")";
  if (ok()) return outcome_;
  std::string s = "event mission not claimed";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine EventRound::Steps() {
  Step("tapping the event button");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
               ", and the event is played by day";
    Say("none played: " + skipped_);
    co_return;
  }
  auto button = []() -> engine::GameObject* {
    // An EventId of 0 counts as no event, and the button is not tapped then.
    game::EventCityMenuButton* b = game::EventCityMenuButton::Current();
    return b && b->EventId != 0 ? b->gameObject() : nullptr;
  };
  if (!co_await TapOnceUp("the event button", button, kButtonSeconds)) {
    skipped_ = "the HUD shows no event";
    Say("none played: " + skipped_);
    co_return;
  }
  Say("tapped the event button, " + game::EventCityMenuButton::Current()->TimeLeft() + " left");

  Step("reading the page");
  // Used twice: for the first opening here and for the reopening after the quiz.
  auto pageUp = [] { return Page() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(pageUp), kOpenSeconds)) {
    Fail("the event page did not open");
    co_return;
  }
  co_await WaitCalm(Loading, 0.5);
  Say("the page shows " + PageLines());
  game::CityEventReward* next = Page()->Event.GetNextUnclaimedReward();
  if (!next || next->Reached()) {
    // Both reasons are set here, but only a missing mission ends the round. A reached one has the
    // reason cleared below and goes straight to its claim, because a skipped_ left over would make
    // Summary say that nothing was played.
    skipped_ = next ? "its next mission waits for its claim" : "every mission is done";
    if (!next) {
      Say("none played: " + skipped_);
      co_await TapWhenSeen("the page's close", [] { return Named("EventCloseButton"); }());
      co_return;
    }
    skipped_.clear();
  }
  // The number is copied now, since `next` points into the page's event and the quiz replaces the
  // page. Later checks know the mission by this number.
  const int64_t order = next->Order;
  const std::string before = CoinsAndTickets();

  if (!next->Reached()) {
    if (!next->Started) {
      Step("starting the mission");
      auto start = [] { return Named("EventRewardStartButton"); };
      co_await TapWhenSeen("the mission's start", start);
      // Either button is the answer to the start: play when it can begin, wait when it has to be
      // waited for.
      auto started = [] { return Named("EventPlayButton") || Named("EventWaitButton"); };
      if (co_await engine::WithTimeout(engine::WaitUntil(started), kReplySeconds)) {
        Fail("the start got no answer");
        co_return;
      }
      Say("started mission " + std::to_string(order));
    }
    // A mission can also have been started earlier and be waiting now, so this is asked outside
    // the start branch.
    if (Named("EventWaitButton")) {
      skipped_ = "mission " + std::to_string(order) + " waits: " + PageLines();
      Say("none played: " + skipped_);
      co_await TapWhenSeen("the page's close", [] { return Named("EventCloseButton"); }());
      co_return;
    }

    Step("playing the mission's quiz");
    auto play = [] { return Named("EventPlayButton"); };
    co_await TapWhenSeen("the play button", play);
    auto quizUp = [] { return game::QuestionController::IsShown(); };
    if (co_await engine::WithTimeout(engine::WaitUntil(quizUp), kOpenSeconds)) {
      Fail("the mission's quiz did not begin");
      co_return;
    }
    Say("the quiz began");
    int right = 0;
    auto told = [&right](const game::QuestionController&, int, size_t) { ++right; };
    co_await AnswerEachQuestion(RightAnswer, told);

    Step("waiting for the saved result");
    // The page can be waited for only now that the questions are answered. The longer limit covers
    // the rest of the quiz and its save.
    if (co_await engine::WithTimeout(engine::WaitUntil(pageUp), kQuizSeconds)) {
      Fail("the saved result did not reopen the page");
      co_return;
    }
    co_await WaitCalm(Loading, 0.5);
    Say("answered " + std::to_string(right) + " right; the page shows " + PageLines());
  }

  Step("claiming the reward");
  // Taken just before the claim, so that only a change after this point counts as the reward
  // landing. `before` was taken ahead of the quiz and serves the log.
  const int64_t coins = game::CurrencyManager::Coins();
  const int64_t tickets = game::CurrencyManager::Tickets();
  auto claim = [] { return Named("EventRewardClaimButton"); };
  co_await TapWhenSeen("the claim", claim);
  // The tap lands on a later frame: first the claim goes out, then its
  // reply comes.
  auto sent = [order] {
    // Without this first wait, `answered` would hold at once, because claiming is still false
    // until the tap lands. A changed mission number also counts, for a reply so quick that
    // claiming was not seen set.
    game::EventPage* page = Page();
    const game::CityEventReward* m = page ? page->Event.GetNextUnclaimedReward() : nullptr;
    return !page || (page->Rewards && page->Rewards->claiming) || !m || m->Order != order;
  };
  auto answered = [] {
    game::EventPage* page = Page();
    return !page || (page->Rewards && !page->Rewards->claiming);
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(sent), kReplySeconds)) {
    Fail("the claim did not go out");
    co_return;
  }
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kReplySeconds)) {
    Fail("the claim got no answer");
    co_return;
  }
  game::EventPage* page = Page();
  const game::CityEventReward* after = page ? page->Event.GetNextUnclaimedReward() : nullptr;
  // If the same mission is still the next unclaimed one, the reply did not pay it.
  if (after && after->Order == order) {
    Fail("the claim was not paid");
    co_return;
  }
  // The reward flies to the HUD and the totals follow once it lands.
  auto landed = [coins, tickets] {
    return !Loading() &&
           (game::CurrencyManager::Coins() != coins || game::CurrencyManager::Tickets() != tickets);
  };
  // Running out of time is no failure here: a reward that moves neither coins nor tickets, such as
  // an item, uses up the wait and the round goes on.
  co_await engine::WithTimeout(engine::WaitUntil(landed), kReplySeconds);
  Say("claimed mission " + std::to_string(order) + "; " + before + " -> " + CoinsAndTickets());
  outcome_ = "event mission " + std::to_string(order) + " played and claimed, " + before + " -> " +
             CoinsAndTickets();
  // The claim may have closed the page already, and then there is no button to wait for.
  if (Page()) co_await TapWhenSeen("the page's close", [] { return Named("EventCloseButton"); }());
  co_await CloseAllPopups();
  co_await WaitCalm(PopupOrLoading, 1);
}

}  // namespace trekvale
