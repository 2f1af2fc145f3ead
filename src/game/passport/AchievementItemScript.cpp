/*
 * Draws an achievement as a row in one of three states (in progress, claimable, claimed) and
 * carries a tap on the claim button through to the reward. Build makes the objects, SetAchievement
 * fills them, and the button's script passes a click to Claim, which posts the id. Reply then
 * settles the outcome: a payment updates the manager's list and the currency display before
 * ClaimAnimation starts. The row works on its own copy of the Achievement, so a claim has to be
 * recorded both there and in AchievementsManager.
 */
#include "game/passport/AchievementItemScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using scene::Child;
using scene::Label;

// References on the row may be empty: Show and SetText skip a missing object, so a partly built
// row can still be filled.
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// A refusal, or a paid claim with its amounts.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
  if (!success || !JsonReader::ToFlag(*success)) return false;
  // A refusal or a nonzero code pays nothing, so it is accepted before the data is looked at. Only
  // a success with code 0 must bring a data object, because Reply reads the amounts from it.
  if (!CurrencyReply::SuccessTrue(reply) || CurrencyReply::Lenient64(reply, "code") != 0)
    return true;
  const Json* data = JsonReader::Find(reply, CurrencyReply::kDataKey);
  return data && data->is_object();
}

std::shared_ptr<engine::AnimatorController> CloseController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Shown");
  controller->AddParameter(AchievementItemScript::kCloseParameter,
                           engine::AnimatorParameterType::Bool);
  return controller;
}

}  // namespace

// 12.5 gives "12%" and 13.5 gives "14%".
std::string AchievementItemScript::ProgressLabel(float progress) {
  // nearbyint rounds as the default mode does: halves to the even neighbour.
  return std::to_string(static_cast<int64_t>(std::nearbyint(progress))) + "%";
}

void AchievementItemScript::SetAchievement(const Achievement& a) {
  achievement = a;
  SetText(TitleText, a.Name);
  SetText(DescriptionText, a.Description);
  // The ticket part disappears below 1 ticket, while the coin amount is written even when it is 0.
  Show(TicketRewardContainer, a.TicketsGained >= 1);
  if (a.TicketsGained >= 1) SetText(TicketsAmountText, std::to_string(a.TicketsGained));
  SetText(CoinsAmountText, std::to_string(a.CoinsGained));
  if (a.Completed) {
    Show(CompletedBackground, true);
    Show(CompletedContainer, true);
    Show(NotCompletedBackground, false);
    Show(ProgressContainer, false);
    Show(RewardsContainer, false);
    // These are fixed local positions, not offsets, so filling a claimed row twice does not move
    // the texts further.
    if (TitleText) TitleText->transform()->set_localPosition({-1.25f, 0.2517716f, -0.1f});
    if (DescriptionText)
      DescriptionText->transform()->set_localPosition({-0.86f, -0.2715312f, -0.1f});
    return;
  }
  Show(RewardsContainer, true);
  Show(CompletedContainer, false);
  const float progress = a.Progress();
  // The exact comparison works because Progress returns the literal 100 once the goal is reached.
  // It tests the unrounded value, so 99.6 still shows the progress bar.
  const bool claimable = progress == 100;
  Show(CompletedBackground, claimable);
  Show(ClaimContainer, claimable);
  Show(NotCompletedBackground, !claimable);
  Show(ProgressContainer, !claimable);
  if (claimable) return;
  SetText(ProgressText, ProgressLabel(progress));
  // At 0 the whole bar is hidden, so the least width matters only for other values. Progress 50
  // gives a scale of 0.5 * 10.69 + 0.01 = 5.355, and the clamp keeps a negative statistic from
  // turning the bar around.
  Show(ProgressBar, progress != 0);
  if (progress != 0 && ProgressBarMid)
    ProgressBarMid->transform()->set_localScale(
        {std::clamp(progress / 100, 0.0f, 1.0f) * kBarWidth + kBarMinimum, 1, 1});
}

// Draws the row's own copy again. Progress is worked out anew from the manager's current
// statistics, but Completed and the amounts are those the row already holds.
void AchievementItemScript::RefreshAchivement() { SetAchievement(achievement); }

void AchievementItemScript::Claim() {
  // A claimed one is not paid again; one claim in flight.
  if (claiming || achievement.Completed) return;
  // Written before the request goes out, so it stays set whatever the server answers.
  engine::PlayerPrefs::SetInt(kClaimedPref, 1);
  claiming = true;
  FormFields fields;
  fields.Set("a", std::to_string(achievement.Id));
  // The reply can arrive after the row is gone, so the callback holds a Ref and tests it before
  // calling Reply.
  Ref<AchievementItemScript> self(this);
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kClaimScript, std::move(fields), Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  // An unusable reply is reported here and then passed on as no
                                  // reply, which leaves the achievement unclaimed. A request
                                  // without any reply is not reported at this point.
                                  if (reply && !usable)
                                    WwwManager::ReportUnusableReply(
                                        kClaimScript, "its success or data is unreadable");
                                  if (self) self->Reply(usable ? reply : std::nullopt);
                                });
}

// Every reply frees the row, so a failed claim can be tried again.
void AchievementItemScript::Reply(const std::optional<Json>& reply) {
  claiming = false;
  if (!reply || !CurrencyReply::SuccessTrue(*reply)) {
    if (reply) engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    return;
  }
  // From here on Claim returns early for this row, including when the server says the reward was
  // claimed before.
  achievement.Completed = true;
  AchievementsManager* manager = AchievementsManager::instance().get();
  const Json* data = JsonReader::Find(*reply, CurrencyReply::kDataKey);
  // Usable lets a nonzero code through without data, so both are checked again before the amounts
  // are read. The stored amounts are passed on here since the reply names none.
  if (CurrencyReply::Lenient64(*reply, "code") != 0 || !data || !data->is_object()) {
    // Claimed before: counted as claimed, nothing paid.
    if (manager)
      manager->MarkClaimed(achievement.Id, achievement.CoinsGained, achievement.TicketsGained);
    return;
  }
  const int64_t coins = CurrencyReply::Lenient64(*data, "coins_gained");
  const int64_t tickets = CurrencyReply::Lenient64(*data, "tickets_gained");
  // The amounts come from the reply, not from the definition, and a zero or negative one announces
  // nothing.
  if (coins > 0) ReceivedItemScript::ReceivedItem(coins, ReceivedItemType::COINS);
  if (tickets > 0) ReceivedItemScript::ReceivedItem(tickets, ReceivedItemType::TICKETS);
  // The reply's amounts are 64-bit and the list's are 32-bit: 3000000000 is stored as 2147483647
  // and -5 as 0.
  if (manager)
    manager->MarkClaimed(achievement.Id,
                         static_cast<int32_t>(std::clamp<int64_t>(coins, 0, INT32_MAX)),
                         static_cast<int32_t>(std::clamp<int64_t>(tickets, 0, INT32_MAX)));
  // The fly-in shows the reward; the totals come from the server.
  if (!CurrencyWallet::RefreshDisplay(true)) CurrencyManager::RefreshCoinsAndTickets();
  // The claim is fully recorded by now, so an inactive row merely goes without the animation.
  if (isActiveAndEnabled()) StartCoroutine(ClaimAnimation());
}

// The row can be destroyed during any of the three waits, so self is tested after each one before
// a member is touched.
engine::Routine AchievementItemScript::ClaimAnimation() {
  Ref<AchievementItemScript> self(this);
  if (TicketsAmountText) TextMeshProAnimator::Init(TicketsAmountText->gameObject(), 0, 1);
  if (CoinsAmountText && CoinsAmountText->text != "0")
    TextMeshProAnimator::Init(CoinsAmountText->gameObject(), 0, 1);
  co_await Yielders::Get(1);
  if (!self) co_return;
  if (RewardsContainer)
    if (auto* animator = RewardsContainer->GetComponent<engine::Animator>())
      animator->SetBool(kCloseParameter, true);
  co_await Yielders::Get(0.3f);
  if (!self) co_return;
  Show(CompletedContainer, true);
  if (CompletedContainer)
    if (auto* animator = CompletedContainer->GetComponent<engine::Animator>())
      animator->set_enabled(true);
  co_await Yielders::Get(1);
  if (!self) co_return;
  // Ends with the progress and reward containers hidden and the claimed mark shown, as
  // SetAchievement leaves them for a claimed achievement.
  Show(ProgressContainer, false);
  Show(RewardsContainer, false);
}

AchievementItemScript* AchievementItemScript::Build(Transform* parent) {
  GameObject* root = Child("Achievement", parent, {0, 0, 0}, false);
  auto* row = root->AddComponent<AchievementItemScript>();
  Transform* t = root->transform();
  row->CompletedBackground = Child("CompletedBackground", t, {0, 0, 0.05f});
  row->NotCompletedBackground = Child("NotCompletedBackground", t, {0, 0, 0.05f});
  row->TitleText = Label("TitleText", t, {-1, 0.6f, -0.1f});
  row->DescriptionText = Label("DescriptionText", t, {-1, 0.2f, -0.1f});

  GameObject* rewards = Child("RewardsContainer", t, {1.2f, -0.7f, -0.1f});
  rewards->AddComponent<engine::Animator>()->set_controller(CloseController());
  row->RewardsContainer = rewards;
  row->CoinsAmountText = Label("CoinsAmountText", rewards->transform(), {-0.4f, 0, 0});
  // The ticket label hangs under this container, so hiding the container for a reward without
  // tickets hides the amount too.
  GameObject* tickets = Child("TicketRewardContainer", rewards->transform(), {0.4f, 0, 0});
  row->TicketRewardContainer = tickets;
  row->TicketsAmountText = Label("TicketsAmountText", tickets->transform());

  GameObject* progress = Child("ProgressContainer", t, {-0.6f, -0.7f, -0.1f});
  row->ProgressContainer = progress;
  row->ProgressText = Label("ProgressText", progress->transform(), {1, 0, -0.01f});
  row->ProgressBar = Child("ProgressBar", progress->transform());
  row->ProgressBarMid = Child("ProgressBarMid", row->ProgressBar->transform());

  GameObject* claim = Child("ClaimContainer", t, {0, -0.7f, -0.1f});
  row->ClaimContainer = claim;
  GameObject* button =
      scene::Button("ClaimButton", claim->transform(), {0, 0, -0.1f}, {1.6f, 0.6f});
  // A face takes the popup's draw order, so the tap reaches it above the
  // stack's overlay.
  button->AddComponent<engine::SpriteRenderer>()->size = {1.6f, 0.6f};
  Label("Text", button->transform(), {0, 0, -0.01f},
        TrekvaleManager::GetTranslatedTerm(kClaimTerm));
  button->AddComponent<AchievementItemClaimScript>()->Achievement = row;

  GameObject* done = Child("CompletedContainer", t, {1.2f, -0.7f, -0.1f});
  auto* doneAnimator = done->AddComponent<engine::Animator>();
  doneAnimator->set_controller(CloseController());
  // Stays off until ClaimAnimation enables it, so a row filled as already claimed shows the mark
  // without playing anything.
  doneAnimator->set_enabled(false);
  Label("Text", done->transform(), {0, 0, 0}, TrekvaleManager::GetTranslatedTerm(kClaimedTerm));
  row->CompletedContainer = done;
  return row;
}

void AchievementItemClaimScript::Awake() {
  // Ties the click message to Clicked; the button reaches its row through the reference Build
  // sets.
  Handle(messages::kClicked, &AchievementItemClaimScript::Clicked);
}

void AchievementItemClaimScript::Clicked() {
  if (Achievement) Achievement->Claim();
}

}  // namespace game
