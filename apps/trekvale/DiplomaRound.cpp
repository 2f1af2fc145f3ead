/*
 * Takes the city diploma's first level from the tap on its place to the state shown after the run.
 * Steps() waits for the popup's levels, compares the price with the tickets, taps the play button
 * until the quiz is up, and answers through two callbacks that share reached_ and right_. It then
 * waits for the popup to come back with the tried level and reads it again. Night and a price too
 * high end the round with why_ set but without Fail(); played_ is filled only after the final
 * state was read.
 */
#include "DiplomaRound.h"

#include "FindPlace.h"
#include "QuizSteps.h"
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

// Looked up anew at each call, because the popup can close itself and is opened again after the
// run. Callers should not keep the pointer across a wait that may see it go.
game::CityDiplomaPopup* Popup() {
  auto* popup = engine::FindObjectOfType<game::CityDiplomaPopup>();
  return popup && Up(popup->gameObject()) ? popup : nullptr;
}

struct LevelView {
  int requirement, streak, tickets;
  bool completed, claimed;
};

// Gathers the popup's numbered fields into one view. Any n other than 1 or 2 reads level 3, so
// callers keep n within 1 to 3.
LevelView Level(const game::CityDiplomaPopup& p, int n) {
  if (n == 1) return {p.Requirement1, p.Streak1, p.Tickets1, p.Completed1, p.Claimed1};
  if (n == 2) return {p.Requirement2, p.Streak2, p.Tickets2, p.Completed2, p.Claimed2};
  return {p.Requirement3, p.Streak3, p.Tickets3, p.Completed3, p.Claimed3};
}

game::CityDiplomaPlayButton* Button(const game::CityDiplomaPopup& popup, int n) {
  // Levels count from 1 and Buttons from 0: level 1 is index 0. An n of 0 would wrap to a huge
  // index, which the size test turns into null.
  const size_t i = static_cast<size_t>(n - 1);
  return i < popup.Buttons.size() ? popup.Buttons[i].get() : nullptr;
}

// The popup has read its reply once its buttons are revealed.
bool Ready(const game::CityDiplomaPopup& popup) {
  return !popup.ButtonContainers.empty() && Up(popup.ButtonContainers.back().get());
}

// Completion is tested first, so the button matters only for an unfinished level. Such a level is
// "playable" when its button's TicketsContainer is up; a missing button reads as "locked".
std::string State(const game::CityDiplomaPopup& popup, int n) {
  const LevelView level = Level(popup, n);
  if (level.completed) return level.claimed ? "completed, chest claimed" : "completed, chest waits";
  game::CityDiplomaPlayButton* button = Button(popup, n);
  return button && Up(button->TicketsContainer.get()) ? "playable" : "locked";
}

game::CityDiplomaHeaderBar* Bar(const game::QuestionController& quiz) {
  return quiz.CityDiplomaHeader
             ? quiz.CityDiplomaHeader->GetComponentInChildren<game::CityDiplomaHeaderBar>(true)
             : nullptr;
}

}  // namespace

// Null until a diploma place is both shown and clickable, which lets the tap's wait poll it.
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

// A filled played_ wins over why_. For a level he could not pay for, the line reads like "diploma
// level 1 not played (it costs 20 tickets, he has 5)".
std::string DiplomaRound::Summary() const {
  std::string s = "diploma level 1 ";
  if (!played_.empty())
    s += played_;
  else if (ok())
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine DiplomaRound::Steps() {
  Step("tapping the city diploma's place");
  co_await WaitCalm(PopupOrLoading, 0);
  // The diploma's place is a day's; a run that finds the city at night
  // (after an earlier run's night switch) tells so.
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    why_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
           ", and the diploma's place is a day's";
    Say("not played: " + why_);
    co_return;
  }
  auto place = [] { return Place(); };
  if (!co_await TapOnceUp("the diploma's place", place, kPlaceSeconds)) {
    Fail("the city shows no diploma place");
    co_return;
  }
  // Both totals are taken before the level is paid for, as the starting values of the "->" pairs
  // told later.
  coinsBefore_ = game::CurrencyManager::Coins();
  ticketsBefore_ = game::CurrencyManager::Tickets();
  Say("tapped the city diploma's place; coins " + std::to_string(coinsBefore_) + ", tickets " +
      std::to_string(ticketsBefore_) + ", energy " +
      std::to_string(game::CurrencyManager::Energy()));

  Step("reading the levels");
  auto up = [] { return Popup() != nullptr; };
  // Dereferences Popup() without a test, so it may be asked only while up() holds.
  auto ready = [] { return Ready(*Popup()); };
  bool levels = false;
  if (co_await engine::WithTimeout(ReadyOrGone(up, ready), kOpenSeconds)) {
    Fail(Popup() ? "the levels did not come" : "the popup did not open");
    co_return;
  }
  // It destroys itself on a refused reply.
  if (!Popup()) {
    Fail("the popup closed without its levels");
    co_return;
  }
  game::CityDiplomaPopup* popup = Popup();
  Say(game::CityDiplomaPopup::kTemplateName + std::string(" shows ") +
      (popup->CityName ? popup->CityName->text : std::string("?")) + "; " + Levels(*popup));
  const LevelView level = Level(*popup, kLevel);
  // From here levels says whether he can pay, not whether the levels came. An exact match is
  // enough: a price of 20 with 20 tickets goes on to play.
  levels = level.tickets <= game::CurrencyManager::Tickets();
  if (!levels) {
    // He cannot pay: the game says so, and the round ends there.
    why_ = "it costs " + std::to_string(level.tickets) + " tickets, he has " +
           std::to_string(game::CurrencyManager::Tickets());
    Say("level 1 not played: " + why_);
  } else {
    Step("starting level 1");
    auto started = [] { return game::QuestionController::IsShown(); };
    auto button = []() -> engine::GameObject* {
      game::CityDiplomaPopup* popup = Popup();
      // Gives no button once the popup has started the run, so a slow start is not tapped a second
      // time.
      game::CityDiplomaPlayButton* button =
          popup && !popup->started ? Button(*popup, kLevel) : nullptr;
      return button ? button->gameObject() : nullptr;
    };
    // Taken once, outside the loop, so all taps share one window: after a tap at 3 seconds, the
    // next wait has 5 of the 8 left.
    const double from = engine::Time::time();
    for (;;) {
      // The index tells which wait ended first: 0 the quiz is up, 1 a tap was made, 2 the time ran
      // out. After a tap the loop waits again, for the start or for a button that can still be
      // tapped.
      const size_t first = co_await engine::WhenAny(
          engine::WaitUntil(started), TapWhenSeen("level 1's button", button),
          engine::WaitForSeconds(kOpenSeconds - (engine::Time::time() - from)));
      if (first == 0) break;
      if (first == 1) {
        ++taps_;
        continue;
      }
      game::CityDiplomaPopup* now = Popup();
      Fail("the run did not start after " + std::to_string(taps_) + " taps on its button" +
           (now && now->started ? ", the popup starting it" : ""));
      co_return;
    }
    Say("level 1 started; tickets " + std::to_string(ticketsBefore_) + " -> " +
        std::to_string(game::CurrencyManager::Tickets()) + ", energy " +
        std::to_string(game::CurrencyManager::Energy()));

    Step("playing the level 1 run");
    const double runFrom = engine::Time::time();
    // Right answers until the level's streak is reached; then wrong ones
    // end the run, the streak kept.
    auto pick = [this](const game::QuestionController& quiz,
                       const game::Question& question) -> std::optional<size_t> {
      // Once set, reached_ stays set, so a later change of the bar cannot bring the right answers
      // back.
      if (game::CityDiplomaHeaderBar* bar = Bar(quiz); bar && bar->Completed()) reached_ = true;
      // While reached_ is false this finds the first correct answer, afterwards the first wrong
      // one. If no answer fits, the result is nullopt.
      for (size_t i = 0; i < question.answers.size(); ++i)
        if (question.answers[i].correct == !reached_) return i;
      return std::nullopt;
    };
    auto told = [this](const game::QuestionController& quiz, int number, size_t slot) {
      const game::Question& question = quiz.questions[static_cast<size_t>(number)].question;
      // Relies on pick having run for this same question: reached_ then still tells which kind of
      // answer was chosen. The number counts from 0, so question 0 is told as "question 1".
      const bool right = !reached_;
      if (right) ++right_;
      game::CityDiplomaHeaderBar* bar = Bar(quiz);
      Say("question " + std::to_string(number + 1) + ": " + question.question + " -> " +
          question.answers[slot].answer + (right ? " (right)" : " (wrong, the level reached)") +
          (bar ? "; streak so far " + std::to_string(bar->CurrentValue) + " of " +
                     std::to_string(bar->MaxValue)
               : std::string()));
    };
    co_await AnswerEachQuestion(pick, told);
    // The run is over once the quiz has gone and the city has opened the
    // popup again with the run's result.
    auto back = [] {
      game::CityDiplomaPopup* popup = Popup();
      // The tried level sets the popup opened after the run apart from one that carries no result
      // for this level.
      return popup && popup->TriedLevel() == kLevel;
    };
    // The time spent answering counts too: a run of 45 seconds leaves 15 of the 60, and one of 70
    // leaves 0, not a negative wait.
    const double left = kRunSeconds - (engine::Time::time() - runFrom);
    if (co_await engine::WithTimeout(engine::WaitUntil(back), left > 0 ? left : 0)) {
      Fail("the popup did not open again after the run");
      co_return;
    }

    Step("reading the level after the run");
    // Tests for null itself, unlike ready above, since a plain WaitUntil does not watch for the
    // popup going away; in that case the wait runs to its timeout.
    auto readyAgain = [] {
      game::CityDiplomaPopup* popup = Popup();
      return popup && Ready(*popup);
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(readyAgain), kOpenSeconds)) {
      Fail("the levels did not come after the run");
      co_return;
    }
    // Fetched again because the pointer from before the run may belong to a popup that has since
    // been closed.
    popup = Popup();
    const LevelView after = Level(*popup, kLevel);
    state_ = State(*popup, kLevel);
    played_ = "played, " + std::to_string(right_) + " right, streak " +
              std::to_string(after.streak) + " of " + std::to_string(after.requirement) + ", " +
              state_ + ", coins " + std::to_string(coinsBefore_) + " -> " +
              std::to_string(game::CurrencyManager::Coins());
    Say("after the run: " + Levels(*popup));
    Say("level 1: " + played_);
  }

  // Reached both after a played level and after one he could not pay for, so the popup is closed
  // either way.
  Step("closing the city diploma");
  co_await CloseAllPopups();
}

}  // namespace trekvale
