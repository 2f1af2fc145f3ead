/*
 * Keeps the chest state in the current World and updates it through three requests: refresh, key
 * report and claim. Each has a loading flag, set before the post and cleared first thing in the
 * reply, so two of one kind don't overlap. A second refresh or claim is dropped meanwhile, while a
 * second key is counted and reported afterwards. ParseResults reads a state and redraws the HUD's
 * button; a claim calls ReadState alone, so the button isn't redrawn at that point.
 */
#include "game/city/ChestsManager.h"

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/city/ChestMenuItem.h"
#include "game/common/DateTime.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/FullScreenClaimer.h"

namespace game {
namespace {

struct ChestState {
  std::string chestTierName;
  int currentKeys = 0;
  int goalKeys = 0;
  int singleQuestionChance = 0;
  int hotel1Chance = 0;
  int hotel3Chance = 0;
  int hotel5Chance = 0;
  int jobQuestionsMin = 0;
  int jobQuestionsMax = 0;
  // The wait as the server last sent it, which does not count down. Compare nextStart with Now()
  // to learn whether the chest has started.
  int64_t nextStartSeconds = 0;
  int64_t nextStart = ChestsManager::kEarliestStart;
  bool refreshLoading = false;
  bool earnedLoading = false;
  bool claimingLoading = false;
  int pendingKeys = 0;
};
ChestState& State() { return engine::World::Current().State<ChestState>(); }
int64_t Now() { return engine::World::Current().clock().LocalUnixNow(); }

// Takes channels from 0 to 255 and scales them to 0 to 1: 234 becomes about 0.918, and an alpha of
// 121 about 0.475.
engine::Color Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

// Looked up anew on each use, since the HUD may not exist when a reply arrives. The result can be
// null, and callers have to test it.
ChestMenuItem* HudChest() {
  CityHUD* hud = CityHUD::Instance();
  return hud && hud->Chest ? hud->Chest->GetComponent<ChestMenuItem>() : nullptr;
}

const char* ClaimObjectOf(const std::string& tier) {
  if (tier == ChestsManager::kSilverTier) return ChestsManager::kSilverClaimObject;
  if (tier == ChestsManager::kBronzeTier) return ChestsManager::kBronzeClaimObject;
  // Gold also serves an empty or unknown tier, so a claim has an overlay object to show in any
  // case.
  return ChestsManager::kGoldClaimObject;
}

// Takes back what ClaimChest did on screen. The HUD is shown even if the overlay is already gone,
// since it would otherwise stay hidden.
void RemoveOverlay(const engine::Ref<FullScreenClaimController>& overlay) {
  if (overlay) engine::Destroy(overlay->gameObject());
  if (CityHUD* hud = CityHUD::Instance()) hud->Show();
}

// A yes or a refusal; a yes carries the chest state.
bool Answered(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  if (!success || !success->is_boolean()) return false;
  // A refusal needs no data, but a yes without a data object is unusable. The reply handlers rely
  // on this when they dereference "data" without a test of their own.
  return !success->get<bool>() || JsonReader::Object(reply, "data") != nullptr;
}

// Expects a reply that passed Answered with "success" true. State, pushes and currency logs are
// handled before the overlay is looked at, so they are done even when the rewards can't be shown.
void ClaimReplied(const engine::Ref<FullScreenClaimController>& overlay, const Json& reply) {
  // The reminder names the keys missing from the chest that has just been claimed, so it no longer
  // applies.
  TrekvaleManager::CancelPush(ChestsManager::kReminderPush);
  // The state without the button's redraw: the overlay's end redraws it.
  ChestsManager::ReadState(*JsonReader::Object(reply, "data"));
  // Without a positive wait there is no future start to announce, and no push is scheduled.
  if (ChestsManager::NextStartSeconds() > 0)
    TrekvaleManager::SchedulePush(
        ChestsManager::kAvailablePush,
        std::string(ChestsManager::kPushSign) +
            TrekvaleManager::GetTranslatedTerm(ChestsManager::kReadyTerm),
        DateTime::Now().AddSeconds(static_cast<double>(ChestsManager::NextStartSeconds())));
  const Json* rewards = JsonReader::Array(reply, "rewards");
  std::vector<FullScreenClaimItem> items;
  if (rewards) {
    for (const Json& entry : *rewards) {
      if (!entry.is_object()) continue;
      FullScreenClaimItem item;
      item.Type = JsonReader::String(entry, "type");
      if (item.Type == FullScreenClaimer::kItem) {
        item.Name = JsonReader::String(entry, "name");
        item.ImageUrl = JsonReader::String(entry, "image_url");
      } else if (item.Type == FullScreenClaimer::kCoins) {
        item.Amount = JsonReader::Int(entry, "amount");
        CurrencyManager::LogCoinsReceived(item.Amount, CurrencyReasons::Chest);
      } else if (item.Type == FullScreenClaimer::kTickets) {
        item.Amount = JsonReader::Int(entry, "amount");
        CurrencyManager::LogTicketsReceived(item.Amount, CurrencyReasons::Chest);
      } else {
        // An entry of another type is left out of the overlay and doesn't stop the ones after it.
        continue;
      }
      items.push_back(std::move(item));
    }
  }
  // The overlay may have been destroyed while the request ran, hence the test of its Ref. If one
  // of the four is lacking, the overlay is removed and the HUD comes back at once.
  if (overlay && CurrencyManager::Instance() && HudChest() && rewards) {
    overlay->SetRewardObjects(std::move(items));
    overlay->Activate();
    ChestsManager::Refresh();
  } else {
    RemoveOverlay(overlay);
  }
  Kelm::TrackEvent(ChestsManager::kClaimedEvent);
}

}  // namespace

bool ChestsManager::Active() { return State().nextStart <= Now(); }
// Before any chest data Active() is already true, but 0 < 0 keys is false, so no keys are sought
// until a goal is known.
bool ChestsManager::ActiveAndClaiming() { return Active() && CurrentKeys() < GoalKeys(); }
std::string& ChestsManager::ChestTierName() { return State().chestTierName; }
int& ChestsManager::CurrentKeys() { return State().currentKeys; }
int& ChestsManager::GoalKeys() { return State().goalKeys; }
int& ChestsManager::SingleQuestionChance() { return State().singleQuestionChance; }
int& ChestsManager::JobQuestionsMin() { return State().jobQuestionsMin; }
int& ChestsManager::JobQuestionsMax() { return State().jobQuestionsMax; }
int& ChestsManager::Hotel1Chance() { return State().hotel1Chance; }
int& ChestsManager::Hotel3Chance() { return State().hotel3Chance; }
int& ChestsManager::Hotel5Chance() { return State().hotel5Chance; }
int64_t& ChestsManager::NextStartSeconds() { return State().nextStartSeconds; }
int64_t& ChestsManager::NextStart() { return State().nextStart; }
bool ChestsManager::RefreshLoading() { return State().refreshLoading; }
bool ChestsManager::EarnedLoading() { return State().earnedLoading; }
bool ChestsManager::ClaimingLoading() { return State().claimingLoading; }
int ChestsManager::PendingKeys() { return State().pendingKeys; }

ChestsManager* ChestsManager::Instance() { return engine::InstanceSlot<ChestsManager>().get(); }

ChestsManager* ChestsManager::Init() {
  if (ChestsManager* existing = Instance()) return existing;
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(holder);
  auto* manager = holder->AddComponent<ChestsManager>();
  // Filled right after creation, so a second Init finds this manager instead of making another.
  engine::InstanceSlot<ChestsManager>() = manager;
  return manager;
}

// Overwrites the tier and every number, so a key absent from the object becomes 0 or an empty tier
// instead of keeping its old value. Pass a full chest state, not a partial one. The loading flags
// and the pending keys stay untouched.
void ChestsManager::ReadState(const Json& dataObject) {
  ChestState& s = State();
  const auto number = [&](const char* key) -> int64_t {
    const Json* v = JsonReader::Find(dataObject, key);
    return v ? JsonReader::ToLong(*v).value_or(0) : 0;
  };
  const Json* tier = JsonReader::Find(dataObject, "prefab_name");
  s.chestTierName = tier && tier->is_string() ? tier->get<std::string>() : "";
  s.currentKeys = static_cast<int>(number("current_keys"));
  s.goalKeys = static_cast<int>(number("keys"));
  s.singleQuestionChance = static_cast<int>(number("single_question_chance"));
  s.hotel1Chance = static_cast<int>(number("hotel1_chance"));
  s.hotel3Chance = static_cast<int>(number("hotel3_chance"));
  s.hotel5Chance = static_cast<int>(number("hotel5_chance"));
  s.jobQuestionsMin = static_cast<int>(number("job_questions_min"));
  s.jobQuestionsMax = static_cast<int>(number("job_questions_max"));
  s.nextStartSeconds = number("next_start_seconds");
  // Turns the wait into a fixed moment: with Now() at 1000 and 90 seconds to go, nextStart is
  // 1090. A wait of 0 or less keeps the earlier start.
  if (s.nextStartSeconds > 0) s.nextStart = Now() + s.nextStartSeconds;
}

void ChestsManager::ParseResults(bool first, const Json& dataObject) {
  // Has to come before the redraw, because the button takes what it draws from this state.
  ReadState(dataObject);
  if (ChestMenuItem* button = HudChest()) button->RefreshChest(first);
}

void ChestsManager::Refresh(bool first) {
  if (State().refreshLoading) return;
  State().refreshLoading = true;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kChestScript, FormFields{},
      [first](const std::optional<Json>& reply) {
        // Cleared before the early returns below; left set after a failure, it would block every
        // later refresh.
        State().refreshLoading = false;
        // None has been told already; a refusal keeps
        // the state as it is.
        if (!reply || !JsonReader::Bool(*reply, "success") || JsonReader::Int(*reply, "code") != 0)
          return;
        const Json* data = JsonReader::Object(*reply, "data");
        if (!data) {
          WwwManager::ReportUnusableReply(kChestScript, kRefreshFailedLog);
          return;
        }
        ParseResults(first, *data);
      });
}

// Sends one report per key, one after another. If three keys are found in quick succession, the
// first is posted and the other two raise pendingKeys to 2; each reply then takes one off and
// posts again, which makes three reports in all.
void ChestsManager::EarnedKey() {
  ChestState& s = State();
  if (s.earnedLoading) {
    // It flew in: its report follows the one under way.
    ++s.pendingKeys;
    return;
  }
  s.earnedLoading = true;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kEarnedKeyScript, FormFields{}, &Answered,
      [](const std::optional<Json>& reply, bool usable) {
        ChestState& st = State();
        st.earnedLoading = false;
        // An unusable reply and a refusal both leave the key counts as they were; a missing reply
        // gets no report here.
        if (!usable) {
          if (reply) WwwManager::ReportUnusableReply(kEarnedKeyScript, kEarnedFailedLog);
        } else if (!JsonReader::Bool(*reply, "success")) {
          engine::Debug::LogWarning(std::string(kEarnedKeyScript) + " refused the key");
        } else {
          const Json& data = *JsonReader::Object(*reply, "data");
          // Only the two key counts are taken from this reply; tier, chances and start time keep
          // their values.
          st.currentKeys = JsonReader::Int(data, "current_keys");
          st.goalKeys = JsonReader::Int(data, "keys");
          const int missing = st.goalKeys - st.currentKeys;
          // With 3 of 5 keys the reminder is set for kReminderSeconds from now and its [0] becomes
          // 2. With no key missing, the pending reminder is cancelled.
          if (missing >= 1) {
            std::string text = TrekvaleManager::GetTranslatedTerm(kReminderTerm);
            // A translation without the mark is used as it is.
            if (const auto at = text.find(kNumberMark); at != std::string::npos)
              text.replace(at, std::char_traits<char>::length(kNumberMark),
                           std::to_string(missing));
            TrekvaleManager::SchedulePush(kReminderPush, kPushSign + text,
                                          DateTime::Now().AddSeconds(kReminderSeconds));
          } else {
            TrekvaleManager::CancelPush(kReminderPush);
          }
          if (ChestMenuItem* button = HudChest()) button->RefreshChest(false);
          Kelm::TrackEvent(kEarnedKeyEvent);
        }
        // Reached after failures and refusals too, so waiting keys don't get stuck behind one.
        // earnedLoading is already false here; otherwise EarnedKey would count the key again
        // instead of posting it.
        if (st.pendingKeys > 0) {
          --st.pendingKeys;
          EarnedKey();
        }
      });
}

// Doesn't check that the chest is full: the caller does, as ChestMenuItem::Clicked shows. Only a
// claim under way is tested here.
void ChestsManager::ClaimChest() {
  ChestState& s = State();
  if (s.claimingLoading) return;
  // The HUD is hidden until either the function handed to the overlay or RemoveOverlay shows it
  // again, so each way out of a claim has to reach one of the two.
  if (CityHUD* hud = CityHUD::Instance()) hud->Hide();
  s.claimingLoading = true;
  engine::Ref<FullScreenClaimController> overlay(FullScreenClaimController::Show(
      ClaimObjectOf(s.chestTierName), {1, 1, 1}, Rgba(234, 113, 214, 255), Rgba(231, 161, 195, 121),
      Rgba(253, 216, 244, 255), [] {
        if (CityHUD* hud = CityHUD::Instance()) hud->Show();
      }));
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kClaimScript, FormFields{}, &Answered,
                                [overlay](const std::optional<Json>& reply, bool usable) {
                                  State().claimingLoading = false;
                                  // A refusal is usable as well, so "success" has to be tested on
                                  // its own; refusals, unusable replies and missing ones all end
                                  // in the removal below.
                                  if (usable && JsonReader::Bool(*reply, "success")) {
                                    ClaimReplied(overlay, *reply);
                                    return;
                                  }
                                  // The chest stays full on the button for the next tap.
                                  if (!usable && reply)
                                    WwwManager::ReportUnusableReply(kClaimScript, kClaimRefusedLog);
                                  engine::Debug::LogWarning(kClaimRefusedLog);
                                  RemoveOverlay(overlay);
                                });
}

void ChestsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
