#include "DiplomaRound.h"

#include "FindPlace.h"
#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaHeaderBar.h"
#include "game/quiz/diploma/CityDiplomaPlayButton.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

game::CityDiplomaPopup* Popup() {
  auto* popup = engine::FindObjectOfType<game::CityDiplomaPopup>();
  return popup && Up(popup->gameObject()) ? popup : nullptr;
}

struct LevelView {
  int requirement, streak, tickets;
  bool completed, claimed;
};

LevelView Level(const game::CityDiplomaPopup& p, int n) {
  if (n == 1) return {p.Requirement1, p.Streak1, p.Tickets1, p.Completed1, p.Claimed1};
  if (n == 2) return {p.Requirement2, p.Streak2, p.Tickets2, p.Completed2, p.Claimed2};
  return {p.Requirement3, p.Streak3, p.Tickets3, p.Completed3, p.Claimed3};
}

game::CityDiplomaPlayButton* Button(const game::CityDiplomaPopup& popup, int n) {
  const size_t i = static_cast<size_t>(n - 1);
  return i < popup.Buttons.size() ? popup.Buttons[i].get() : nullptr;
}

// The popup has read its reply once its buttons are revealed.
bool Ready(const game::CityDiplomaPopup& popup) {
  return !popup.ButtonContainers.empty() && Up(popup.ButtonContainers.back().get());
}

std::string State(const game::CityDiplomaPopup& popup, int n) {
  const LevelView level = Level(popup, n);
  if (level.completed) return level.claimed ? "completed, chest claimed" : "completed, chest waits";
  game::CityDiplomaPlayButton* button = Button(popup, n);
  return button && Up(button->TicketsContainer.get()) ? "playable" : "locked";
}

}  // namespace

engine::GameObject* DiplomaRound::Place() {
  return FindPlace([](game::PinPointScript& place) {
    return place.PinpointType == game::PinPointTypes::CITY_DIPLOMA && place.IsShown() &&
           place.mayClick;
  });
}

std::string DiplomaRound::Levels(const game::CityDiplomaPopup& popup) {
  std::string s;
  for (int n = 1; n <= game::CityDiplomaPopup::kLevels; ++n) {
    const LevelView level = Level(popup, n);
    if (n > 1) s += "; ";
    s += "level " + std::to_string(n) + ": streak " + std::to_string(level.streak) + " of " +
         std::to_string(level.requirement) + ", " + std::to_string(level.tickets) + " tickets, " +
         State(popup, n);
  }
  return s;
}

std::string DiplomaRound::StepName() const {
  switch (step_) {
    case Step::TapPlace:
      return "tapping the city diploma's place";
    case Step::Levels:
      return "reading the levels";
    case Step::Start:
      return "starting level 1";
    case Step::Run:
      return "playing the level 1 run";
    case Step::Back:
      return "reading the level after the run";
    case Step::Close:
      return "closing the city diploma";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string DiplomaRound::Summary() const {
  std::string s = "diploma level 1 ";
  if (!played_.empty())
    s += played_;
  else if (step_ == Step::Done)
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

bool DiplomaRound::PlayQuestion() {
  game::QuestionController* quiz = game::QuestionController::Instance();
  if (!game::QuestionController::IsShown() || !quiz || !Up(quiz->gameObject())) return false;
  const int number = quiz->currentQuestionNumber;
  if (!quiz->mayClick || number == answered_ || number < 0 ||
      number >= static_cast<int>(quiz->questions.size()))
    return true;
  const game::Question& question = quiz->questions[static_cast<size_t>(number)].question;
  game::CityDiplomaHeaderBar* bar =
      quiz->CityDiplomaHeader
          ? quiz->CityDiplomaHeader->GetComponentInChildren<game::CityDiplomaHeaderBar>(true)
          : nullptr;
  // Right answers until the level's streak is reached; then wrong ones end
  // the run, the streak kept.
  if (bar && bar->Completed()) reached_ = true;
  const bool right = !reached_;
  size_t slot = question.answers.size();
  for (size_t i = 0; i < question.answers.size(); ++i)
    if (question.answers[i].correct == right) {
      slot = i;
      break;
    }
  if (slot >= quiz->answerObjects.size()) return true;
  if (!TapWhenSeen(quiz->answerObjects[slot].get())) return true;
  seenAt_ = -1;
  answered_ = number;
  if (right) ++right_;
  Say("question " + std::to_string(number + 1) + ": " + question.question + " -> " +
      question.answers[slot].answer + (right ? " (right)" : " (wrong, the level reached)") +
      (bar ? "; streak so far " + std::to_string(bar->CurrentValue) + " of " +
                 std::to_string(bar->MaxValue)
           : std::string()));
  return true;
}

bool DiplomaRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::TapPlace: {
      if (Busy()) return false;
      // The diploma's place is a day's; a run that finds the city at night
      // (after an earlier run's night switch) tells so.
      if (game::Player::Data().timeStatus == game::DayTime::Night) {
        why_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
               ", and the diploma's place is a day's";
        Say("not played: " + why_);
        Next(Step::Done);
        return true;
      }
      engine::GameObject* place = Place();
      if (!place) return GaveUp(kPlaceSeconds, "the city shows no diploma place");
      coinsBefore_ = game::CurrencyManager::Coins();
      ticketsBefore_ = game::CurrencyManager::Tickets();
      if (!TapWhenSeen(place)) return false;
      Say("tapped the city diploma's place; coins " + std::to_string(coinsBefore_) + ", tickets " +
          std::to_string(ticketsBefore_) + ", energy " +
          std::to_string(game::CurrencyManager::Energy()));
      Next(Step::Levels);
      return false;
    }
    case Step::Levels: {
      game::CityDiplomaPopup* popup = Popup();
      if (PopupWentAway(popup != nullptr)) {
        // It destroys itself on a refused reply.
        Fail("the popup closed without its levels");
        return true;
      }
      if (!popup || !Ready(*popup))
        return GaveUp(kOpenSeconds, popup ? "the levels did not come" : "the popup did not open");
      Say(game::CityDiplomaPopup::kTemplateName + std::string(" shows ") +
          (popup->CityName ? popup->CityName->text : std::string("?")) + "; " + Levels(*popup));
      const LevelView level = Level(*popup, kLevel);
      if (level.tickets > game::CurrencyManager::Tickets()) {
        // He cannot pay: the game says so, and the round ends there.
        why_ = "it costs " + std::to_string(level.tickets) + " tickets, he has " +
               std::to_string(game::CurrencyManager::Tickets());
        Say("level 1 not played: " + why_);
        Next(Step::Close);
        return false;
      }
      Next(Step::Start);
      return false;
    }
    case Step::Start: {
      game::CityDiplomaPopup* popup = Popup();
      if (game::QuestionController::IsShown()) {
        Say("level 1 started; tickets " + std::to_string(ticketsBefore_) + " -> " +
            std::to_string(game::CurrencyManager::Tickets()) + ", energy " +
            std::to_string(game::CurrencyManager::Energy()));
        Next(Step::Run);
        return false;
      }
      if (GaveUp(kOpenSeconds, "the run did not start after " + std::to_string(taps_) +
                                   " taps on its button" +
                                   (popup && popup->started ? ", the popup starting it" : "")))
        return true;
      if (popup) {
        game::CityDiplomaPlayButton* button = Button(*popup, kLevel);
        if (!popup->started && button && TapWhenSeen(button->gameObject())) {
          seenAt_ = -1;
          ++taps_;
        }
      }
      return false;
    }
    case Step::Run: {
      if (PlayQuestion()) return false;
      // The run is over once the quiz has gone and the city has opened the
      // popup again with the run's result.
      game::CityDiplomaPopup* popup = Popup();
      if (popup && popup->TriedLevel() == kLevel) {
        Next(Step::Back);
        return false;
      }
      if (waited > 60 && !game::QuestionController::IsShown()) {
        Fail("the popup did not open again after the run");
        return true;
      }
      return false;
    }
    case Step::Back: {
      game::CityDiplomaPopup* popup = Popup();
      if (!popup || !Ready(*popup))
        return GaveUp(kOpenSeconds, "the levels did not come after the run");
      const LevelView level = Level(*popup, kLevel);
      state_ = State(*popup, kLevel);
      played_ = "played, " + std::to_string(right_) + " right, streak " +
                std::to_string(level.streak) + " of " + std::to_string(level.requirement) + ", " +
                state_ + ", coins " + std::to_string(coinsBefore_) + " -> " +
                std::to_string(game::CurrencyManager::Coins());
      Say("after the run: " + Levels(*popup));
      Say("level 1: " + played_);
      Next(Step::Close);
      return false;
    }
    case Step::Close: {
      if (!CloseAllPopups()) return false;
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
