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

bool StreetRound::Locked() {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return false;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(true))
    if (place->PinpointType == game::PinPointTypes::SINGLEQUESTION && !place->IsTypeUnlocked())
      return true;
  return false;
}

std::string StreetRound::StepName() const {
  switch (step_) {
    case Step::TapPlace:
      return "tapping the street question's place";
    case Step::Answer:
      return "answering the street question";
    case Step::Closing:
      return "waiting for the popup to close";
    case Step::Paid:
      return "counting the coins";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string StreetRound::Summary() const {
  std::string s = "street question ";
  if (step_ == Step::Done)
    s += "answered, coins " + std::to_string(coinsBefore_) + " -> " +
         std::to_string(game::CurrencyManager::Coins());
  else
    s += "not answered";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

bool StreetRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::TapPlace: {
      if (Busy()) return false;
      engine::GameObject* place = Place();
      if (!place) {
        if (waited <= kPlaceSeconds) return false;
        // The first city keeps its street questions locked until its
        // onboarding opens them; the round opens one as its place does.
        if (!Locked()) {
          Fail("the city shows no street question");
          return true;
        }
        coinsBefore_ = game::CurrencyManager::Coins();
        game::ParameterPassing::PutParameter(game::PinPointScript::kSingleQuestionKey, "1");
        game::ParameterPassing::PutParameter(game::PinPointScript::kCityIdKey,
                                             std::to_string(game::Player::Data().currentCityId));
        game::ParameterPassing::PutParameter(game::PinPointScript::kKeyQuestionKey, "0");
        if (game::PopupsManager* popups = game::PopupsManager::Instance())
          popups->ShowPopup(game::PinPointScript::kSingleQuestionPopup, true, false, false, false,
                            true, true);
        Say("the city's street questions are locked here; opened one as its place does; coins " +
            std::to_string(coinsBefore_) + ", energy " +
            std::to_string(game::CurrencyManager::Energy()));
        Next(Step::Answer);
        return false;
      }
      coinsBefore_ = game::CurrencyManager::Coins();
      if (!TapWhenSeen(place)) return false;
      Say("tapped the street question's place " + place->name() + "; coins " +
          std::to_string(coinsBefore_) + ", energy " +
          std::to_string(game::CurrencyManager::Energy()));
      Next(Step::Answer);
      return false;
    }
    case Step::Answer: {
      game::SingleQuestion2Controller* popup = Popup();
      // It closes itself when the city has no question or the reply is
      // refused.
      if (PopupWentAway(popup != nullptr)) {
        Fail("the popup closed without a question");
        return true;
      }
      if (!popup) return GaveUp(kOpenSeconds, "the popup did not open");
      if (!popup->QuestionStarted || popup->Answered || !popup->Question)
        return !popup->QuestionStarted && GaveUp(kOpenSeconds, "no question came");
      game::SingleQuestion2Answer* right = nullptr;
      for (const auto& answer : popup->Answers)
        if (answer && answer->IsCorrect) right = answer.get();
      if (!right) {
        Fail("the question has no right answer");
        return true;
      }
      if (!TapWhenSeen(right->gameObject())) return false;
      if (question_.empty())
        Say("question: " + popup->Question->Question + " -> " +
            popup->Question->CorrectAlternative + "; pays " +
            std::to_string(popup->Question->Salary) + "; " +
            (popup->TimerText ? popup->TimerText->text : std::string("?")) + " s left");
      question_ = popup->Question->Question;
      salary_ = popup->Question->Salary;
      Next(Step::Closing);
      return false;
    }
    case Step::Closing: {
      game::SingleQuestion2Controller* popup = Popup();
      if (popup && !popup->Answered) {
        // The tap did not reach it: tap again.
        if (waited > 2) Next(Step::Answer);
        return false;
      }
      if (!NoPopup()) return false;
      Say("the popup closed");
      Next(Step::Paid);
      return false;
    }
    case Step::Paid: {
      const int64_t coins = game::CurrencyManager::Coins();
      if (coins < coinsBefore_ + salary_ || game::CurrencyManager::Loading() || !NoPopup())
        return GaveUp(kPaySeconds, "the coins stayed at " + std::to_string(coins) + ", " +
                                       std::to_string(salary_) + " were earned");
      Say("coins before " + std::to_string(coinsBefore_) + ", after " + std::to_string(coins));
      Next(Step::Done);
      return true;
    }
    case Step::Done:
    case Step::Failed:
      return true;
  }
  return false;
}

}  // namespace trekvale
