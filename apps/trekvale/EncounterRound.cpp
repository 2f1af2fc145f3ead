/*
 * Plays one encounter through the same buttons a player has. Steps first rules out the cases where
 * none can be played, then opens the popup, hands over to Talk until the popup is gone, and
 * compares the totals from before and after. A reason in skipped_ ends the round without a
 * failure, while Fail marks one that broke off; Summary tells these apart. The popup is looked up
 * anew at each use, since it can go during any wait.
 */
#include "EncounterRound.h"

#include "EncounterDescribers.h"
#include "Shown.h"
#include "StreetRound.h"
#include "TripRound.h"
#include "game/activities/EncounterPopupScript.h"
#include "game/activities/EncountersManager.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace trekvale {
namespace {

game::EncounterPopupScript* Popup() { return Shown<game::EncounterPopupScript>(); }

// Gives the first answer button that is up, or null once an answer is taken or the encounter is
// ending, so one step is not answered twice.
game::EncounterConversationAnswerButton* FirstAnswer() {
  game::EncounterPopupScript* popup = Popup();
  if (!popup || popup->answered || popup->ending) return nullptr;
  for (const auto& answer : popup->AnswerButtons)
    if (answer && Up(answer->gameObject())) return answer.get();
  return nullptr;
}

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

}  // namespace

// The skipped reason is tested before outcome_, which stays empty when nothing was played. A round
// neither ok nor failed gets the bare sentence without a reason.
std::string EncounterRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no encounter (" + skipped_ + ")";
  if (ok()) return outcome_;
  std::string s = "no encounter answered";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine EncounterRound::Talk(std::string& why) {
  // What the target showed when it was last looked for: the tap's.
  std::string said;
  std::string saying;
  // Offers the next bubble only while no answer is up, so this target and the answer below are not
  // both tappable. The text is kept at the look, because the tap replaces the bubble before the
  // line is logged.
  auto next = [&said]() -> engine::GameObject* {
    game::EncounterPopupScript* popup = Popup();
    if (!popup || FirstAnswer() || popup->ending || !Up(popup->NextBubbleButton.get()))
      return nullptr;
    said = popup->CharacterText ? popup->CharacterText->ParsedText() : std::string();
    return popup->NextBubbleButton.get();
  };
  auto answer = [&saying]() -> engine::GameObject* {
    game::EncounterConversationAnswerButton* first = FirstAnswer();
    if (!first) return nullptr;
    saying = EncounterAnswerText(first->Answer);
    return first->gameObject();
  };
  auto gone = [] { return Popup() == nullptr; };
  for (int taps = 0; taps < kMostTaps; ++taps) {
    game::EncounterPopupScript* popup = Popup();
    // Copied before the wait, as the popup may be gone when the wait ends.
    const std::string name = popup && popup->encounter ? popup->encounter->Name : "";
    // The result is the position of the wait that finished first: 0 a bubble, 1 an answer, 2 the
    // popup gone, 3 the time run out. Reordering the arguments means reordering the cases below.
    const size_t got = co_await engine::WhenAny(
        TapWhenSeen("the next bubble", next), TapWhenSeen("the first answer", answer),
        engine::WaitUntil(gone), engine::WaitForSeconds(kOpenSeconds));
    switch (got) {
      case 0: {
        std::string line;
        if (!said.empty()) {
          line += name;
          line += ": \"";
          line += said;
          line += "\"; ";
        }
        line += "tapped the next bubble";
        Say(line);
        break;
      }
      case 1:
        Say("answered " + saying);
        break;
      case 2:
        // Leaves `why` empty, which the caller takes as a good end.
        co_return;
      default:
        why = "the encounter stopped";
        co_return;
    }
  }
  why = "the encounter did not end after " + std::to_string(kMostTaps) + " taps";
}

engine::Routine EncounterRound::Steps() {
  Step("waiting for the day's encounter");
  co_await WaitCalm(PopupOrLoading, 0);
  if (!trip_.arrived()) {
    skipped_ = "no trip was taken";
  } else if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the encounter is played by day";
  } else {
    auto asked = [] {
      // No pending calls alone would also hold before the day's request has gone out, so
      // QzDayTried must be true as well before "none" is believed.
      return game::EncountersManager::NextEncounter().has_value() ||
             (game::EncountersManager::QzDayTried() && game::WwwManager::PendingCalls().empty());
    };
    // The timeout's result is not needed: the next check looks at whether an encounter came.
    co_await engine::WithTimeout(engine::WaitUntil(asked), kOpenSeconds);
    if (!game::EncountersManager::NextEncounter())
      skipped_ = "no encounter waits in " + CityName() + " this day period";
  }
  if (!skipped_.empty()) {
    Say("none played: " + skipped_);
    co_return;
  }
  // A copy, because the manager drops its waiting encounter at the end, while the name is still
  // needed for the closing lines.
  const game::Encounter waiting = *game::EncountersManager::NextEncounter();
  const int64_t coins = game::CurrencyManager::Coins();
  const int64_t tickets = game::CurrencyManager::Tickets();

  Step("opening the encounter");
  auto place = []() -> engine::GameObject* { return NoPopup() ? StreetRound::Place() : nullptr; };
  // place() is asked first so that no time is spent when no place is up. WithTimeout gives true
  // when time ran out, so `!` means the tap was made.
  if (place() && !co_await engine::WithTimeout(TapWhenSeen("a street question's place", place),
                                               kReachSeconds)) {
    Say("tapped a street question's place");
  } else {
    game::EncountersManager::ShowEncounter();
    Say("no street question's place is up; opened the encounter as the place does");
  }
  // The popup alone is not enough; Talk needs its first step to be there.
  auto shown = [] { return Popup() && Popup()->Step(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(shown), kOpenSeconds)) {
    Fail("the encounter did not open");
    co_return;
  }
  Say(std::string(game::EncounterPopupScript::kPopupName) + " shows " + waiting.Name + ", " +
      std::to_string(waiting.Conversation.size()) + " steps");

  Step("talking to " + waiting.Name);
  std::string why;
  co_await Talk(why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  if (game::EncountersManager::NextEncounter()) {
    Fail("the encounter still waits after its end");
    co_return;
  }
  // The rewards show when the popups are gone, and the totals come back.
  co_await engine::WaitForSeconds(1);
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the reward's popup did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  const std::string totals = "coins " + std::to_string(coins) + " -> " +
                             std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
                             std::to_string(tickets) + " -> " +
                             std::to_string(game::CurrencyManager::Tickets());
  outcome_ = "encounter with " + waiting.Name + " answered, " + totals;
  Say("answered the encounter with " + waiting.Name + "; " + totals);
}

}  // namespace trekvale
