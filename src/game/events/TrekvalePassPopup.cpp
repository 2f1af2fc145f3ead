/*
 * Builds and drives the pass popup with its rewards and missions tabs. BuildScene makes the fixed
 * parts and an inactive template row for both lists; Start checks the definition, and renderPass
 * then builds the tier rows, sets the token bar and picks the opening tab. Rows ask the manager or
 * the record again on refresh instead of keeping their own copy of what is claimed. A tier claim
 * waits for the backend before its reward flies, while a mission claim grants tokens at once and
 * moves the bar when the gem lands.
 */
#include "game/events/TrekvalePassPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/common/SceneKit.h"
#include "game/common/ScrollRectExtension.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCanvasCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ShineUIFx.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using R = TrekvalePassReward;

constexpr const char* kCoinsReason = "Pass tier reward";
constexpr float kScrollSeconds = 0.5f;
constexpr float kScrollOffsetRows = -1.57f;
constexpr float kFirstTierLineOffset = -13.56f;
constexpr float kTokensSeconds = 0.5f;
constexpr float kHideFirst = 0.25f;
constexpr float kHideStep = 0.1f;
constexpr float kAppearAfter = 0.2f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kDropSeconds = 0.4f;
constexpr float kDropTo = -100;
constexpr float kRowHeight = 1.6f;
constexpr float kMissionRowHeight = 1.1f;
constexpr Vector3 kLineRest{0, 1.1f, -0.02f};

TrekvalePassManager* Manager() { return TrekvalePassManager::Instance(); }

// Replaces the first mark only and returns a text without one unchanged. The 3 is the number of
// characters cut out and has to match the length of kMark.
std::string Fill(std::string text, const std::string& value) {
  const size_t at = text.find(TrekvalePassPopup::kMark);
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

std::string TimeLeftTo(int64_t localSeconds) {
  return DateTimeExtension::GetTimeLeftString(LongExtension::ToLocalDateTime(localSeconds), " ");
}

// Accepts null, so callers can pass optional parts of a row without a check of their own.
GameObject* Shown(GameObject* o, bool on) {
  if (o) o->SetActive(on);
  return o;
}

std::string TrackName(TrekvalePassTierType type) {
  switch (type) {
    case TrekvalePassTierType::Gold:
      return "Gold";
    case TrekvalePassTierType::Diamond:
      return "Diamond";
    case TrekvalePassTierType::Free:
      break;
  }
  return "Free";
}

// The characters pass through unsigned char because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

GameObject* ClickButton(const char* name, engine::Transform* parent, Vector3 at,
                        std::function<void()> onClick, bool active = true) {
  GameObject* b = scene::Button(name, parent, at, {0.9f, 0.45f}, active);
  scene::Sprite(b, name);
  b->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onClick));
  return b;
}

// Starts on the small picture. The ranges set here are first values: renderPass calls AdjustRanges
// on the template's adjusters with the largest amount in the pass and copies the result into the
// rows.
AmountSpriteAdjuster* Adjuster(GameObject* container, const char* prefix) {
  auto* image = scene::Child(std::string(prefix) + "Image", container->transform())
                    ->AddComponent<engine::UIImage>();
  auto* adjuster = container->AddComponent<AmountSpriteAdjuster>();
  adjuster->image = image;
  adjuster->Amounts =
      std::vector<SpriteAmount>{{0, 0, scene::Art(std::string(prefix) + "Small")},
                                {0, 0.34f, scene::Art(std::string(prefix) + "Medium")},
                                {0, 0.67f, scene::Art(std::string(prefix) + "Large")}};
  image->sprite = adjuster->Amounts->front().Sprite;
  return adjuster;
}

// The sweep is a child of its own: the effect hides it until it plays.
void AddShine(GameObject* on) {
  auto* fx = on->AddComponent<ShineUIFx>();
  fx->shine = scene::Child("Shine", on->transform())->AddComponent<engine::RectTransform>();
}

void StopShines(GameObject* root) {
  for (auto* shine : root->GetComponentsInChildren<ShineUIFx>(true)) shine->StopShine(false);
}
void PlayShines(GameObject* root) {
  for (auto* shine : root->GetComponentsInChildren<ShineUIFx>(true))
    shine->StartShine(shine->gameObject(), shine->transform()->localScale());
}

}  // namespace

// ---- the reward inside a tier row ----

void TrekvalePassPopupTierType::SetReward(TrekvalePassPopup* passPopup,
                                          const TrekvalePassReward& reward) {
  // Runs again on each refresh of the row, so it hides the containers and clears the amount before
  // showing what fits the type. An unknown type therefore leaves no picture and no amount, rather
  // than those of an earlier reward.
  PassPopup = passPopup;
  Reward = reward;
  Shown(FreeTierLabel.get(), reward.TierType == TrekvalePassTierType::Free);
  for (GameObject* c :
       {Booster5050Container.get(), BoosterFreezeContainer.get(), BoosterBullseyeContainer.get(),
        CoinsContainer.get(), TicketsContainer.get(), ItemContainer.get()})
    Shown(c, false);
  if (RewardAmount) RewardAmount->text.clear();
  const std::string& type = reward.RewardType;
  const std::string pretty = TrekvaleManager::GetPrettyNumber(reward.Amount);
  if (type == R::kCoins || type == R::kTickets) {
    const bool coins = type == R::kCoins;
    if (RewardAmount) RewardAmount->text = pretty;
    if (AmountSpriteAdjuster* a = (coins ? CoinsAdjuster : TicketsAdjuster).get())
      a->Adjust(reward.Amount);
    Shown((coins ? CoinsContainer : TicketsContainer).get(), true);
  } else if (type == R::k5050Boosters || type == R::kFreezeBoosters ||
             type == R::kBullseyeBoosters) {
    if (RewardAmount) RewardAmount->text = kBoosterMark + pretty;
    Shown(type == R::k5050Boosters     ? Booster5050Container.get()
          : type == R::kFreezeBoosters ? BoosterFreezeContainer.get()
                                       : BoosterBullseyeContainer.get(),
          true);
  } else if (type == R::kItems && reward.ItemId >= 1) {
    // Items show no amount, only a picture fetched by id; an item reward with an id below 1 does
    // not get here and stays blank.
    Shown(ItemContainer.get(), true);
    engine::Ref<engine::UIImage> image = ItemImage;
    TrekvaleManager::DownloadImage(this,
                                   WwwManager::API_URL() + kItemUrl + std::to_string(reward.ItemId),
                                   [image](std::shared_ptr<engine::Sprite> sprite) {
                                     // The download can finish after the row is gone or without a
                                     // picture. Leaving early keeps the image as it was, and the
                                     // colour turns white only together with a real sprite.
                                     if (!image || !sprite) return;
                                     image->sprite = std::move(sprite);
                                     image->set_color({1, 1, 1, 1});
                                   });
  }
}

// Only plays the flight of the reward to its place on the HUD; the payment was settled before. A
// missing HUD, a missing icon or an unknown type just means that nothing flies.
void TrekvalePassPopupTierType::Claim() {
  CityHUD* hud = CityHUD::Instance();
  if (!hud) return;
  const std::string& type = Reward.RewardType;
  FastCanvasCurrencyReceivedType kind = FastCanvasCurrencyReceivedType::Coins;
  GameObject* target = nullptr;
  std::shared_ptr<engine::Sprite> picture;
  if (type == R::kCoins) {
    if (hud->Coins && hud->Coins->Icon) target = hud->Coins->Icon->gameObject();
  } else if (type == R::kTickets) {
    kind = FastCanvasCurrencyReceivedType::Tickets;
    if (hud->Tickets && hud->Tickets->Icon) target = hud->Tickets->Icon->gameObject();
  } else if (type == R::k5050Boosters || type == R::kFreezeBoosters ||
             type == R::kBullseyeBoosters) {
    kind = type == R::k5050Boosters     ? FastCanvasCurrencyReceivedType::Booster5050
           : type == R::kFreezeBoosters ? FastCanvasCurrencyReceivedType::BoosterFreeze
                                        : FastCanvasCurrencyReceivedType::BoosterBullseye;
    // The three booster kinds have no counter of their own here and fly to the news button.
    if (hud->NewsButton) target = hud->NewsButton->gameObject();
  } else if (type == R::kItems) {
    kind = FastCanvasCurrencyReceivedType::Item;
    if (hud->Backpack && hud->Backpack->Icon) target = hud->Backpack->Icon->gameObject();
    // Items fly with the picture already shown in the row, which is null if its download has not
    // arrived.
    if (ItemImage) picture = ItemImage->sprite;
  } else {
    return;
  }
  if (!target) return;
  FastCanvasCurrencyReceived::Init(gameObject(), kind, Reward.Amount, transform()->position(),
                                   target, 1, picture);
}

// ---- one tier row ----

TrekvalePassPopupTier* TrekvalePassPopupTier::Build(engine::Transform* parent) {
  // Builds a row with its borders and claim button inactive. Nothing is chosen by tier yet:
  // SetRewards supplies the number and the reward, and Refresh then switches on the right parts.
  GameObject* root = scene::Child("Tier", parent);
  root->AddComponent<engine::RectTransform>()->set_sizeDelta(
      {TrekvalePassPopup::kRowWidth, kRowHeight});
  auto* row = root->AddComponent<TrekvalePassPopupTier>();
  engine::Transform* t = root->transform();
  row->FreeBorder = scene::Picture("FreeBorder", t)->gameObject();
  row->GoldBorder = scene::Picture("GoldBorder", t)->gameObject();
  row->DiamondBorder = scene::Picture("DiamondBorder", t)->gameObject();
  for (GameObject* border :
       {row->FreeBorder.get(), row->GoldBorder.get(), row->DiamondBorder.get()}) {
    AddShine(border);
    border->SetActive(false);
  }
  row->TierNo = scene::Label("TierNo", t, {0, 0.65f, -0.01f});
  row->Lock = scene::Picture("Lock", t, {0, -0.55f, -0.01f})->gameObject();
  row->Particles = scene::Child("Particles", t)->AddComponent<engine::ParticleSystem>();
  engine::Ref<TrekvalePassPopupTier> self(row);
  row->ClaimButton = ClickButton(
      "ClaimTierButton", t, {0, -0.55f, -0.02f},
      [self] {
        if (self) self->Claim();
      },
      false);

  GameObject* reward = scene::Child("TierReward", t, {0, 0.05f, -0.01f});
  auto* look = reward->AddComponent<TrekvalePassPopupTierType>();
  engine::Transform* r = reward->transform();
  look->FreeTierLabel = scene::Label("FreeTierLabel", r, {0, 0.35f, 0})->gameObject();
  look->RewardAmount = scene::Label("RewardAmount", r, {0, -0.25f, 0});
  look->Booster5050Container = scene::Picture("Booster5050", r)->gameObject();
  look->BoosterFreezeContainer = scene::Picture("BoosterFreeze", r)->gameObject();
  look->BoosterBullseyeContainer = scene::Picture("BoosterBullseye", r)->gameObject();
  look->CoinsContainer = scene::Child("CoinsContainer", r);
  look->CoinsAdjuster = Adjuster(look->CoinsContainer.get(), "Coins");
  look->TicketsContainer = scene::Child("TicketsContainer", r);
  look->TicketsAdjuster = Adjuster(look->TicketsContainer.get(), "Tickets");
  look->ItemContainer = scene::Child("ItemContainer", r);
  look->ItemImage =
      scene::Child("ItemImage", look->ItemContainer->transform())->AddComponent<engine::UIImage>();
  row->TierRewards = look;
  return row;
}

// The parent is the scrolled content and the grandparent the view, whose pivot lies on its left
// edge. A negative x there means that the row's centre has scrolled out past the left side.
bool TrekvalePassPopupTier::ToTheLeft() const {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  if (!grand) return false;
  return grand->InverseTransformPoint(transform()->position()).x < 0;
}

// The data goes in before Refresh, which reads the tier number to ask about the claim and the
// reward to choose the border and picture.
void TrekvalePassPopupTier::SetRewards(TrekvalePassPopup* passPopup, int tier,
                                       const TrekvalePassReward& rewards) {
  PassPopup = passPopup;
  Tier = tier;
  Rewards = rewards;
  Refresh();
}

// Sets the row to one of four states: waiting for the backend, claimed, claimable or locked. The
// order of the tests matters, since PassCanClaimTier with a number also says yes for a tier
// already claimed.
void TrekvalePassPopupTier::Refresh() {
  Shown(FreeBorder.get(), false);
  Shown(GoldBorder.get(), false);
  Shown(DiamondBorder.get(), false);
  GameObject* border = Rewards.TierType == TrekvalePassTierType::Gold      ? GoldBorder.get()
                       : Rewards.TierType == TrekvalePassTierType::Diamond ? DiamondBorder.get()
                                                                           : FreeBorder.get();
  Shown(border, true);
  CanClaim = false;
  TrekvalePassManager* manager = Manager();
  if (Claiming) {
    // Waiting for the backend: neither claimable nor locked.
    Shown(ClaimButton.get(), false);
    Shown(Lock.get(), false);
  } else if (manager->PassTierClaimed(Tier)) {
    Shown(ClaimButton.get(), false);
    if (Particles) Particles->Play();
    Shown(Lock.get(), false);
  } else {
    if (Particles) Particles->Stop();
    if (manager->PassCanClaimTier(Tier)) {
      PlayShines(gameObject());
      CanClaim = true;
      Shown(ClaimButton.get(), true);
      Shown(Lock.get(), false);
    } else {
      Shown(ClaimButton.get(), false);
      Shown(Lock.get(), true);
    }
  }
  if (TierNo) TierNo->text = std::to_string(Tier);
  if (TierRewards) TierRewards->SetReward(PassPopup.get(), Rewards);
  gameObject()->SetActive(true);
}

// The backend pays the tier; only its "paid" flies the reward and marks the
// row, "already paid" only marks it, anything else leaves it claimable.
void TrekvalePassPopupTier::Claim() {
  // Two flags guard the claim. CanClaim is worked out again by each Refresh, while Claiming lasts
  // until the reply, so a refresh during the wait cannot bring the button back and send a second
  // request.
  if (!CanClaim || Claiming) return;
  CanClaim = false;
  Claiming = true;
  StopShines(gameObject());
  Shown(ClaimButton.get(), false);
  engine::Ref<TrekvalePassPopupTier> self(this);
  // Claiming is set before this call because the callback can run inside it, when no record or
  // pass is loaded. The reset to false must come last in that case too.
  Manager()->RequestTierClaim(Tier, [self](PassTierClaim outcome, const TrekvalePassReward& paid) {
    if (!self) return;
    self->Claiming = false;
    // The definition is looked up again at reply time, since it may have been loaded anew during
    // the wait.
    const TrekvalePass* pass = TrekvalePassManager::Pass();
    if (outcome == PassTierClaim::Paid) {
      Kelm::LogEvent(kClaimEvent,
                     KelmEventParameters{{"season", std::to_string(pass ? pass->PassSeason : 0)},
                                         {"tier", std::to_string(self->Tier)},
                                         {"tier_type", TrackName(self->Rewards.TierType)},
                                         {"reward_type", paid.RewardType},
                                         {"reward_amount", std::to_string(paid.Amount)}});
      if (paid.RewardType == R::kCoins)
        CurrencyManager::LogCoinsReceived(paid.Amount, kCoinsReason);
      if (self->TierRewards) {
        // The flight shows the type and amount from the reply, with the track of this row. It has
        // to start before the Refresh below, which puts the locally defined reward back.
        TrekvalePassReward shown = paid;
        shown.TierType = self->Rewards.TierType;
        self->TierRewards->Reward = shown;
        self->TierRewards->Claim();
      }
      // The server has the totals now.
      CurrencyManager::Refresh(/*animate=*/true);
    }
    // Runs for every outcome. After a payment the manager has the tier marked and the row turns
    // claimed; after a failure the button returns if the tokens still reach the tier.
    self->Refresh();
    if (self->PassPopup) self->PassPopup->SetTabMarks();
  });
}

// ---- one mission row ----

TrekvalePassPopupMission* TrekvalePassPopupMission::Build(engine::Transform* parent) {
  GameObject* root = scene::Child("Mission", parent);
  auto* row = root->AddComponent<TrekvalePassPopupMission>();
  row->Group = root->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = root->transform();
  row->MissionTypeImage =
      scene::Child("MissionTypeImage", t, {-2.3f, 0, 0})->AddComponent<engine::UIImage>();
  row->MissionName = scene::Label("MissionName", t, {-1.2f, 0.2f, 0});
  row->MissionProgress = scene::Label("MissionProgress", t, {-1.2f, -0.2f, 0});
  row->Particles = scene::Child("Particles", t)->AddComponent<engine::ParticleSystem>();
  engine::Ref<TrekvalePassPopupMission> self(row);
  row->ClaimButton = ClickButton(
      "ClaimMissionButton", t, {1.9f, 0, -0.01f},
      [self] {
        if (self) self->Claim();
      },
      false);
  AddShine(row->ClaimButton.get());
  row->ClaimButtonText = scene::Label("ClaimMissionText", row->ClaimButton->transform());
  row->ClaimButtonCheckmark =
      scene::Picture("ClaimMissionCheckmark", row->ClaimButton->transform())->gameObject();
  row->ClaimButtonCheckmark->SetActive(false);
  row->CantClaimButton =
      scene::Picture("CantClaimMissionButton", t, {1.9f, 0, -0.01f})->gameObject();
  row->CantClaimButtonText =
      scene::Label("CantClaimMissionText", row->CantClaimButton->transform());
  // Relies on the mission types being numbered 1 to 8 without gaps. A new type needs a wider loop
  // here, or its row finds no picture.
  for (int type = 1; type <= 8; ++type)
    row->MissionTypeSprites.push_back(
        {static_cast<UserPassMissionType>(type),
         scene::Art("Mission" +
                    TrekvalePassManager::MissionTypeName(static_cast<UserPassMissionType>(type)))});
  return row;
}

// Looks the mission up by index at each call instead of keeping a pointer, because RefreshMissions
// replaces the list. The result is null for a row that is being hidden, whose index is -1, and for
// an index past the end.
UserPassMission* TrekvalePassPopupMission::Mission() const {
  UserPassData* record = UserDataManager::GetPassData();
  if (MissionIndex < 0 || !record || !record->Missions || !record->Missions->Missions)
    return nullptr;
  auto& list = *record->Missions->Missions;
  return MissionIndex < static_cast<int>(list.size()) ? &list[MissionIndex] : nullptr;
}

// Fills the row from the record and can be repeated on a row already shown, which is how
// renderMissions brings progress up to date. A row without a mission keeps its present look.
void TrekvalePassPopupMission::SetMission(TrekvalePassPopup* passPopup, int index) {
  PassPopup = passPopup;
  MissionIndex = index;
  const UserPassMission* m = Mission();
  if (!m) return;
  if (MissionName)
    MissionName->text = TrekvaleManager::GetTranslatedTerm(
        kNamePrefix + Upper(TrekvalePassManager::MissionTypeName(m->MissionType)));
  // Progress can run past the target, so 12 of 10 is shown as 10/10. The inner max keeps the
  // clamp's upper bound from falling below its lower one.
  if (MissionProgress)
    MissionProgress->text = std::to_string(std::clamp(m->Current, 0, std::max(m->Target, 0))) +
                            "/" + std::to_string(m->Target);
  if (ClaimButtonText) ClaimButtonText->text = std::to_string(m->Reward);
  if (CantClaimButtonText) CantClaimButtonText->text = std::to_string(m->Reward);
  for (const auto& entry : MissionTypeSprites)
    if (entry.Type == m->MissionType) {
      if (MissionTypeImage) MissionTypeImage->sprite = entry.Sprite;
      break;
    }
  auto* shine = ClaimButton ? ClaimButton->GetComponent<ShineUIFx>() : nullptr;
  if (m->Current < m->Target) {
    Shown(CantClaimButton.get(), true);
    Shown(ClaimButton.get(), false);
    if (Particles) Particles->Stop();
  } else {
    Shown(CantClaimButton.get(), false);
    // A claimed mission keeps this button and gets the checkmark on it. Tapping it has no effect,
    // as Claim turns away claimed missions.
    Shown(ClaimButton.get(), true);
    if (shine && !m->Claimed)
      shine->StartShine(ClaimButton.get(), ClaimButton->transform()->localScale());
    Shown(ClaimButtonCheckmark.get(), m->Claimed);
    if (Particles) Particles->Play();
  }
}

void TrekvalePassPopupMission::Appear(float delay) {
  engine::Ref<engine::CanvasGroup> group = Group;
  // Set to invisible at once, not by the tween, because the fade starts only after the delay and
  // the row would show until then.
  if (group) group->alpha = 0;
  fade_ = engine::Tweens::Value(0, 1, kFadeSeconds, [group](float a) {
            if (group) group->alpha = a;
          }).SetDelay(delay);
}

void TrekvalePassPopupMission::Hide(float delay) {
  // Cuts the row off from the record first: with -1 it can no longer be claimed or filled, even
  // though it stays visible for a moment beside the new batch.
  MissionIndex = -1;
  engine::Transform* parent = transform()->parent();
  if (parent && parent->parent()) transform()->SetParent(parent->parent());
  // An appearing fade may still be running; left alive, it would write the same alpha as the new
  // one.
  fade_.Kill();
  engine::Ref<engine::CanvasGroup> group = Group;
  engine::Ref<GameObject> self(gameObject());
  const float from = group ? group->alpha : 1;
  // The fade starts 0.2 seconds after the drop and lasts 0.2, so both end 0.4 seconds after the
  // delay. With a delay of 0.25 the row falls from 0.25 to 0.65, fades from 0.45 and is destroyed
  // at the end.
  fade_ = engine::Tweens::Value(from, 0, kFadeSeconds,
                                [group](float a) {
                                  if (group) group->alpha = a;
                                })
              .SetDelay(delay + kAppearAfter)
              .OnComplete([self] {
                if (self) engine::Destroy(self.get());
              });
  // Read after the change of parent, since the local position is now measured from the new one.
  const float y = transform()->localPosition().y;
  drop_ = engine::Tweens::Value(y, kDropTo, kDropSeconds,
                                [self](float v) {
                                  if (!self) return;
                                  Vector3 p = self->transform()->localPosition();
                                  self->transform()->set_localPosition({p.x, v, p.z});
                                })
              .SetDelay(delay)
              .SetEase(engine::Ease::InBack);
}

// Stops both tweens with the row, whether it was hidden in the usual way or destroyed together
// with the popup.
void TrekvalePassPopupMission::OnDestroy() {
  fade_.Kill();
  drop_.Kill();
}

// Checks the progress and the earlier claim itself, because ClaimPassMission adds the tokens
// without asking.
void TrekvalePassPopupMission::Claim() {
  UserPassMission* m = Mission();
  if (!m || m->Claimed || m->Current < m->Target) return;
  // Type and reward are copied out first, so nothing below reads the mission after the claim has
  // changed and saved the record.
  const UserPassMissionType type = m->MissionType;
  const int reward = m->Reward;
  Manager()->ClaimPassMission(type);
  const TrekvalePass* pass = TrekvalePassManager::Pass();
  Kelm::LogEvent(kClaimEvent,
                 KelmEventParameters{{"mission", Lower(TrekvalePassManager::MissionTypeName(type))},
                                     {"reward", std::to_string(reward)},
                                     {"season", std::to_string(pass ? pass->PassSeason : 0)}});
  engine::Ref<TrekvalePassPopup> popup = PassPopup;
  // Held back until the gem lands, so that the bar moves with it; the tokens are in the record
  // already. OpenMissions follows because this claim may have finished the batch, and it then
  // brings in the next one.
  const auto landed = [popup] {
    if (!popup) return;
    popup->RefreshTokens(/*animate=*/true);
    popup->OpenMissions();
  };
  FastCanvasCurrencyReceived* gem =
      popup && popup->ProgressGem
          ? FastCanvasCurrencyReceived::Init(gameObject(), FastCanvasCurrencyReceivedType::Gem,
                                             reward, transform()->position(),
                                             popup->ProgressGem.get(), 1, nullptr, landed)
          : nullptr;
  // Without the effect the tokens still count up.
  if (!gem) landed();
  // Without a flight, landed has already run and may have sent this row into Hide. The row is
  // still there at this point, since Hide destroys it only when its fade ends.
  Shown(ClaimButtonCheckmark.get(), true);
  if (auto* shine = ClaimButton ? ClaimButton->GetComponent<ShineUIFx>() : nullptr)
    shine->StopShine(false);
  if (Particles) Particles->Stop();
}

// ---- the popup ----

void TrekvalePassPopup::BuildScene() {
  // Makes the fixed parts and links them to the popup's fields. Nothing here reads the season or
  // the player's record; that waits for Start, so the scene can be built before the definition is
  // known to be valid.
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  root->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
  auto* popup = root->AddComponent<TrekvalePassPopup>();
  engine::Transform* t = root->transform();
  GameObject* backdrop = scene::Child("Backdrop", t, {0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6.5f, 8};
  popup->TimerText = scene::Label("TimerText", t, {0, 3.2f, 0});
  engine::Ref<TrekvalePassPopup> self(popup);
  GameObject* rewardsTab = ClickButton("RewardsTab", t, {-1.2f, 2.6f, -0.01f}, [self] {
    if (self) self->OpenRewards();
  });
  popup->RewardsExclamation =
      scene::Picture("RewardsExclamation", rewardsTab->transform(), {0.4f, 0.2f, -0.01f})
          ->gameObject();
  GameObject* missionsTab = ClickButton("MissionsTab", t, {1.2f, 2.6f, -0.01f}, [self] {
    if (self) self->OpenMissions();
  });
  popup->MissionsExclamation =
      scene::Picture("MissionsExclamation", missionsTab->transform(), {0.4f, 0.2f, -0.01f})
          ->gameObject();

  // Rewards: the token bar and the list of tiers.
  GameObject* rewards = scene::Child("RewardsContainer", t);
  popup->RewardsContainer = rewards;
  engine::Transform* rt = rewards->transform();
  popup->NextTierText = scene::Label("NextTierText", rt, {-2.4f, 1.9f, 0});
  popup->NextTierTokensText = scene::Label("NextTierTokensText", rt, {2.4f, 1.9f, 0});
  GameObject* bar = scene::Child("NextTierProgress", rt, {-2, 1.5f, 0});
  GameObject* fill = scene::Picture("NextTierProgressFill", bar->transform())->gameObject();
  popup->NextTierProgressFill = fill->AddComponent<engine::RectTransform>();
  // The fill starts with no width. SetFill later changes the width and keeps this height.
  popup->NextTierProgressFill->set_sizeDelta({0, 0.2f});
  popup->ProgressGem =
      scene::Picture("ProgressGem", bar->transform(), {-0.3f, 0, -0.01f})->gameObject();
  GameObject* view = scene::Child("RewardsScrollRect", rt, {-3, -0.3f, 0});
  auto* viewRect = view->AddComponent<engine::RectTransform>();
  // View and content both have their pivot on the left edge. Row positions count from there, and
  // ToTheLeft relies on the view's x being 0 at that edge.
  viewRect->set_pivot({0, 0.5f});
  viewRect->set_sizeDelta({6, kRowHeight * 1.5f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  GameObject* content = scene::Child("Content", view->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->set_pivot({0, 0.5f});
  scroll->content = contentRect;
  popup->RewardsScrollRect = scroll;
  // The template stays inactive and is not used as a tier row. It marks the parent for the real
  // rows and holds the picture ranges that they copy.
  popup->TierTemplate = TrekvalePassPopupTier::Build(content->transform());
  popup->TierTemplate->gameObject()->SetActive(false);
  // A child of the view, not of the content, so scrolling does not carry it along by itself;
  // RefreshTiers gives it the row to follow.
  GameObject* line =
      scene::Picture("CurrentProgressLine", view->transform(), kLineRest)->gameObject();
  line->AddComponent<engine::RectTransform>()->set_sizeDelta({0.1f, kRowHeight});
  popup->CurrentProgressLine = line->AddComponent<TrekvalePassCurrentTierLine>();
  line->SetActive(false);
  GameObject* hint = scene::Child("TiersToClaim", rt, {-2.6f, -1.4f, -0.01f});
  auto* toClaim = hint->AddComponent<TrekvalePassTiersToClaim>();
  toClaim->cg = hint->AddComponent<engine::CanvasGroup>();
  toClaim->cg->alpha = 0;
  toClaim->Text = scene::Label("TiersToClaimText", hint->transform());
  toClaim->Popup = popup;

  // Missions: their time left and the rows.
  GameObject* missions = scene::Child("MissionsContainer", t);
  popup->MissionsContainer = missions;
  popup->MissionText = scene::Label("MissionText", missions->transform(), {0, 1.9f, 0});
  GameObject* list = scene::Child("MissionList", missions->transform(), {0, 1, 0});
  popup->MissionTemplate = TrekvalePassPopupMission::Build(list->transform());
  popup->MissionTemplate->gameObject()->SetActive(false);
  missions->SetActive(false);

  engine::Ref<GameObject> me(root);
  ClickButton("CloseButton", t, {2.8f, 3.6f, -0.01f}, [me] {
    if (!me) return;
    // Closing goes through the popup stack, and without a stack the button does nothing.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(me.get());
  });
}

bool TrekvalePassPopup::RewardsShown() const {
  return RewardsContainer && RewardsContainer->activeSelf();
}
bool TrekvalePassPopup::MissionsShown() const {
  return MissionsContainer && MissionsContainer->activeSelf();
}

void TrekvalePassPopup::SetTimer() {
  const UserPassData* record = UserDataManager::GetPassData();
  if (TimerText && record) TimerText->text = TimeLeftTo(record->ExpiresAt);
}

// A popup without a valid definition closes itself, through the stack when there is one and by
// destroying itself otherwise. It returns before any row is built.
void TrekvalePassPopup::Start() {
  Pass = TrekvalePassManager::Pass();
  if (!Pass || !Pass->Valid()) {
    engine::Debug::LogWarning("TrekvalePassPopup: no valid pass, closing");
    if (PopupsManager* stack = PopupsManager::Existing())
      stack->ClosePopup(gameObject());
    else
      engine::Destroy(gameObject());
    return;
  }
  SetTimer();
  renderPass();
}

// The season's timer is written on each frame, the missions' timer only on every
// kMissionTimerFrames-th frame and while that tab is open.
void TrekvalePassPopup::Update() {
  if (!Pass) return;
  if (engine::Time::frameCount() % kMissionTimerFrames == 0 && MissionsShown())
    refreshMissionTimeLeft();
  SetTimer();
}

void TrekvalePassPopup::OnDestroy() { tokens_.Kill(); }

// Asks the manager afresh, so it has to be called after a claim or a change of batch for the marks
// to follow.
void TrekvalePassPopup::SetTabMarks() {
  TrekvalePassManager* manager = Manager();
  Shown(MissionsExclamation.get(), manager->PassCanClaimMission());
  Shown(RewardsExclamation.get(), manager->PassCanClaimTier());
}

void TrekvalePassPopup::renderPass() {
  SetTabMarks();
  const std::vector<TrekvalePassReward> tiers = Pass->MergedRewards();
  // Called without animation to set the starting values of lastSeenTokens and lastSeenTier,
  // against which later animated calls compare.
  RefreshTokens(false);
  // The largest coin and ticket amounts set the picture ranges: rewards of 100, 500 and 250 coins
  // give 500. This has to happen before the rows are built, because they copy the ranges.
  int64_t maxCoins = 0;
  int64_t maxTickets = 0;
  for (const auto& tier : tiers) {
    if (tier.RewardType == R::kCoins) maxCoins = std::max(maxCoins, tier.Amount);
    if (tier.RewardType == R::kTickets) maxTickets = std::max(maxTickets, tier.Amount);
  }
  TrekvalePassPopupTierType* look = TierTemplate ? TierTemplate->TierRewards.get() : nullptr;
  if (look && maxCoins > 0 && look->CoinsAdjuster) look->CoinsAdjuster->AdjustRanges(maxCoins);
  if (look && maxTickets > 0 && look->TicketsAdjuster)
    look->TicketsAdjuster->AdjustRanges(maxTickets);
  const int next = Manager()->GetNextTier();
  if (CurrentProgressLine && next < static_cast<int>(tiers.size()))
    CurrentProgressLine->gameObject()->SetActive(true);
  engine::Transform* content = TierTemplate ? TierTemplate->transform()->parent() : nullptr;
  for (size_t i = 0; i < tiers.size() && content; ++i) {
    TrekvalePassPopupTier* row = TrekvalePassPopupTier::Build(content);
    // Rows are placed by their centres, so the third one, with index 2, sits 2.5 row widths from
    // the left edge.
    row->transform()->set_localPosition({kRowWidth * (static_cast<float>(i) + 0.5f), 0, 0});
    // Every row uses the template's thresholds.
    if (look && row->TierRewards) {
      if (row->TierRewards->CoinsAdjuster && look->CoinsAdjuster)
        row->TierRewards->CoinsAdjuster->Amounts = look->CoinsAdjuster->Amounts;
      if (row->TierRewards->TicketsAdjuster && look->TicketsAdjuster)
        row->TierRewards->TicketsAdjuster->Amounts = look->TicketsAdjuster->Amounts;
    }
    // Comes after the ranges are copied, because it picks the coin or ticket picture by them.
    row->SetRewards(this, static_cast<int>(i) + 1, tiers[i]);
    // Rows made after the stack put the popup on its layer join it.
    PopupsManager::SetLayerRecursively(row->gameObject(), gameObject()->layer());
    Tiers.emplace_back(row);
  }
  // The content must be as wide as the rows together for the scroll view to reach the last one.
  if (auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr)
    rect->set_sizeDelta({kRowWidth * static_cast<float>(tiers.size()), kRowHeight});
  // The missions tab opens first when it alone has something to do; with a tier to claim, or with
  // nothing at all, the rewards come first.
  if (Manager()->PassCanClaimMission() && !Manager()->PassCanClaimTier())
    OpenMissions();
  else
    OpenRewards(false);
}

// The width is kept between 0 and the full bar, whatever the caller's sum gives.
void TrekvalePassPopup::SetFill(float width) {
  if (NextTierProgressFill)
    NextTierProgressFill->set_sizeDelta({std::clamp(width, 0.0f, NextTierProgressFillMaxWidth),
                                         NextTierProgressFill->sizeDelta().y});
}

// Shows the tokens within the current tier, not the total. With bounds 10 and 30 and 16 tokens,
// the text reads 6/20 and the bar is filled to 0.3. Animated calls move from what was last shown
// to the new state.
void TrekvalePassPopup::RefreshTokens(bool animate, bool isRerun) {
  TrekvalePassManager* manager = Manager();
  const int tokens = manager->Tokens();
  int next = manager->GetNextTier();
  auto [lower, upper] = manager->GetTokensToNextTier();
  const int tierCount = Pass ? static_cast<int>(Pass->MergedRewards().size()) : 0;
  if (next == -1 && tierCount > 0) {
    // Every tier reached: the bar shows the last tier, full.
    next = tierCount;
    lower = upper - Pass->MergedRewards().back().TokenCost;
  }
  const int inTier = upper - lower;
  const int have = tokens - lower;
  // A tier that costs nothing counts as full, which also avoids dividing by zero.
  const auto share = [inTier](int count) {
    return inTier > 0
               ? std::clamp(static_cast<float>(count) / static_cast<float>(inTier), 0.0f, 1.0f)
               : 1.0f;
  };
  const auto countText = [inTier](int count) {
    return std::to_string(std::clamp(count, 0, std::max(inTier, 0))) + "/" + std::to_string(inTier);
  };
  const std::string tierLabel =
      Fill(TrekvaleManager::GetTranslatedTerm(kTierTerm), std::to_string(next));
  if (!animate) {
    if (NextTierText) NextTierText->text = tierLabel;
    if (NextTierTokensText) NextTierTokensText->text = countText(have);
    SetFill(NextTierProgressFillMaxWidth * share(have));
    lastSeenTokens = have;
    lastSeenTier = next;
    return;
  }
  // The second run starts from an empty bar because the first has just filled it; other calls go
  // on from the present width, even in the middle of a tween.
  const float startWidth =
      isRerun ? 0 : (NextTierProgressFill ? NextTierProgressFill->sizeDelta().x : 0);
  const int startCount = lastSeenTokens;
  int countTarget = have;
  float targetWidth = NextTierProgressFillMaxWidth * share(have);
  bool rerun = false;
  if (lastSeenTier < next) {
    // A tier was reached meanwhile: fill up, then again from empty.
    countTarget = inTier;
    targetWidth = NextTierProgressFillMaxWidth;
    rerun = true;
  } else if (NextTierText) {
    NextTierText->text = tierLabel;
  }
  // Saved before the tween starts. The second run then finds lastSeenTier equal to the next tier
  // and takes the plain branch, so the rerun happens once and the tier label changes at that
  // point.
  lastSeenTokens = countTarget;
  lastSeenTier = next;
  // A tween from an earlier call would otherwise write the bar and the text alongside the new one.
  tokens_.Kill();
  engine::Ref<TrekvalePassPopup> self(this);
  const float endWidth = NextTierProgressFillMaxWidth * share(have);
  tokens_ =
      engine::Tweens::Value(
          0, 1, kTokensSeconds,
          [self, startCount, countTarget, startWidth, targetWidth, countText](float v) {
            if (!self) return;
            const float count =
                static_cast<float>(startCount) + static_cast<float>(countTarget - startCount) * v;
            if (self->NextTierTokensText)
              self->NextTierTokensText->text = countText(static_cast<int>(std::nearbyint(count)));
            self->SetFill(startWidth + v * (targetWidth - startWidth));
          })
          .SetEase(engine::Ease::InOutSine)
          .OnComplete([self, rerun, countTarget, endWidth, countText] {
            if (!self) return;
            // Writes the final text and width directly, so the result does not depend on the
            // tween's last step.
            if (self->NextTierTokensText) self->NextTierTokensText->text = countText(countTarget);
            self->SetFill(endWidth);
            if (rerun) self->RefreshTokens(/*animate=*/true, /*isRerun=*/true);
          });
}

// Refreshes the rows from the manager, then turns to the next tier: scrolls to it unless told not
// to, and gives the progress line its row. When no tier is next, the list does not scroll and the
// line keeps its former row.
void TrekvalePassPopup::RefreshTiers(bool dontScrollToCurrent) {
  for (const auto& row : Tiers)
    if (row) row->Refresh();
  const int next = Manager()->GetNextTier();
  if (next > 0 && !dontScrollToCurrent && RewardsScrollRect && TierTemplate) {
    const float width = TierTemplate->GetComponent<engine::RectTransform>()
                            ? TierTemplate->GetComponent<engine::RectTransform>()->sizeDelta().x
                            : kRowWidth;
    ScrollRectExtension::ScrollHorizontalTo(RewardsScrollRect.get(), this, next,
                                            kScrollOffsetRows * width, kScrollSeconds);
  }
  if (CurrentProgressLine && next >= 1 && next <= static_cast<int>(Tiers.size()) &&
      Tiers[next - 1]) {
    CurrentProgressLine->TierToFollow = Tiers[next - 1]->GetComponent<engine::RectTransform>();
    // Tier numbers start at 1 and the list at 0. Only the first tier shifts the line, by -0.1356.
    CurrentProgressLine->ExtraOffset = next == 1 ? kFirstTierLineOffset / 100 : 0;
  }
}

void TrekvalePassPopup::OpenRewards(bool animate) {
  Shown(RewardsContainer.get(), true);
  Shown(MissionsContainer.get(), false);
  SetTabMarks();
  // The flag arrives as dontScrollToCurrent: false, as in the first opening, scrolls to the next
  // tier, while true leaves the list where the player had it.
  RefreshTiers(animate);
}

void TrekvalePassPopup::OpenMissions() {
  TrekvalePassManager* manager = Manager();
  float delay = 0;
  // A batch that ran out or is fully claimed is replaced when the tab is opened, so new missions
  // start their time only once the player looks at them.
  if (manager->MissionsExpired() || manager->MissionsCompleted()) {
    manager->RefreshMissions();
    float hideAt = kHideFirst;
    for (const auto& row : Missions) {
      if (row) row->Hide(hideAt);
      hideAt += kHideStep;
    }
    // Leaves time for the old rows to go. Three rows start to fall at 0.25, 0.35 and 0.45 seconds
    // and the last is gone at 0.85; the delay is 0.8, and renderMissions adds 0.2, so the first
    // new row fades in at 1.0.
    delay = kHideFirst + kHideStep * static_cast<float>(Missions.size()) + kHideFirst;
    // Forgets the old rows without destroying them, as they do that themselves after fading.
    // Clearing the flag makes renderMissions build new ones.
    Missions.clear();
    missionsRendered = false;
  }
  renderMissions(delay);
  refreshMissionTimeLeft();
  Shown(RewardsContainer.get(), false);
  Shown(MissionsContainer.get(), true);
  SetTabMarks();
}

// Builds the rows once for a batch and afterwards only updates them, so the delay matters just for
// the first call after a change of batch.
void TrekvalePassPopup::renderMissions(float delay) {
  if (missionsRendered) {
    // Rows already up show the latest progress and claims.
    for (const auto& row : Missions)
      if (row) row->SetMission(this, row->MissionIndex);
    return;
  }
  missionsRendered = true;
  const UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->Missions || !record->Missions->Missions || !MissionTemplate) return;
  engine::Transform* list = MissionTemplate->transform()->parent();
  for (size_t i = 0; i < record->Missions->Missions->size(); ++i) {
    TrekvalePassPopupMission* row = TrekvalePassPopupMission::Build(list);
    // Rows run downwards 1.1 apart, at 0, -1.1 and -2.2 for a batch of three.
    row->transform()->set_localPosition({0, -kMissionRowHeight * static_cast<float>(i), 0});
    row->SetMission(this, static_cast<int>(i));
    PopupsManager::SetLayerRecursively(row->gameObject(), gameObject()->layer());
    row->gameObject()->SetActive(true);
    // Each row starts its fade 0.1 seconds after the one above it.
    row->Appear(delay + kAppearAfter + 0.1f * static_cast<float>(i));
    Missions.emplace_back(row);
  }
}

// Leaves the text alone when there is no batch. OpenMissions calls it directly too, so a new batch
// does not show the old time until the next timed update.
void TrekvalePassPopup::refreshMissionTimeLeft() {
  const UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->Missions || !MissionText) return;
  MissionText->text = Fill(TrekvaleManager::GetTranslatedTerm(kMissionTerm),
                           TimeLeftTo(record->Missions->ExpiresAt));
}

}  // namespace game
