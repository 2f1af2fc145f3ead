/*
 * Plays one half of a quest, the accept or the delivery, as chosen by part_. Both halves share the
 * path: check that the quest can be played, open the character's conversation, talk to its end,
 * then wait for the active quest id to change. Accepting adds a tap on the quest's card before the
 * popup closes. OpenCharacter and Talk report trouble through a string that stays empty on
 * success, and Steps turns a filled one into the round's failure. OpenCharacter also sets
 * questId_, on which the later checks and the outcome rest.
 */
#include "QuestRound.h"

#include "Shown.h"
#include "TripRound.h"
#include "engine/Time.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPopupScript.h"
#include "game/activities/QuestTalkScript.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

constexpr const char* kPickup = "PICKUP";
constexpr const char* kDropoff = "DROPOFF";

game::QuestPopupScript* Popup() { return Shown<game::QuestPopupScript>(); }

game::QuestTalkScript* Talker() {
  game::QuestPopupScript* popup = Popup();
  return popup && popup->Talker && Up(popup->Talker->gameObject()) ? popup->Talker.get() : nullptr;
}

// The first answer that is marked as success, not yet clicked and up. Leaving out clicked answers
// keeps the round from tapping the same one again while it is still on screen.
game::QuestConversationAnswerButton* YesAnswer() {
  game::QuestTalkScript* talker = Talker();
  if (!talker) return nullptr;
  for (const auto& answer : talker->AnswerButtons)
    if (answer && answer->success && !answer->clicked && Up(answer->gameObject()))
      return answer.get();
  return nullptr;
}

game::PinPointScript* Character() {
  game::QuestManager* quests = game::QuestManager::Instance();
  return quests && quests->ActivePinPoint
             ? quests->ActivePinPoint->GetComponentInChildren<game::PinPointScript>(true)
             : nullptr;
}

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

}  // namespace

// The skip is tested before the outcome because a skipped round is ok too, with outcome_ still
// empty.
std::string QuestRound::Summary() const {
  const std::string what = part_ == Part::Accept ? "quest accept" : "quest delivery";
  if (ok() && !skipped_.empty()) return "no " + what + " (" + skipped_ + ")";
  if (ok()) return outcome_;
  std::string s = "no " + what;
  if (failed()) s += " (" + why_ + ")";
  return s;
}

// Fills why on failure and leaves it untouched on success. It is held by reference across the
// waits, so the caller's string has to live until this routine ends.
engine::Routine QuestRound::OpenCharacter(std::string& why) {
  // A pinpoint may exist before it has a quest, so the id must be above 0 as well.
  auto stands = [] { return Character() && Character()->ObjectId > 0; };
  if (!stands()) {
    // The city read its quest when it came; the star claimed since may
    // have brought the character, and the city's quests are read again.
    if (game::QuestManager* quests = game::QuestManager::Instance()) {
      quests->RefreshQuests();
      Say("no quest character yet; read the city's quests again");
    }
  }
  if (co_await engine::WithTimeout(engine::WaitUntil(stands), kOpenSeconds)) {
    why = "no quest character stands in " + CityName();
    co_return;
  }
  engine::Ref<game::PinPointScript> character = Character();
  // Null while the character is hidden, not clickable or covered by a popup, so the tap is not
  // aimed at something that cannot take it.
  auto place = [&character]() -> engine::GameObject* {
    return character && character->IsShown() && character->mayClick && NoPopup()
               ? character->gameObject()
               : nullptr;
  };
  // Asking place() first sends a hidden character straight to the fallback without spending
  // kReachSeconds. A tap that times out ends there too.
  if (place() &&
      !co_await engine::WithTimeout(TapWhenSeen("the quest character", place), kReachSeconds)) {
    Say("tapped the quest character");
  } else {
    // The first city keeps its quest character hidden from a new player;
    // the round opens the conversation as the place does.
    game::PopupsManager* popups = game::PopupsManager::Instance();
    if (!popups || !character) {
      why = "nothing opens the quest character's conversation";
      co_return;
    }
    // The quest id is put in place before the popup is shown, so that it is there when the popup
    // comes to read it.
    game::ParameterPassing::PutParameter(game::PinPointScript::kQuestPopupIdKey,
                                         std::to_string(character->ObjectId));
    popups->ShowPopup(character->sceneToOpen.empty() ? game::QuestPopupScript::kPopupName
                                                     : character->sceneToOpen,
                      true, false, false, false, true, character->isCanvas);
    Say("the quest character is hidden here; opened the conversation as the place does");
  }
  // The popup can be up before its quest has loaded; the view type stays empty until then, and the
  // id and name are read after that.
  auto loaded = [] { return Popup() && !Popup()->QuestViewType.empty(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(loaded), kOpenSeconds)) {
    why = Popup() ? "the quest did not load" : "the conversation did not open";
    co_return;
  }
  questId_ = Popup()->QuestId;
  Say(std::string(game::QuestPopupScript::kPopupName) + " shows quest " + std::to_string(questId_) +
      " (" + Popup()->QuestViewType + ") with " + Popup()->CharacterName);
}

// Each pass races five waits, and the index of the first to finish tells what happened: a bubble
// tapped, an answer given, the card up, the popup gone, or time run out.
engine::Routine QuestRound::Talk(std::string& why) {
  // Withheld while a yes answer can be tapped, so the two taps in the race do not compete for the
  // same moment.
  auto next = []() -> engine::GameObject* {
    game::QuestTalkScript* talker = Talker();
    return talker && !YesAnswer() && !talker->ended && Up(talker->NextBubbleButton.get())
               ? talker->NextBubbleButton.get()
               : nullptr;
  };
  auto yes = []() -> engine::GameObject* {
    game::QuestConversationAnswerButton* answer = YesAnswer();
    return answer ? answer->gameObject() : nullptr;
  };
  auto card = [] {
    game::QuestPopupScript* popup = Popup();
    return popup && Up(popup->QuestContainer.get());
  };
  auto gone = [] { return Popup() == nullptr; };
  for (int taps = 0; taps < kMostTaps; ++taps) {
    game::QuestTalkScript* talker = Talker();
    // The bubble and answer texts are read before the wait, because after the tap the popup may
    // already show the next ones.
    const std::string said =
        talker && talker->CharacterText ? talker->CharacterText->ParsedText() : std::string();
    game::QuestConversationAnswerButton* answer = YesAnswer();
    const std::string saying = answer && answer->Text ? answer->Text->text : std::string();
    const size_t got = co_await engine::WhenAny(
        TapWhenSeen("the next bubble", next), TapWhenSeen("the yes answer", yes),
        engine::WaitUntil(card), engine::WaitUntil(gone), engine::WaitForSeconds(kOpenSeconds));
    switch (got) {
      case 0:
        Say(said.empty() ? std::string("tapped the next bubble")
                         : "\"" + said + "\"; tapped the next bubble");
        break;
      case 1:
        Say(saying.empty() ? std::string("answered yes") : "answered \"" + saying + "\"");
        break;
      // The card and the closed popup both end the talk without an error; the caller decides which
      // of them fits the half being played.
      case 2:
      case 3:
        co_return;
      default:
        why = "the conversation stopped";
        co_return;
    }
  }
  // Reached when kMostTaps taps brought neither the card nor the close; the cap keeps a repeating
  // conversation from holding the round forever.
  why = "the conversation did not end after " + std::to_string(kMostTaps) + " taps";
}

engine::Routine QuestRound::Steps() {
  const bool accept = part_ == Part::Accept;
  Step("finding the quest character");
  co_await WaitCalm(PopupOrLoading, 0);
  // Read before anything is tapped, since the delivery later compares it with the quest the
  // character holds.
  const int64_t active = game::QuestManager::ActiveQuestId();
  // The first reason that holds is the one told. Accepting needs the first city and no active
  // quest, delivering needs a trip taken and an active quest, and both need daytime.
  if (accept && game::Player::Data().currentCityId != TripRound::kFromCity)
    skipped_ = "he has left Rome already, for " + CityName();
  else if (!accept && !trip_.arrived())
    skipped_ = "no trip was taken";
  else if (game::Player::Data().timeStatus == game::DayTime::Night)
    skipped_ = "night in " + CityName() + ", and quests are played by day";
  else if (accept && active > 0)
    skipped_ = "quest " + std::to_string(active) + " is active already";
  else if (!accept && active <= 0)
    skipped_ = "no quest is active";
  if (!skipped_.empty()) {
    Say("none played: " + skipped_);
    co_return;
  }
  // The balances are taken before the conversation, so that the totals at the end show what the
  // quest changed.
  const int64_t coins = game::CurrencyManager::Coins();
  const int64_t tickets = game::CurrencyManager::Tickets();
  std::string why;
  co_await OpenCharacter(why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  const std::string type = Popup() ? Popup()->QuestViewType : "";
  // Stops before talking if the popup offers the wrong half, such as DROPOFF during an accept;
  // otherwise the answers could act on a quest the round did not mean.
  if (type != (accept ? kPickup : kDropoff)) {
    Fail("the character offers " + type + ", not the quest's " + (accept ? "pickup" : "delivery"));
    co_return;
  }
  if (!accept && questId_ != active) {
    Fail("the character has quest " + std::to_string(questId_) + ", the active one is " +
         std::to_string(active));
    co_return;
  }

  Step("talking to the quest character");
  co_await Talk(why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  // Both halves wait on this below. For a delivery it may hold already when the talk ends, and for
  // an accept it must not hold before the card is tapped.
  auto gone = [] { return Popup() == nullptr; };
  if (accept) {
    Step("accepting the quest");
    auto yes = []() -> engine::GameObject* {
      game::QuestPopupScript* popup = Popup();
      return popup && Up(popup->QuestContainer.get()) && Up(popup->YesButton.get())
                 ? popup->YesButton.get()
                 : nullptr;
    };
    // Talk also returns quietly when the popup closes, so an accept must rule that out before
    // reading the card.
    if (gone()) {
      Fail("the conversation closed without the quest's card");
      co_return;
    }
    Say("the card shows " + (Popup()->QuestTitle ? Popup()->QuestTitle->text : std::string()));
    if (co_await engine::WithTimeout(TapWhenSeen("the card's yes", yes), kReachSeconds)) {
      Fail("the card's yes is out of reach");
      co_return;
    }
    Say("tapped the card's yes");
  } else {
    Step("delivering the quest");
  }
  if (co_await engine::WithTimeout(engine::WaitUntil(gone), kOpenSeconds)) {
    Fail("the quest popup did not close");
    co_return;
  }
  const int64_t id = questId_;
  // An accept waits until the active id is this quest's; a delivery waits until it is any other.
  // With quest 7, a delivery is done at 0 and also at 8.
  auto changed = [accept, id] {
    const int64_t now = game::QuestManager::ActiveQuestId();
    return accept ? now == id : now != id;
  };
  // The popup closing does not prove that the quest changed, so the id gets a wait of its own.
  if (co_await engine::WithTimeout(engine::WaitUntil(changed), kOpenSeconds)) {
    Fail("quest " + std::to_string(id) +
         (accept ? " is not active after the accept" : " is still active after the delivery"));
    co_return;
  }
  // A reward shows its own popup, a moment later.
  co_await engine::WaitForSeconds(1);
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the reward's popup did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  // Read after the popups are closed and the game is calm, so that a reward has had time to
  // arrive. An example is "coins 100 -> 150, tickets 3 -> 3".
  const std::string totals = "coins " + std::to_string(coins) + " -> " +
                             std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
                             std::to_string(tickets) + " -> " +
                             std::to_string(game::CurrencyManager::Tickets());
  outcome_ = "quest " + std::to_string(id) + (accept ? " accepted" : " delivered") + ", " + totals;
  Say(std::string(accept ? "accepted quest " : "delivered quest ") + std::to_string(id) + "; " +
      totals);
}

}  // namespace trekvale
