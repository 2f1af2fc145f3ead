/*
 * Turns the results that a scene left in ParameterPassing into popups, rewards and refreshes.
 * CheckParameters, run at the start and by Refresh, takes the results and passes them to
 * Exclusive, where the first key found wins, and then to Cumulative, where the keys are handled
 * independently; after that it refreshes the tutorial and the leagues. Values are strings:
 * ReadNumber parses those needed here, while CopyParameter hands others unparsed to a popup.
 * Passes may overlap, and each works on its own copy of the results.
 */
#include "game/startup/ParametersManager.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/arena/PvPManager.h"
#include "game/city/CityController.h"
#include "game/city/CityEvent.h"
#include "game/city/CityEventReward.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/city/EventCityMenuButton.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/events/ChestKeyReceived.h"
#include "game/events/TrekvalePassManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/services/NotificationsManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TooltipInfoScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

// Exclusive results, in the order they are looked for.
constexpr const char* kCityDiplomaResults = "city_diploma_results";
constexpr const char* kAnswerStreak = "answer_streak";
constexpr const char* kCityDiplomaNumber = "city_diploma_number";
constexpr const char* kStreak = "streak";
constexpr const char* kQuizMatch = "quiz_match";
constexpr const char* kPostJob = "post_job";
constexpr const char* kJobId = "job_id";
constexpr const char* kEarnedCash = "earned_cash";
constexpr const char* kReceivedDiploma = "received_diploma";
constexpr const char* kEventRewardId = "event_reward_id";
constexpr const char* kEarned = "earned";
constexpr const char* kEventId = "event_id";
constexpr const char* kSouvenirId = "souvenir_id";
constexpr const char* kCorrectAnswers = "correct_answers";
constexpr const char* kRobbed = "robbed";
constexpr const char* kRobbedType = "robbed_type";
constexpr const char* kRobbedAmount = "robbed_amount";
constexpr const char* kRobbedItemName = "robbed_item_name";
constexpr const char* kRobbedItemImageUrl = "robbed_item_image_url";
constexpr const char* kRobbedCoins = "COINS";

// Cumulative results.
constexpr const char* kOnlyShowItem = "only_show_item";
constexpr const char* kOnlyShowCash = "only_show_cash";
constexpr const char* kOnlyShowTickets = "only_show_tickets";
constexpr const char* kKeyReceived = "key_received";
constexpr const char* kOpenTravelPad = "open_travel_pad";
constexpr const char* kLocationUnlocked = "location_unlocked";
constexpr const char* kLocationUnlockedId = "location_unlocked_id";
constexpr const char* kLocationUnlockedName = "location_unlocked_name";
constexpr const char* kLocationUnlockedStars = "location_unlocked_stars_required";
constexpr const char* kRefreshAchievements = "refresh_achievements";
constexpr const char* kRefreshCurrency = "refresh_currency";

// Popups.
constexpr const char* kCityDiplomaPopup = "CityDiplomaPopup";
constexpr const char* kPostJobPopup = "PostJobPopUpScene";
constexpr const char* kPostSouvenirPopup = "PostSouvenirPopUpScene";
constexpr const char* kRobbedPopup = "RobbedPopup";
constexpr const char* kTravelPad = "TravelPad";

// Preferences.
constexpr const char* kSeenSuggestedItemPref = "SEEN_SUGGESTED_ITEM";
constexpr const char* kSeenEnergyTooltipPref = "SEEN_ENERGY_TOOLTIP";
constexpr const char* kSeenChestPref = "SEEN_CHEST";
constexpr const char* kMenuGlobePref = "MENU_GLOBE";

// Hints.
constexpr const char* kEnergyTooltipTerm = "Energy popup/ENERGY_POPUP_TOOLTIP";
constexpr const char* kChestTooltipTerm = "Chests/CHEST_ACTIVE_TOOLTIP";
const engine::Vector3 kEnergyTooltipOffset{0, -200, 0};
constexpr float kChestTooltipDrop = 0.25f;

constexpr float kTutorialDelay = 0.1f;

// Presence alone counts, whatever the value: a key with an empty text is there.
bool Has(const Bundle& results, const char* key) { return results.count(key) > 0; }

// The value as a decimal whole number of type T; none when it is missing,
// has anything but digits (a sign and surrounding blanks aside) or does not
// fit.
template <class T>
std::optional<T> ReadNumber(const Bundle& results, const char* key) {
  auto it = results.find(key);
  if (it == results.end()) return std::nullopt;
  const std::string& text = it->second;
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars accepts a leading minus but no plus, so the plus is stepped over: " +12 " reads as
  // 12.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  T value{};
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Stopping short of the end means other characters follow, so "12a" gives none and not 12.
  // "3000000000" read as int32_t is out of range and gives none too.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// Hands a result on as the parameter of the popup that shows it. A result
// that is missing clears the parameter, so no value of an earlier popup is
// read in its place.
void CopyParameter(const Bundle& results, const char* resultKey, const char* parameterKey) {
  auto it = results.find(resultKey);
  if (it != results.end())
    ParameterPassing::PutParameter(parameterKey, it->second);
  else
    ParameterPassing::ClearParameter(parameterKey);
}
void CopyParameter(const Bundle& results, const char* key) { CopyParameter(results, key, key); }

void ShowPopup(const char* name, bool autoShowBlackBg, bool setPosition, bool force,
               bool isResorcePrefab) {
  if (auto* popups = PopupsManager::Instance())
    popups->ShowPopup(name, autoShowBlackBg, setPosition, force, false, isResorcePrefab, false);
}
// The result screens that come back from a scene: slid in and forced.
void ShowResultScene(const char* name) { ShowPopup(name, true, true, true, false); }

}  // namespace

ParametersManager* ParametersManager::Instance() {
  return engine::InstanceSlot<ParametersManager>().get();
}

// Places the manager under the root of the city's hierarchy; a null city gives no parent, and the
// passes then leave the tutorial alone.
ParametersManager* ParametersManager::Init(CityController* city) {
  auto* root = city ? city->transform()->root() : nullptr;
  auto* go = engine::GameObject::Create(kObjectName, root);
  auto* manager = go->AddComponent<ParametersManager>();
  manager->City = city;
  // Awake fills the slot as well; doing it here makes Instance() right on return, whenever Awake
  // runs.
  engine::InstanceSlot<ParametersManager>() = manager;
  return manager;
}

void ParametersManager::Awake() { engine::InstanceSlot<ParametersManager>() = this; }

void ParametersManager::Start() {
  engine::Debug::Log(kStartLog);
  StartCoroutine(CheckParameters());
}

void ParametersManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

// Does not stop a pass that is already running. The new one sees only results put since the
// earlier pass took its own.
void ParametersManager::Refresh() { StartCoroutine(CheckParameters()); }

engine::Routine ParametersManager::CheckParameters() {
  // The pass takes the results as it copies them: a pass started meanwhile
  // must not pay the same coins again, and a result put during this pass
  // waits for the next one instead of being dropped unseen.
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (results) ParameterPassing::ClearResults();
  co_await engine::NextFrame{};
  // Each pass keeps its own flag, so a pass started meanwhile by Refresh
  // cannot clear it.
  bool itemRevealed = false;
  if (results) {
    // Both routines take the results by reference across their waits. That holds because the copy
    // lives in this coroutine, which awaits them to the end.
    co_await Exclusive(*results);
    co_await Cumulative(*results, itemRevealed);
  }

  // The tutorial comes after the popups and the short delay, so it refreshes against what the
  // results have opened.
  co_await Yielders::Get(kTutorialDelay);
  CityController* city = City.get();
  // An item revealed in this pass holds the tutorial back, both here and at the activation below.
  // The other results do not.
  if (TutorialScript* tutorial = city ? city->Tutorial.get() : nullptr; tutorial && !itemRevealed)
    tutorial->Refresh();
  if (PvPManager* leagues = PvPManager::Instance()) leagues->Refresh();
  // Fetched again instead of reusing the pointer, in case the refreshes above have ended the city.
  city = City.get();
  if (TutorialScript* tutorial = city ? city->Tutorial.get() : nullptr; tutorial && !itemRevealed)
    tutorial->gameObject()->SetActive(true);
  co_await engine::NextFrame{};
}

// Handles one result at most, and the order of the tests matters. A job or souvenir result can
// carry earned_cash too: with post_job and earned_cash "50", the job popup receives the 50 and
// EarnedCash is not reached. Testing earned_cash earlier would add the coins here and leave the
// job popup unopened.
engine::Routine ParametersManager::Exclusive(const Bundle& results) {
  if (Has(results, kCityDiplomaResults)) {
    // The popup's parameter has another name than the result: answer_streak is handed on as
    // streak.
    CopyParameter(results, kAnswerStreak, kStreak);
    CopyParameter(results, kCityDiplomaNumber);
    ShowPopup(kCityDiplomaPopup, true, false, false, true);
    co_await engine::NextFrame{};
  } else if (Has(results, kQuizMatch)) {
    // Shows nothing, but its place in the chain keeps the keys below from being handled.
    co_await engine::NextFrame{};
  } else if (Has(results, kPostJob)) {
    for (const char* key : {kJobId, kEarnedCash, kReceivedDiploma}) CopyParameter(results, key);
    ShowResultScene(kPostJobPopup);
    co_await engine::NextFrame{};
  } else if (Has(results, kEventRewardId)) {
    SaveEventReward(results);
    co_await engine::NextFrame{};
  } else if (Has(results, kSouvenirId)) {
    for (const char* key : {kSouvenirId, kEarnedCash, kCorrectAnswers}) CopyParameter(results, key);
    ShowResultScene(kPostSouvenirPopup);
    co_await engine::NextFrame{};
  } else if (Has(results, kEarnedCash)) {
    EarnedCash(results);
    co_await engine::NextFrame{};
  } else if (Has(results, kRobbed)) {
    // An empty optional is not equal to 1, so an unreadable value counts as not robbed.
    if (ReadNumber<int32_t>(results, kRobbed) == 1) {
      CopyParameter(results, kRobbedType);
      auto type = results.find(kRobbedType);
      // The type decides what the popup gets: an amount for COINS, otherwise an item name and
      // image. A missing type takes the item path.
      if (type != results.end() && type->second == kRobbedCoins) {
        CopyParameter(results, kRobbedAmount);
      } else {
        CopyParameter(results, kRobbedItemName);
        CopyParameter(results, kRobbedItemImageUrl);
      }
      ShowResultScene(kRobbedPopup);
    }
  }
}

// The tests do not exclude each other, so one bundle can open several windows, in this order and
// mostly with a frame in between. itemRevealed refers to the flag of the calling pass, which goes
// on to read it.
engine::Routine ParametersManager::Cumulative(const Bundle& results, bool& itemRevealed) {
  if (Has(results, kOnlyShowItem)) {
    // Missing and unreadable ids both become 0, which the next test drops.
    const int64_t item = ReadNumber<int64_t>(results, kOnlyShowItem).value_or(0);
    if (item != 0) {
      itemRevealed = true;
      ReceivedItemScript::ReceivedItem(item, ReceivedItemType::ITEM);
    }
    co_await engine::NextFrame{};
  }
  if (Has(results, kOnlyShowCash)) {
    const int32_t coins = ReadNumber<int32_t>(results, kOnlyShowCash).value_or(0);
    // Only displays the amount; unlike EarnedCash, this path does not call AddCoins.
    if (coins > 0) ReceivedItemScript::ReceivedItem(coins, ReceivedItemType::COINS);
    co_await engine::NextFrame{};
  }
  if (Has(results, kOnlyShowTickets)) {
    const int32_t tickets = ReadNumber<int32_t>(results, kOnlyShowTickets).value_or(0);
    if (tickets > 0) ReceivedItemScript::ReceivedItem(tickets, ReceivedItemType::TICKETS);
    co_await engine::NextFrame{};
  }
  if (Has(results, kKeyReceived)) {
    // The key's value is not read; its presence is enough.
    ChestKeyReceived::Show({0, 0, 0});
    co_await engine::NextFrame{};
  }
  if (Has(results, kOpenTravelPad)) {
    ShowPopup(kTravelPad, false, false, false, false);
    co_await engine::NextFrame{};
  }
  // Opens only when the id and name came along and the MENU_GLOBE preference is 1. The required
  // stars are not part of the test: without them the popup is given "0".
  if (Has(results, kLocationUnlocked) && Has(results, kLocationUnlockedId) &&
      Has(results, kLocationUnlockedName) && engine::PlayerPrefs::GetInt(kMenuGlobePref) == 1) {
    const int64_t location = ReadNumber<int64_t>(results, kLocationUnlockedId).value_or(0);
    const int64_t stars = ReadNumber<int64_t>(results, kLocationUnlockedStars).value_or(0);
    if (location != 0)
      EarlyAccessPopup::Show(std::to_string(location), std::to_string(stars), false);
  }
  // The two refreshes are independent, so a missing manager skips its own part only.
  if (Has(results, kRefreshAchievements)) {
    if (AchievementsManager* achievements = AchievementsManager::instance().get())
      achievements->RefreshAchievementStats();
    if (NotificationsManager* notifications = NotificationsManager::Instance())
      notifications->Refresh();
  }
  if (Has(results, kRefreshCurrency)) CurrencyManager::Refresh(false);
}

// Chains asynchronous steps: save the reward, fetch its event, load the event's asset, show the
// page. Each step starts from the callback of the one before, so a save that fails ends the chain
// and no page appears.
void ParametersManager::SaveEventReward(const Bundle& results) {
  const auto rewardId = ReadNumber<int64_t>(results, kEventRewardId);
  const auto earned = ReadNumber<int64_t>(results, kEarned);
  const auto eventId = ReadNumber<int64_t>(results, kEventId);
  if (!rewardId || !earned || !eventId) {
    // A guessed id or result would save the wrong mission or score.
    engine::Debug::LogWarning(kEventRewardUnreadableLog);
    return;
  }
  // The callbacks may run after this manager is destroyed. The reference can be tested for that,
  // which a captured this could not.
  engine::Ref<ParametersManager> self(this);
  const int64_t event = *eventId;
  CityEventReward::Save(*rewardId, *earned, [self, event](bool saved) {
    if (!saved) return;
    CityEvent::Get(event, [self](const std::optional<CityEvent>& cityEvent) {
      // The page belongs to the city that asked; a city left meanwhile
      // shows nothing.
      if (!cityEvent || !self) return;
      // On the stack as the HUD's page is: off it, the HUD would cover it
      // and the city would take its taps.
      auto show = [cityEvent = *cityEvent](const engine::Prefab& prefab) {
        // Works on the lambda's own copy of the event, because the asset may arrive after the
        // callback that received the event has returned.
        ShowEventPage(prefab, cityEvent);
      };
      self->StartCoroutine(TrekvaleManager::GetAsset(cityEvent->EventBundle,
                                                     cityEvent->EventBundleObjectName, show));
    });
  });
}

// Shows the coins, adds them to the balance and counts them towards the pass missions, all with
// the same amount: "250" gives 250 in each. With "-5" or "abc" nothing is paid.
void ParametersManager::EarnedCash(const Bundle& results) {
  const int32_t amount = ReadNumber<int32_t>(results, kEarnedCash).value_or(0);
  // Earnings are never negative; a negative amount would take coins away.
  if (amount > 0) {
    ReceivedItemScript::ReceivedItem(amount, ReceivedItemType::COINS);
    CurrencyManager::AddCoins(amount, false, {}, CurrencyManager::kSourceEarnedCash);
    TrekvalePassManager::CollectMissionScores(UserPassMissionType::Coins, amount);
  }
  // Runs whether or not an amount was paid.
  ShowHint();
}

// Shows one hint at most per call. The energy hint goes first and needs SEEN_SUGGESTED_ITEM at 1;
// the chest hint gets its turn when the energy hint is not due or its HUD object is missing. Each
// hint's own preference keeps it from coming back.
void ParametersManager::ShowHint() {
  CityHUD* hud = CityHUD::Instance();
  // A missing HUD or HUD part gives null here and for the chest, and the tests below then pass
  // over that hint.
  engine::GameObject* energy = hud && hud->Energy ? hud->Energy->gameObject() : nullptr;
  engine::GameObject* chest = hud ? hud->Chest.get() : nullptr;
  if (engine::PlayerPrefs::GetInt(kSeenSuggestedItemPref) == 1 &&
      engine::PlayerPrefs::GetInt(kSeenEnergyTooltipPref) == 0 && energy) {
    // Written only in the branch that shows the hint, so a hint that could not be placed is still
    // due next time.
    engine::PlayerPrefs::SetInt(kSeenEnergyTooltipPref, 1);
    TooltipInfoScript::ShowUI(this, TrekvaleManager::GetTranslatedTerm(kEnergyTooltipTerm),
                              energy->transform(), kEnergyTooltipOffset);
  } else if (CurrencyManager::Instance() && chest && chest->activeInHierarchy() &&
             engine::PlayerPrefs::GetInt(kSeenChestPref) == 0) {
    engine::PlayerPrefs::SetInt(kSeenChestPref, 1);
    engine::Vector3 position = chest->transform()->position();
    // Changes a local copy, so the tooltip is lowered and the chest stays put: a chest at y 2
    // gives a tooltip at 1.75.
    position.y -= kChestTooltipDrop;
    TooltipInfoScript::Show(this, TrekvaleManager::GetTranslatedTerm(kChestTooltipTerm), position,
                            true, 1, 1, 0);
  }
}

}  // namespace game
