/*
 * Watches the cinema's film through taps, in one coroutine: it finds the open cinema in the city,
 * waits for its page, starts the film, waits for the reward page and takes the reward. The popup's
 * page decides how each wait ends. A reason to watch nothing goes to skipped_ and leaves the round
 * ok(), while a film that brings no reward fails it. watched_ holds the coins and tickets before
 * and after.
 */
#include "CinemaRound.h"

#include "Shown.h"
#include "TripRound.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/MoviesManager.h"

namespace trekvale {
namespace {

game::MoviesManager* Cinema() { return Shown<game::MoviesManager>(); }

// A missing page or button gives null, so the callers can be asked again and again while the popup
// changes.
engine::GameObject* ButtonOf(const engine::Ref<engine::GameObject>& page, const char* name) {
  engine::Transform* button = page ? page->transform()->Find(name) : nullptr;
  return button ? button->gameObject() : nullptr;
}

}  // namespace

std::string CinemaRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no film watched (" + skipped_ + ")";
  if (ok()) return "film watched, " + watched_;
  std::string s = "no film watched";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine CinemaRound::Steps() {
  Step("tapping the cinema's place");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the film is watched in the new city";
    Say("none watched: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus != game::DayTime::Night) {
    skipped_ = "day, and the cinema opens at night";
    Say("none watched: " + skipped_);
    co_return;
  }
  auto place = [] { return CityPlace(game::PinPointTypes::MOVIES_OPEN); };
  if (!co_await TapOnceUp("the cinema's place", place, kPlaceSeconds)) {
    // No open cinema came up in time. A place for the closed one then means that the film was
    // seen; without it the city shows no cinema.
    skipped_ = CityPlace(game::PinPointTypes::MOVIES_CLOSED) ? "today's film was seen"
                                                             : "the city shows no cinema";
    Say("none watched: " + skipped_);
    co_return;
  }
  Say("tapped the open cinema's place; " + CoinsAndTickets());
  Step("reading the cinema");
  auto open = [] {
    // Either page ends the wait, so a cinema without a film is noticed at once and not taken for
    // one that failed to open.
    return Cinema() &&
           (Up(Cinema()->canWatchMoviesPage.get()) || Up(Cinema()->outOfMoviesPage.get()));
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(open), kOpenSeconds)) {
    Fail("the cinema did not open on its film");
    co_return;
  }
  if (!Up(Cinema()->canWatchMoviesPage.get())) {
    skipped_ = "the cinema has shown its film today";
    Say("none watched: " + skipped_);
    // The popup was opened by this round, so it is closed before leaving.
    co_await CloseAllPopups();
    co_return;
  }
  // Taken before the film starts, so that the final text compares both sides of the reward.
  const std::string before = CoinsAndTickets();
  Step("watching the film");
  auto watch = []() -> engine::GameObject* {
    return Cinema() ? ButtonOf(Cinema()->canWatchMoviesPage, "WatchVideoButton") : nullptr;
  };
  co_await TapWhenSeen("the film's button", watch);
  auto after = [] {
    // Waits for any change of page, not just for the reward page. An end without a reward is then
    // told apart below instead of using up the whole time limit.
    return Cinema() && Cinema()->page != game::MoviesManager::Page::CAN_WATCH_MOVIES;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(after), kFilmSeconds)) {
    Fail("the film brought no reward page");
    co_return;
  }
  if (Cinema()->page != game::MoviesManager::Page::AFTER_MOVIE) {
    Fail("the film paid nothing");
    co_return;
  }
  Say("the reward: " + Cinema()->AfterMovieText->text +
      (Up(Cinema()->CoinsImage.get()) ? " " + Cinema()->CoinsAmount->text + " coins" : ""));
  Step("taking the reward");
  auto take = []() -> engine::GameObject* {
    return Cinema() ? ButtonOf(Cinema()->afterMoviePage, "ReceiveButton") : nullptr;
  };
  co_await TapWhenSeen("the reward's button", take);
  co_await WaitCalm(PopupOrLoading, 1);
  // The currency is refreshed and given a moment to settle before it is read for the second half
  // of the comparison.
  game::CurrencyManager::Refresh();
  co_await engine::WaitForSeconds(kSettleSeconds);
  watched_ = before + " -> " + CoinsAndTickets();
  Say("watched: " + watched_);
}

}  // namespace trekvale
