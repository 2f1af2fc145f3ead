/*
 * Plays the city's first sight from its place on the map to the cinematic that opens the next one:
 * card, start, quiz, result, tap to continue. Steps() runs these in order, each waiting for its
 * screen with a time limit or a check that fails the round with a reason. Values a later step
 * needs are copied out while their popup is up, since Card() and Result() look the popup up anew
 * and give null once it is gone. A round with nothing to play ends well with skipped_ set, and one
 * that played sets played_ at its very end.
 */
#include "SightRound.h"

#include "QuizSteps.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/Time.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/Souvenir.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

// Orders count from 1: the round plays order 1 and tells the state of order 2 afterwards. Null
// when the city has no manager for its places.
game::PinPointScript* SightPlace(int64_t order) {
  if (!game::PinPointManager::Instance()) return nullptr;
  return game::PinPointManager::GetPinpointOrder(game::PinPointTypes::SIGHT, order);
}

// Reads the status at the time of the call, so asked after the cinematic it tells whether the next
// sight has opened.
std::string State(int64_t order) {
  game::PinPointScript* place = SightPlace(order);
  if (!place) return "not in the city";
  auto* sight = place->GetComponent<game::SightSeeingPinPoint>();
  if (!sight) return "unknown";
  switch (sight->Status) {
    case game::SightPinPointStatus::Unlocked:
      return "open";
    case game::SightPinPointStatus::Completed:
      return "completed";
    case game::SightPinPointStatus::Locked:
      return "locked";
  }
  return "unknown";
}

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// A card that is up but still loading gives null, so whoever gets a card can read its title and
// price.
game::SouvenirPopupScript* Card() {
  game::SouvenirPopupScript* card = Shown<game::SouvenirPopupScript>();
  return card && card->JobId > 0 ? card : nullptr;
}

game::PostSouvenirPopupScript* Result() { return Shown<game::PostSouvenirPopupScript>(); }

}  // namespace

std::string SightRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no sight played (" + skipped_ + ")";
  if (ok()) return "sight " + played_;
  std::string s = "sight not played";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine SightRound::Steps() {
  Step("opening the first sight");
  co_await WaitCalm(PopupOrLoading, 0);
  // Leaving by co_return without Fail() makes this a round that ended well, with the reason in
  // skipped_ for Summary().
  if (game::Player::Data().currentCityId != TripRound::kFromCity) {
    skipped_ = "he has left Rome already, for " + CityName();
    Say("none played: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the sights are seen by day";
    Say("none played: " + skipped_);
    co_return;
  }
  engine::Ref<game::PinPointScript> first = SightPlace(1);
  // The id is what the card is opened with further down, so a place without a positive one is of
  // no use.
  if (!first || first->ObjectId <= 0) {
    Fail("the city has no first sight");
    co_return;
  }
  // Gives null while a popup covers the city or the place takes no clicks, so the dwell before the
  // tap counts only time in which it could be tapped.
  auto place = [&first]() -> engine::GameObject* {
    return first && first->IsShown() && first->mayClick && NoPopup() ? first->gameObject()
                                                                     : nullptr;
  };
  // A place that is not tappable right now skips the wait altogether; one that is but gets no tap
  // within kReachSeconds ends in the same else branch. WithTimeout gives true when the time ran
  // out, hence the negation.
  if (place() &&
      !co_await engine::WithTimeout(TapWhenSeen("the first sight's place", place), kReachSeconds)) {
    Say("tapped the first sight's place " + first->name() + "; " + CoinsAndTickets());
  } else {
    // The first city keeps its sights hidden from a new player; the round
    // opens the card as the place does.
    game::ParameterPassing::PutParameter(game::PinPointScript::kSouvenirIdKey,
                                         std::to_string(first->ObjectId));
    // Shared state, set before ShowPopup so that it is in place when the card comes up; the
    // failure text of the quiz step reads it again.
    if (auto* sight = first->GetComponent<game::SightSeeingPinPoint>())
      game::SightPopupState::SouvenirStatus() = sight->Status;
    game::PopupsManager* popups = game::PopupsManager::Instance();
    if (!popups) {
      Fail("no popups to open the sight with");
      co_return;
    }
    popups->ShowPopup(
        first->sceneToOpen.empty() ? game::SouvenirPopupScript::kPopupName : first->sceneToOpen,
        first->transform()->position(), true, true, false, true, false, false, false);
    Say("the first sight's place is hidden here; opened its card as the place does; " +
        CoinsAndTickets());
  }

  Step("reading the sight's card");
  auto card = [] { return Card() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(card), kOpenSeconds)) {
    // Shown without Card() means the popup came up but its JobId stayed unset, which is a
    // different failure from no popup at all.
    Fail(Shown<game::SouvenirPopupScript>() ? "the card did not load" : "the card did not open");
    co_return;
  }
  const std::string title = Card()->SouvenirTitle ? Card()->SouvenirTitle->text : "";
  // Read before the quiz can complete the sight: it decides at the end whether a cinematic is due.
  const bool before = game::SightPopupState::AlreadyCompleted();
  Say(game::SouvenirPopupScript::kPopupName + std::string(" shows ") + title + " (" +
      Card()->SouvenirViewType + "), " + std::to_string(Card()->ticketsPrice) +
      " tickets, energy " + game::SouvenirPopupScript::EnergyText(Card()->EnergyCostWithFactor));
  auto start = []() -> engine::GameObject* {
    game::SouvenirPopupScript* c = Card();
    auto* button =
        c ? c->gameObject()->GetComponentInChildren<game::SouvenirButtonScript>(false) : nullptr;
    return button && Up(button->gameObject()) && Up(c->StartButton.get()) ? button->gameObject()
                                                                          : nullptr;
  };
  // Asked once up front, so a card without a start fails at once and names its view type instead
  // of waiting out the tap.
  if (!start()) {
    Fail("the card offers no start (" + Card()->SouvenirViewType + ")");
    co_return;
  }
  // Its start takes taps once it has been up a moment.
  co_await engine::WaitForSeconds(game::SouvenirButtonScript::kArmSeconds);
  const int64_t coinsBefore = game::CurrencyManager::Coins();
  auto quiz = [] { return game::QuestionController::IsShown(); };
  // Uses Shown and not Card(), which is null for a loading card too and would take that for a
  // closed one.
  auto cardGone = [] { return !Shown<game::SouvenirPopupScript>(); };
  // WhenAny gives the place of the wait that finished first: 0 is the tap, 1 the time running out.
  const size_t tapped = co_await engine::WhenAny(TapWhenSeen("the sight's start", start),
                                                 engine::WaitForSeconds(kReachSeconds));
  if (tapped != 0) {
    Fail("the start is out of reach");
    co_return;
  }
  Say("tapped the start");
  const ReplyText applied = std::make_shared<std::optional<std::optional<std::string>>>();
  bool watched = false;

  Step("answering the souvenir quiz");
  // The request may not be out yet at the first check, so WatchReply is tried at each one until it
  // takes hold, and not again after that.
  auto quizOrGone = [&quiz, &cardGone, &applied, &watched] {
    if (!watched) watched = WatchReply(game::Souvenir::kApplyScript, applied);
    return quiz() || cardGone();
  };
  // The card going away is no verdict yet, so the quiz gets a second wait of its own: a card gone
  // after one second and a quiz up two seconds later still counts as begun. Only when both waits
  // are over without a quiz does the round fail.
  if (co_await engine::WithTimeout(engine::WaitUntil(quizOrGone), kQuizSeconds) || !quiz()) {
    // A refused start closes the card again.
    co_await engine::WithTimeout(engine::WaitUntil(quiz), kQuizSeconds);
    if (!quiz()) {
      std::string state;
      if (game::SouvenirPopupScript* c = Card())
        state =
            "; the sight is " +
            std::string(game::SightPopupState::SouvenirStatus() == game::SightPinPointStatus::Locked
                            ? "locked"
                            : "open") +
            (c->allowPlay ? "" : ", its play not allowed") +
            (c->SceneName.empty() ? ", without its quiz" : "");
      Fail("the souvenir quiz did not begin; " + std::string(game::Souvenir::kApplyScript) +
           " answered " + Told(applied) + state);
      co_return;
    }
  }
  Say("the souvenir quiz began");
  // Both number and slot count from 0 and are told from 1: number 0 and slot 2 in a quiz of five
  // read "question 1 of 5" and answer 3.
  auto told = [this](const game::QuestionController& q, int number, size_t slot) {
    const game::Question& question = q.questions[static_cast<size_t>(number)].question;
    Say("question " + std::to_string(number + 1) + " of " + std::to_string(q.questions.size()) +
        ": " + question.question + " -> " + std::to_string(slot + 1) + " " +
        question.answers[slot].answer);
  };
  co_await AnswerEachQuestion(RightAnswer, told);

  Step("reading the sight's result");
  auto up = [] { return Result() != nullptr; };
  auto counted = [] { return Result() && Result()->waitingForTap; };
  // True here means the time ran out. ReadyOrGone also ends early when the popup came and went,
  // and the two cases get different reasons below.
  const bool read = co_await engine::WithTimeout(ReadyOrGone(up, counted), kResultSeconds);
  if (!counted()) {
    Fail(read ? "the result did not come" : "the result closed without its coins");
    co_return;
  }
  // Copied now, since the tap to continue closes the popup that holds them.
  const int64_t gained = Result()->coinsGained;
  const bool completed = Result()->souvenirCompleted;
  Say("the result: " + std::to_string(gained) + " coins, " +
      (completed ? "completed" : "not completed"));
  // Searches the direct children only, the same backdrop the text view describes as "continues".
  // Once the result has ended it is no longer a target.
  auto backdrop = []() -> engine::GameObject* {
    game::PostSouvenirPopupScript* r = Result();
    if (!r || !r->waitingForTap || r->ended) return nullptr;
    for (engine::Transform* t : r->transform()->children())
      if (t->gameObject()->name() == "Backdrop") return t->gameObject();
    return nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the result's tap to continue", backdrop),
                                   kReachSeconds)) {
    Fail("the result's tap to continue is out of reach");
    co_return;
  }
  Say("tapped to continue");

  Step("waiting for the next sight's cinematic");
  auto closed = [] { return Result() == nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(closed), kOpenSeconds)) {
    Fail("the result did not close");
    co_return;
  }
  // A cinematic is due only when this play completed the sight for the first time. Waiting for one
  // after a replay or an incomplete result would fail a round that went well.
  if (completed && !before) {
    auto runs = [] { return game::SightPinPointScript::PendingCinematic(); };
    // Its beginning has to be seen first: the wait for its end would hold at once while none is
    // pending.
    if (co_await engine::WithTimeout(engine::WaitUntil(runs), kCinematicComesSeconds)) {
      Fail("the next sight's cinematic did not come");
      co_return;
    }
    Say("the next sight's cinematic began");
    auto over = [] { return !game::SightPinPointScript::PendingCinematic(); };
    if (co_await engine::WithTimeout(engine::WaitUntil(over), kCinematicSeconds)) {
      Fail("the next sight's cinematic did not end");
      co_return;
    }
    Say("the next sight's cinematic ended");
  } else {
    Say(completed ? "no cinematic: the sight was completed before" : "no cinematic");
  }
  // A second of calm lets the totals and the next sight's state settle before they are read for
  // the summary.
  co_await WaitCalm(PopupOrLoading, 1);
  played_ = title + ", " + std::to_string(gained) + " coins, " +
            (completed ? "completed" : "not completed") + ", next sight " + State(2);
  Say("coins " + std::to_string(coinsBefore) + " -> " +
      std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
      std::to_string(game::CurrencyManager::Tickets()) + "; next sight: " + State(2));
}

}  // namespace trekvale
