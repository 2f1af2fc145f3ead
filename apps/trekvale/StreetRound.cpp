/*
 * Runs one street question as a coroutine: get the popup open, tap the right answer, wait for the
 * popup to go, then wait for the coins. Where the question or the coins do not come in time, Steps
 * ends through Fail and co_return. Summary later reads the counts and texts that Steps leaves in
 * the members, so the starting balance is taken before anything is answered. The popup is looked
 * up afresh through Popup(), because it can close between two awaits.
 */
#include "StreetRound.h"

#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/street/SingleQuestion2.h"
#include "game/quiz/street/SingleQuestion2Answer.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

// Null both when no controller exists and when one exists but is not up, so callers need only one
// test for an open popup.
game::SingleQuestion2Controller* Popup() {
  auto* popup = engine::FindObjectOfType<game::SingleQuestion2Controller>();
  return popup && Up(popup->gameObject()) ? popup : nullptr;
}

}  // namespace

engine::GameObject* StreetRound::Place() {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false))
    if (place->PinpointType == game::PinPointTypes::SINGLEQUESTION && place->IsShown() &&
        place->mayClick)
      return place->gameObject();
  return nullptr;
}

// One locked place is enough, whether or not it is shown. Without a PinPoints object the answer is
// false, which sends Steps on to its night and failure cases.
bool StreetRound::Locked() {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return false;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(true))
    if (place->PinpointType == game::PinPointTypes::SINGLEQUESTION && !place->IsTypeUnlocked())
      return true;
  return false;
}

// A night without a question ends without Fail, so night_ is tested first; otherwise it would read
// as answered, with coins 0 -> 0.
std::string StreetRound::Summary() const {
  std::string s = "street question ";
  if (ok() && !night_.empty())
    s += "not asked (" + night_ + ")";
  else if (ok())
    s += "answered, coins " + std::to_string(coinsBefore_) + " -> " + std::to_string(coinsAfter_);
  else
    s += "not answered";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine StreetRound::Steps() {
  Step("tapping the street question's place");
  co_await WaitCalm(PopupOrLoading, 0);
  auto place = [] { return Place(); };
  if (co_await TapOnceUp("the street question's place", place, kPlaceSeconds)) {
    coinsBefore_ = game::CurrencyManager::Coins();
    Say("tapped the street question's place " + Place()->name() + "; coins " +
        std::to_string(coinsBefore_) + ", energy " +
        std::to_string(game::CurrencyManager::Energy()));
  } else if (Locked()) {
    // The first city keeps its street questions locked until its
    // onboarding opens them; the round opens one as its place does.
    coinsBefore_ = game::CurrencyManager::Coins();
    // The parameters go in before the popup is shown, so they are already there when it starts.
    game::ParameterPassing::PutParameter(game::PinPointScript::kSingleQuestionKey, "1");
    game::ParameterPassing::PutParameter(game::PinPointScript::kCityIdKey,
                                         std::to_string(game::Player::Data().currentCityId));
    game::ParameterPassing::PutParameter(game::PinPointScript::kKeyQuestionKey, "0");
    if (game::PopupsManager* popups = game::PopupsManager::Instance())
      popups->ShowPopup(game::PinPointScript::kSingleQuestionPopup, true, false, false, false, true,
                        true);
    Say("the city's street questions are locked here; opened one as its place does; coins " +
        std::to_string(coinsBefore_) + ", energy " +
        std::to_string(game::CurrencyManager::Energy()));
  } else if (game::Player::Data().timeStatus == game::DayTime::Night) {
    // Outside the first city the street's questions show by day only.
    night_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
             ", and the street questions show by day";
    Say("none asked: " + night_);
    co_return;
  } else {
    Fail("the city shows no street question");
    co_return;
  }

  auto up = [] { return Popup() != nullptr; };
  // Ready means started, not yet answered and with a question loaded. right() tests this first,
  // which also lets it use Popup() without a null check of its own.
  auto asked = [] {
    game::SingleQuestion2Controller* popup = Popup();
    return popup && popup->QuestionStarted && !popup->Answered && popup->Question;
  };
  auto right = [&asked]() -> engine::GameObject* {
    if (!asked()) return nullptr;
    for (const auto& answer : Popup()->Answers)
      if (answer && answer->IsCorrect) return answer->gameObject();
    return nullptr;
  };
  auto answered = [] {
    game::SingleQuestion2Controller* popup = Popup();
    return !popup || popup->Answered;
  };
  // Each turn waits for the question, taps, and gives the popup kRetapSeconds to take the answer.
  // WithTimeout yields true when the time ran out, so a tap that was taken leaves the loop and a
  // lost one starts another turn.
  for (;;) {
    Step("answering the street question");
    // It closes itself when the city has no question or the reply is
    // refused.
    if (co_await engine::WithTimeout(ReadyOrGone(up, asked), kOpenSeconds)) {
      Fail(Popup() ? "no question came" : "the popup did not open");
      co_return;
    }
    if (!Popup()) {
      Fail("the popup closed without a question");
      co_return;
    }
    if (!right()) {
      Fail("the question has no right answer");
      co_return;
    }
    co_await TapWhenSeen("the right answer", right);
    game::SingleQuestion2Controller* popup = Popup();
    // question_ is filled on the first turn, so a repeated tap does not announce the question
    // again.
    if (question_.empty())
      Say("question: " + popup->Question->Question + " -> " + popup->Question->CorrectAlternative +
          "; pays " + std::to_string(popup->Question->Salary) + "; " +
          (popup->TimerText ? popup->TimerText->text : std::string("?")) + " s left");
    question_ = popup->Question->Question;
    salary_ = popup->Question->Salary;

    Step("waiting for the popup to close");
    // A tap that did not reach it is made again.
    if (!co_await engine::WithTimeout(engine::WaitUntil(answered), kRetapSeconds)) break;
  }
  co_await engine::WaitUntil(NoPopup);
  Say("the popup closed");

  Step("counting the coins");
  // With 100 coins before and a salary of 25 the wait ends at 125 or more, once the manager is no
  // longer loading and no popup is up.
  auto paid = [this] {
    return game::CurrencyManager::Coins() >= coinsBefore_ + salary_ &&
           !game::CurrencyManager::Loading() && NoPopup();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(paid), kPaySeconds)) {
    Fail("the coins stayed at " + std::to_string(game::CurrencyManager::Coins()) + ", " +
         std::to_string(salary_) + " were earned");
    co_return;
  }
  coinsAfter_ = game::CurrencyManager::Coins();
  Say("coins before " + std::to_string(coinsBefore_) + ", after " + std::to_string(coinsAfter_));
}

}  // namespace trekvale
