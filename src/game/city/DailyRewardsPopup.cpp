/*
 * Shows the rewards of a login streak as a row of tiles. Show stores the day count as a parameter
 * and asks the popup stack for the popup; Start reads the count and posts to the server, and
 * Replied turns the reply into a map by day that FillTiles hands to the tiles. Each tile then
 * compares its own day with today's to choose its look, and today's plays a timed sequence. A
 * reply that can't be used ends in Discard, which closes the popup once the stack permits it and
 * keeps Closing from opening a follow-up.
 */
#include "game/city/DailyRewardsPopup.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kFadeSeconds = 0.3f;
constexpr float kTileSpacing = 0.95f;

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// Returns at least one part, so callers may read parts[0] unchecked: "500;3" gives "500" and "3",
// "500" gives itself, and an empty text gives one empty part.
std::vector<std::string> SplitAmount(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The whole text must be a number that fits 32 bits: "12" gives 12, while "12a", " 12", an empty
// text and "99999999999" all give 0.
int32_t WholeOrZero(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A missing key and a value that can't be converted both give 0. An entry without a day therefore
// lands on day 0, which matches none of the tiles, numbered from 1.
int64_t LongOrZero(const Json& entry, const char* key) {
  const Json* v = JsonReader::Find(entry, key);
  return v ? JsonReader::ToLong(*v).value_or(0) : 0;
}

void Shown(const engine::Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

int64_t DailyRewardsPopup::Reward = 0;

DailyRewardsPopup::Hooks& DailyRewardsPopup::hooks() {
  static Hooks h;
  return h;
}

// The parameter has to be stored before the popup is shown, since Start reads it from there. The
// reminders are scheduled even when there is no popup stack, and both count from the same moment.
void DailyRewardsPopup::Show(int days) {
  ParameterPassing::PutParameter(kDaysParameter, std::to_string(days));
  if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(kPopupName);
  const DateTime now = DateTime::Now();
  TrekvaleManager::SchedulePush(kPushKey, kPushPrefix + Term(kPushTerm), now.AddDays(1));
  TrekvaleManager::SchedulePush(kPush3DaysKey, kPushPrefix + Term(kPush3DaysTerm), now.AddDays(3));
}

DailyRewardsPopup* DailyRewardsPopup::Instance() {
  return engine::InstanceSlot<DailyRewardsPopup>().get();
}

void DailyRewardsPopup::Awake() {
  engine::InstanceSlot<DailyRewardsPopup>() = this;
  Handle(Popup::kClosing, &DailyRewardsPopup::Closing);
}

void DailyRewardsPopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void DailyRewardsPopup::Start() {
  if (const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle()) {
    // Days keeps its initial 0 when the parameter is absent, and also becomes 0 when its text is
    // no number.
    if (const auto it = bundle->find(kDaysParameter); it != bundle->end())
      Days = WholeOrZero(it->second);
  }
  // The reply can come after the popup is gone, so the callback holds a Ref and tests it instead
  // of capturing a bare this.
  engine::Ref<DailyRewardsPopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kRewardsScript, FormFields{},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
  // Cleared once read, so the count doesn't linger for a later opening.
  ParameterPassing::ClearParameter(kDaysParameter);
}

void DailyRewardsPopup::Replied(const std::optional<std::string>& reply) {
  if (!reply) {
    Discard();
    return;
  }
  rewards.clear();
  const std::optional<Json> root = JsonReader::Parse(*reply);
  const Json* data = root && root->is_object() ? JsonReader::Array(*root, "data") : nullptr;
  if (!data) {
    engine::Debug::LogError(kInvalidJsonLog);
    engine::Debug::LogWarning(std::string(kUnusableLog) + "no data list");
    Discard();
    return;
  }
  // Ends up as the day of the last object in the list, not the highest day, so the check below
  // relies on the server sending the days in ascending order.
  int32_t lastDay = 0;
  for (const Json& entry : *data) {
    if (!entry.is_object()) continue;
    DailyReward r;
    r.Id = LongOrZero(entry, "id");
    r.Day = static_cast<int32_t>(LongOrZero(entry, "day"));
    if (const Json* amount = JsonReader::Find(entry, "reward_amount"))
      r.RewardAmount = JsonReader::ToString(*amount).value_or("");
    r.Received = Days >= r.Day;
    lastDay = r.Day;
    // A day sent twice keeps its first reward.
    rewards.emplace(r.Day, r);
  }
  if (rewards.empty())
    engine::Debug::LogWarning(std::string(kUnusableLog) + "no reward in the list");
  // The list must reach today: with Days 5, a list ending at day 4 is discarded, while one ending
  // at day 7 goes on to the tiles.
  if (rewards.empty() || lastDay < Days) {
    Discard();
    return;
  }
  FillTiles();
}

void DailyRewardsPopup::FillTiles() {
  if (DayScripts.empty() || !Content) {
    Discard();
    return;
  }
  for (const auto& tile : DayScripts) {
    if (!tile) continue;
    const auto found = rewards.find(tile->Day);
    // A tile whose day the list lacks shows no amount.
    if (found == rewards.end()) continue;
    tile->SetReward(found->second);
    // Just today's amounts become results. "500;3" leaves cash 500 and tickets 3, while "500"
    // leaves the cash alone.
    if (found->second.Day != Days) continue;
    const std::vector<std::string> parts = SplitAmount(found->second.RewardAmount);
    ParameterPassing::PutResult(kCashResult, parts[0]);
    if (parts.size() == 2) ParameterPassing::PutResult(kTicketsResult, parts[1]);
  }
  if (TitleText) TitleText->text = Term(Days == 1 ? kTitle1Term : kTitle2Term);
  Content->SetActive(true);
  // A second pass, after Content is switched on, so today's timed sequence starts with the row on
  // screen. It includes tiles that got no reward, since their look depends on the day alone.
  for (const auto& tile : DayScripts)
    if (tile) tile->Present(Days);
}

// At most one follow-up opens, and the churn boost takes precedence. The coin gift needs the
// connected preference at 1, a day of play of 11 or later and a filled hook.
void DailyRewardsPopup::Closing() {
  if (discarded_) return;
  if (CurrencyManager::ShouldShowChurnBoost()) {
    CurrencyManager::LoadChurnBoost();
    return;
  }
  if (engine::PlayerPrefs::GetInt(kConnectedPref) == 1 &&
      CurrencyManager::TrekvaleDay() > kSendCoinsAfterDay && hooks().showSendCoins)
    hooks().showSendCoins();
}

// The flag does two jobs: it stops a second closing coroutine from starting, and, being set before
// the popup closes, it makes Closing return early.
void DailyRewardsPopup::Discard() {
  if (discarded_) return;
  discarded_ = true;
  StartCoroutine(CloseWhenAllowed());
}

// Through the stack, so the popup is not left holding the screen; the stack
// refuses closes for a moment after an opening.
engine::Routine DailyRewardsPopup::CloseWhenAllowed() {
  // Looks the stack up afresh on each check, so a stack that disappears during the wait counts as
  // not blocking. The popup then destroys itself below instead of waiting forever.
  auto blocked = [] {
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

// The amount is split just for a tile that has a second label; any other tile shows the text as it
// was sent.
void DailyRewardDayScript::SetReward(const DailyReward& r) {
  if (!Amount2Text) {
    if (AmountText) AmountText->text = r.RewardAmount;
    return;
  }
  const std::vector<std::string> parts = SplitAmount(r.RewardAmount);
  if (AmountText) AmountText->text = parts[0];
  if (parts.size() > 1) Amount2Text->text = parts[1];
}

// With today at 3, tiles 1 and 2 appear as received at once, tile 3 runs Receive, tile 4 gets the
// tomorrow marker and tiles 5 to 7 stay as built.
void DailyRewardDayScript::Present(int32_t today) {
  if (DayText) {
    std::string text = TrekvaleManager::GetTranslatedTerm(kDayTerm);
    // Replaces the first "[0]" with the day number; a translation without that placeholder is
    // shown unchanged.
    if (const size_t at = text.find("[0]"); at != std::string::npos)
      text.replace(at, 3, std::to_string(Day));
    DayText->text = text;
  }
  if (Day == today) {
    StartCoroutine(Receive());
  } else if (Day == today + 1) {
    Shown(TomorrowContainer, true);
  } else if (Day < today) {
    if (ActiveDayBackground) {
      // Past days skip the fade: the alpha is set straight to its final value.
      ActiveDayBackground->gameObject()->SetActive(true);
      ActiveDayBackground->alpha = 1;
    }
    Shown(InactiveDayBackground, false);
    Shown(ActiveReward, false);
    Shown(ActiveTick, true);
  }
}

// Counted from the call, the backgrounds cross-fade from 1 s, the reward appears at 1.2 s, the
// tick at 2 s and its particles at 2.2 s, when the tick's 0.2 s of growth is due to end.
engine::Routine DailyRewardDayScript::Receive() {
  co_await Yielders::Get(1);
  if (ActiveDayBackground) {
    ActiveDayBackground->gameObject()->SetActive(true);
    ActiveDayBackground->Animate(0, 1, kFadeSeconds);
  }
  if (InactiveDayBackground) {
    // The inactive background fades only if it carries an AlphaScript; otherwise it is switched
    // off at once, so the two backgrounds never stay on together.
    if (auto* alpha = InactiveDayBackground->GetComponent<AlphaScript>())
      alpha->Animate(1, 0, kFadeSeconds);
    else
      InactiveDayBackground->SetActive(false);
  }
  co_await Yielders::Get(0.2f);
  Shown(ActiveReward, true);
  co_await Yielders::Get(0.8f);
  Shown(ActiveTick, true);
  co_await Yielders::Get(0.2f);
  Shown(ActiveTickParticles, true);
}

// Runs when the tile switches the tick on. A past day gets full size immediately; today's starts
// at zero width and leaves the growing to Update.
void DailyRewardTick::OnEnable() {
  const DailyRewardsPopup* popup = DayScript ? DayScript->DailyRewardScript.get() : nullptr;
  if (!popup) return;
  if (DayScript->Day < popup->Days) {
    transform()->set_localScale({1, 1, 1});
  } else if (DayScript->Day == popup->Days) {
    grown_ = 0;
    transform()->set_localScale({0, 1, 1});
  }
}

void DailyRewardTick::Update() {
  // A negative value means nothing is growing, which is also the initial state, so idle ticks cost
  // only this test.
  if (grown_ < 0) return;
  // The cap keeps a long frame from overshooting full width. A frame of 0.05 s adds 0.25, so
  // growth takes about four such frames.
  grown_ = std::min(grown_ + static_cast<float>(engine::Time::deltaTime()) / kGrowSeconds, 1.0f);
  transform()->set_localScale({grown_, 1, 1});
  if (grown_ >= 1) grown_ = -1;
}

// Builds the objects that the other methods reach through the popup's and tiles' fields. Content
// starts hidden and stays so until FillTiles has usable rewards, so a discarded popup shows no
// empty row.
void DailyRewardsPopup::BuildScene() {
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<DailyRewardsPopup>();
  Transform* r = root->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 9};
  GameObject* close = scene::Button("CloseButton", r, {2.8f, 3.0f, -0.5f}, {0.8f, 0.8f});
  engine::Ref<GameObject> self(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) PopupsManager::Instance()->ClosePopup(self.get());
  });
  GameObject* content = Child("Content", r, {0, 0, 0}, false);
  popup->Content = content;
  Transform* c = content->transform();
  popup->TitleText = Label("TitleText", c, {0, 2.2f, -0.1f});
  GameObject* bottom = Child("BottomText", c, {0, -1.6f, -0.1f});
  Label("Text", bottom->transform(), {0, 0, 0}, Term(kBottomTerm));
  popup->BottomText = bottom;
  for (int i = 0; i < kTiles; ++i) {
    // Centres the row on x 0: with seven tiles the first stands at (0 - 3) * 0.95 = -2.85, the
    // fourth at 0 and the last at 2.85.
    const float x = (static_cast<float>(i) - (kTiles - 1) / 2.0f) * kTileSpacing;
    GameObject* o = Child("Day" + std::to_string(i + 1), c, {x, 0.2f, -0.1f});
    auto* tile = o->AddComponent<DailyRewardDayScript>();
    Transform* t = o->transform();
    tile->DailyRewardScript = popup;
    tile->Day = i + 1;
    tile->InactiveDayBackground = Child("InactiveDayBackground", t);
    GameObject* active = Child("ActiveDayBackground", t, {0, 0, -0.01f}, false);
    tile->ActiveDayBackground = active->AddComponent<AlphaScript>();
    tile->ActiveReward = Child("ActiveReward", t, {0, 0, -0.02f}, false);
    GameObject* tick = Child("ActiveTick", t, {0, -0.3f, -0.03f}, false);
    // The tick is built switched off, so its DayScript is already set when the tile later shows it
    // and OnEnable compares the days.
    tick->AddComponent<DailyRewardTick>()->DayScript = tile;
    tile->ActiveTick = tick;
    tile->ActiveTickParticles = Child("ActiveTickParticles", t, {0, -0.3f, -0.04f}, false);
    tile->TomorrowContainer = Child("TomorrowContainer", t, {0, 0.6f, -0.03f}, false);
    Label("Text", tile->TomorrowContainer->transform(), {0, 0, 0},
          Term("Daily rewards/DAILY_REWARDS_TOMORROW"));
    tile->DayText = Label("DayText", t, {0, 0.4f, -0.05f});
    tile->AmountText = Label("AmountText", t, {0, 0, -0.05f});
    // The last tile gives tickets too: it shows them apart.
    if (i == kTiles - 1) tile->Amount2Text = Label("Amount2Text", t, {0, -0.2f, -0.05f});
    popup->DayScripts.emplace_back(tile);
  }
}

}  // namespace game
