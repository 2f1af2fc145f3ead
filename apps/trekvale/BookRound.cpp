/*
 * Reads the passport book as a player would, through taps, in one coroutine that opens it, turns a
 * page and closes it. Each wait has a time limit, and a true result from WithTimeout means that
 * the time ran out. Reasons not to open the book go to skipped_ and what was read goes to pages_,
 * from which Summary builds its sentence.
 */
#include "BookRound.h"

#include "PassportBookDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/passport/Passport.h"

namespace trekvale {
namespace {

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// Gives the book only when it exists, has loaded and is up, and null otherwise. The steps ask
// again after each wait instead of keeping a pointer across it.
game::Passport* ReadBook() {
  game::Passport* book = game::Passport::Instance();
  return book && book->Loaded && Up(book->gameObject()) ? book : nullptr;
}

}  // namespace

std::string BookRound::Summary() const {
  // A skipped round is ok() too, so skipped_ has to be looked at before the pages are reported.
  if (ok() && !skipped_.empty()) return "no passport book (" + skipped_ + ")";
  if (ok()) return "passport book: " + pages_;
  std::string s = "no passport book";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine BookRound::Steps() {
  Step("opening the passport");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the book is read after the trip";
    Say("not opened: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the book is read by day";
    Say("not opened: " + skipped_);
    co_return;
  }
  auto button = []() -> engine::GameObject* {
    return engine::GameObject::Find(game::CityScene::kPassportObject);
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the passport button", button), kReachSeconds)) {
    Fail("the passport button is out of reach");
    co_return;
  }
  Say("tapped the passport button");
  // The opening animation must have ended as well, so that the lines told are those of a book at
  // rest.
  auto read = [] { return ReadBook() != nullptr && !ReadBook()->animating; };
  if (co_await engine::WithTimeout(engine::WaitUntil(read), kOpenSeconds)) {
    Fail(game::Passport::Instance() ? "the book showed no pages" : "the book did not open");
    co_return;
  }
  for (const std::string& line : PassportBookLines()) Say("shows " + line);
  // currentPage counts from 0 and the text from 1: a book of 12 pages at currentPage 0 gives "12
  // pages, opened at 1".
  pages_ = std::to_string(ReadBook()->Pages.size()) + " pages, opened at " +
           std::to_string(ReadBook()->currentPage + 1);

  Step("turning a page");
  auto next = []() -> engine::GameObject* {
    game::Passport* book = ReadBook();
    return book && game::Passport::OverlaysSeen() ? book->NextPageButton.get() : nullptr;
  };
  // A missing arrow is no failure: the round says so and still goes on to close the book.
  if (co_await engine::WithTimeout(TapWhenSeen("the next-page arrow", next), kReachSeconds)) {
    Say("no page turned: the book shows no arrow to the next page");
  } else {
    const int32_t from = ReadBook() ? ReadBook()->currentPage : 0;
    auto turned = [from] {
      game::Passport* book = ReadBook();
      // Both are needed: the page number has changed and the animation is over, before the new
      // page is read out.
      return book && !book->animating && book->currentPage != from;
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(turned), kReachSeconds)) {
      Fail("the arrow turned no page");
      co_return;
    }
    for (const std::string& line : PassportBookLines()) Say("shows " + line);
    pages_ += ", turned to " + std::to_string(ReadBook()->currentPage + 1);
  }

  Step("closing the passport");
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the book did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("read " + pages_);
}

}  // namespace trekvale
