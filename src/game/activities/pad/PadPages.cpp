// The Pad's sights, milestones and news pages, and its city switcher.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/activities/pad/PadController.h"
#include "game/common/AlphaScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/CurrencyState.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
// The same white with alpha 0. A locked card's picture takes this tint, so it cannot be seen while
// its object stays active.
constexpr engine::Color kClear{1, 1, 1, 0};

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Acceptance takes both a true success flag and a code of 0. The claim callbacks lean on this to
// tell a refusal from a paid answer, so the two tests belong together.
bool ReplySucceeded(const Json& reply) {
  return CurrencyReply::SuccessTrue(reply) && CurrencyReply::Lenient64(reply, "code") == 0;
}

// A claim's reply the card can act on: a refusal, or an acceptance with a
// whole number in "data".
bool WholeDataUsable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
  // An absent or unreadable flag makes the reply unusable, since it then says neither yes nor no.
  // A readable "no" goes on and counts as a usable refusal.
  if (!success || !JsonReader::ToFlag(*success)) return false;
  const Json* code = JsonReader::Find(reply, "code");
  if (code && !CurrencyReply::WholeNumber(*code)) return false;
  if (!ReplySucceeded(reply)) return true;
  const Json* data = CurrencyReply::Present(reply, CurrencyReply::kDataKey);
  return data && CurrencyReply::WholeNumber(*data).has_value();
}

// Tries the wallet shown on screen first, and asks the manager for fresh totals only when no
// display took the refresh.
void RefreshTotals() {
  if (!CurrencyWallet::RefreshDisplay(true)) CurrencyManager::RefreshCoinsAndTickets();
}

// Finds the counter's icon under the city's HUD as the target for flying rewards. It returns null
// when the HUD or the icon is absent, so a caller has to cope with no target.
engine::GameObject* HudIcon(const char* counter) {
  engine::GameObject* hud = engine::GameObject::Find("CityHUD");
  if (!hud) return nullptr;
  engine::Transform* icon = hud->transform()->Find(std::string(counter) + "/Icon");
  return icon ? icon->gameObject() : nullptr;
}

void OnTap(engine::GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

// One claim lock for all sight cards of the current world. Claim() takes it. It is given back by a
// failed reply, by CutShort() or near the end of ClaimAnimation(). Each card's own claimRunning_
// says whether that card is the holder, and a card may clear the lock only while its claimRunning_
// is true, or it would free another card's claim.
struct PadSightState {
  bool claiming = false;
};

}  // namespace

// ---- sight cards --------------------------------------------------------------

bool& PadSight::Claiming() { return engine::World::Current().State<PadSightState>().claiming; }

void PadSight::SetSight(const PadLocationSightModel& sight, bool caching) {
  SightModel = sight;
  render(caching);
}

void PadSight::Tint(const engine::Color& color) {
  if (Image && Image->Image) Image->Image->set_color(color);
}

// Redraws the card from its model by hiding everything and then showing one state. The order of
// the tests matters: claimable comes first, then done, then locked, then still in progress. A card
// that is itself done therefore shows as completed even if the one before it is not, while a
// completed but unclaimed card stays locked until the previous one is done.
void PadSight::render(bool caching) {
  if (!SightModel) return;
  SetText(SightName, SightModel->Name);
  // The picture is fetched only when the renderer has no sprite yet, so repeated redraws do not
  // load it again. With caching set the card is drawn without starting a load at all.
  if (!caching && Image && !SightModel->ItemImageUrl.empty() &&
      (!Image->Image || !Image->Image->sprite))
    Image->LoadImage(SightModel->ItemImageUrl);
  Show(CompletedBackground, false);
  Show(ActiveBackground, false);
  Show(LockedBackground, false);
  // A claim under way keeps its button hidden until the Pad is drawn anew.
  Show(ClaimButton, false);
  // The first card has no predecessor and counts as following a finished one, otherwise the chain
  // could never begin.
  const bool prevDone = !PrevSight || PrevSight->Done();
  if (prevDone && SightModel->Completed && !SightModel->Claimed) {
    Show(ActiveBackground, true);
    Tint(IncompleteColor);
    // render() may run while this card's claim is still out. Showing the button then would offer
    // the same sight a second time.
    Show(ClaimButton, !claimRunning_);
    return;
  }
  if (Done()) {
    Show(CompletedBackground, true);
    Tint(kWhite);
    return;
  }
  if (!prevDone) {
    // The locked term replaces the name set above, so a locked sight does not give away what it
    // is. Unlock() puts the real name back.
    SetText(SightName, TrekvaleManager::GetTranslatedTerm(kLockedTerm));
    Show(LockedBackground, true);
    Tint(kClear);
    return;
  }
  Show(ActiveBackground, true);
  Tint(IncompleteColor);
}

// Called by the previous card at the end of its claim animation. It does by hand what render()
// would do for an unlocked card, but fades the background in over half a second and the picture
// over one second.
void PadSight::Unlock() {
  if (!SightModel) return;
  Show(CompletedBackground, false);
  Show(LockedBackground, false);
  Show(ActiveBackground, true);
  if (auto* alpha = ActiveBackground ? ActiveBackground->GetComponent<AlphaScript>() : nullptr)
    alpha->Animate(0, 1, 0.5f);
  if (Image && Image->Image) {
    engine::Ref<engine::SpriteRenderer> picture = Image->Image;
    const engine::Color to = IncompleteColor;
    // Colour and alpha are all scaled by v, so the picture grows from clear black to
    // IncompleteColor; at v = 0.5 each channel is half its final value. The lambda holds the
    // renderer rather than the card and tests it on each step, because the tween can outlive both.
    engine::Tweens::Value(0, 1, 1, [picture, to](float v) {
      if (picture) picture->set_color({to.r * v, to.g * v, to.b * v, to.a * v});
    });
  }
  SetText(SightName, SightModel->Name);
  Show(ClaimButton, SightModel->Completed && !SightModel->Claimed);
}

// Sends the claim for this sight. The lock is taken before the request goes out, so a second tap,
// on this card or another, returns at the first line until the reply or a cut-short claim releases
// it.
void PadSight::Claim() {
  if (Claiming() || !SightModel) return;
  Claiming() = true;
  claimRunning_ = true;
  Show(ClaimFinger, false);
  Show(ClaimButton, false);
  FormFields fields;
  fields.Set("s", std::to_string(SightModel->Order));
  fields.Set("c", std::to_string(SightModel->LocationId));
  engine::Ref<PadSight> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, std::move(fields), &WholeDataUsable,
      [self](const std::optional<Json>& reply, bool usable) {
        if (reply && !usable)
          WwwManager::ReportUnusableReply(kClaimScript, "its success, code or data is unreadable");
        // A card that went let go of the lock as it went.
        if (self) self->Reply(usable ? reply : std::nullopt);
      });
}

// Books an accepted claim, then plays it. The models, totals and notifications are updated before
// any test of the card's visibility, because the server has already paid and the result must stick
// even if the player has left the page.
void PadSight::Reply(const std::optional<Json>& reply) {
  if (!reply || !ReplySucceeded(*reply)) {
    if (reply) engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    // The card may have been hidden while the request was out, in which case CutShort() already
    // gave the lock back and another card may hold it now. Only a claim that still runs here may
    // clear it.
    if (claimRunning_) {
      claimRunning_ = false;
      Claiming() = false;
    }
    return;
  }
  // Kept in a field because ClaimAnimation() needs the amount later, when the reply is gone.
  receivedTickets = CurrencyReply::Lenient64(*reply, CurrencyReply::kDataKey);
  if (receivedTickets > 0) CurrencyManager::LogTicketsReceived(receivedTickets, kReason);
  const int32_t order = SightModel ? SightModel->Order : 0;
  if (SightModel) SightModel->Claimed = true;
  // The card works on its own copy of the sight, so the city's model must be marked as well, or
  // the next drawing from it would offer the claim again. The ids are compared because the Pad may
  // show another city by the time the reply arrives.
  if (PadLocationModel* city = Pad ? Pad->Location() : nullptr) {
    // Without a model the order is 0 and this range test fails first, which is what keeps
    // SightModel from being read when empty. Orders run from 1 and the array from 0, so order 2
    // sets SouvenirClaimed[1].
    if (order >= 1 && order <= 3 && city->LocationId == SightModel->LocationId) {
      city->SouvenirClaimed[order - 1] = true;
      for (auto& sight : city->Sights)
        if (sight.Order == order) sight.Claimed = true;
    }
  }
  // Runs after the models are marked, so that whatever it counts from them includes this claim.
  if (Pad) Pad->RefreshNotifications();
  CurrencyState& currency = CurrencyManager::Data();
  // The local count may already be 0 when the reply comes in, so it is held there rather than
  // going negative.
  currency.unclaimedSouvenirs = std::max(0, currency.unclaimedSouvenirs - 1);
  engine::PlayerPrefs::SetInt(kClaimPref, 1);
  RefreshTotals();
  if (!claimRunning_) return;  // cut short: the card is drawn anew next time
  // A hidden card cannot run a coroutine, and the animation is what would normally release the
  // lock, so the claim is closed here instead.
  if (!isActiveAndEnabled()) return CutShort();
  StartCoroutine(ClaimAnimation());
}

// Ends a claim whose animation will not finish: frees the shared lock and lifts the tap block that
// the animation may have put over the Pad. The reward is not touched, and a reply still on its way
// is booked by Reply() without an animation.
void PadSight::CutShort() {
  claimRunning_ = false;
  Claiming() = false;
  engine::Debug::Log(kCutShortLog);
  if (Pad) Show(Pad->ClaimClickBlock, false);
}

// Hiding the page stops the coroutine halfway, so its remaining clean-up has to happen here. The
// particles are switched off in any case, since they outlast claimRunning_ by one second.
void PadSight::OnDisable() {
  Show(ClaimParticles, false);
  if (claimRunning_) CutShort();
}

// Covers a card destroyed while it still holds the lock. If OnDisable() ran first, claimRunning_
// is already false and nothing happens twice.
void PadSight::OnDestroy() {
  if (claimRunning_) CutShort();
}

// Plays an accepted claim in about 4.5 seconds: 1.5 of shaking, 2 for the pulse and the flying
// tickets, then the lock is released and the next card opened, and 1 more before the particles
// stop. After each wait self is tested, because the card may have been destroyed meanwhile and its
// members must not be read.
engine::Routine PadSight::ClaimAnimation() {
  engine::Ref<PadSight> self(this);
  if (Pad) Show(Pad->ClaimClickBlock, true);
  Show(ClaimParticles, true);
  engine::Transform* picture = Image ? Image->transform() : nullptr;
  // The resting scale is saved before the tweens start, because the shaking leaves the picture at
  // whatever size it has when it is stopped.
  const engine::Vector3 scale = picture ? picture->localScale() : engine::Vector3{1, 1, 1};
  if (picture) {
    // The two shaking tweens loop without end (-1), so the Kill() after the wait is what stops
    // them. They must be killed before the pulse, or two tweens would fight over the scale.
    engine::Tweens::RotateLocal(picture, {0, 0, 5}, 0.05f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(picture, scale * 1.1f, 0.05f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (Image && Image->Image)
    engine::Tweens::Color(Image->Image.get(), kWhite, 1)
        .SetEase(engine::Ease::InSine)
        .SetDelay(0.5f);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySightUnlockSound(1, 0);
  co_await Yielders::Get(1.5f);
  if (!self) co_return;
  if (picture) {
    engine::Tweens::Kill(picture);
    // Killing leaves the picture tilted and slightly enlarged. Both are reset so that the pulse
    // starts from, and returns to, the true resting pose.
    picture->set_localEulerAngles({0, 0, 0});
    picture->set_localScale(scale);
    // Two yoyo loops of 0.1 seconds go up to 1.32 times the size and back, so the picture ends at
    // its saved scale.
    engine::Tweens::Scale(picture, scale * 1.32f, 0.1f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  if (receivedTickets > 0 && HudIcon("Tickets")) {
    // The claim button is hidden by now but keeps its position, so the tickets still fly out from
    // where the player tapped.
    const engine::Vector3 from =
        ClaimButton ? ClaimButton->transform()->position() : transform()->position();
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, receivedTickets, from,
                               HudIcon("Tickets"), 1);
  }
  Show(CompletedBackground, true);
  Show(ActiveBackground, false);
  co_await Yielders::Get(2);
  if (!self) co_return;
  // The claim ends here, before the next card is opened, so that the button Unlock() may show
  // works at once. Being hidden during the last second is then no longer a cut-short claim.
  claimRunning_ = false;
  Claiming() = false;
  if (Pad) Show(Pad->ClaimClickBlock, false);
  if (NextSight) NextSight->Unlock();
  co_await Yielders::Get(1);
  if (!self) co_return;
  Show(ClaimParticles, false);
}

// ---- milestone rows -------------------------------------------------------------

void PadMilestone::SetMilestone(const PadAchievement& a) {
  Achievement = a;
  render();
}

// Draws the whole row from Achievement. Progress is a percentage: 45.7 gives p = 0.457, a bar of
// 0.457 times kBarWidth and the text "45%". Reply() also calls this after a claim that is not
// animated.
void PadMilestone::render() {
  // NaN is caught by itself because a clamp does not remove it, and it would end up in the bar's
  // width. The clamp keeps the bar between empty and full, so 120 draws a full bar.
  const float p =
      std::isnan(Achievement.Progress) ? 0 : std::clamp(Achievement.Progress / 100.0f, 0.0f, 1.0f);
  if (Progress) Progress->size = {std::max(kMinBarWidth, kBarWidth * p), Progress->size.y};
  // Rounding down keeps 99.9 at "99%", so the text cannot promise a finished milestone too early.
  // NaN must be replaced before the cast to an integer, where it has no defined result. This value
  // is not clamped: 120 reads "120%".
  const float shown = std::isnan(Achievement.Progress) ? 0 : std::floor(Achievement.Progress);
  SetText(ProgressPercent, std::to_string(static_cast<int64_t>(shown)) + "%");
  SetText(MilestoneName, Achievement.Name);
  SetText(MilestoneDescription, Achievement.Description);
  const std::string coins = std::to_string(Achievement.CoinsGained);
  const std::string tickets = std::to_string(Achievement.TicketsGained);
  SetText(RewardCoinsOnlyText, coins);
  SetText(RewardCoinsText, coins);
  SetText(RewardTicketsOnlyText, tickets);
  SetText(RewardTicketsText, tickets);
  const bool claimable = Claimable();
  Show(ClaimableButton, claimable);
  Show(UnclaimableButton, !claimable);
  // The reward moves sideways to sit under whichever button is shown; its own height and depth are
  // kept.
  const engine::Ref<engine::GameObject>& under = claimable ? ClaimableButton : UnclaimableButton;
  if (RewardContainer && under) {
    const engine::Vector3 at = under->transform()->localPosition();
    const engine::Vector3 was = RewardContainer->transform()->localPosition();
    RewardContainer->transform()->set_localPosition({at.x, was.y, was.z});
  }
  // At most one of the three layouts is shown. 50 coins and 0 tickets give the coins-only one, and
  // a milestone that pays nothing shows none.
  const bool hasTickets = Achievement.TicketsGained >= 1;
  const bool hasCoins = Achievement.CoinsGained >= 1;
  Show(TicketsAndCoinsReward, hasTickets && hasCoins);
  Show(TicketsOnlyReward, hasTickets && !hasCoins);
  Show(CoinsOnlyReward, hasCoins && !hasTickets);
}

// Claims the milestone. Here claiming guards only this row, while ClaimClickBlock keeps taps off
// the rest of the Pad. Every way out from here on has to lift that block: a failed reply, a hidden
// row, the end of the animation, or a row that is gone.
void PadMilestone::Claim() {
  if (Achievement.Completed || claiming) return;
  claiming = true;
  if (Pad) Show(Pad->ClaimClickBlock, true);
  Show(ClaimFinger, false);
  FormFields fields;
  fields.Set("a", std::to_string(Achievement.Id));
  engine::Ref<PadMilestone> self(this);
  // Held apart from the row, so the block can still be lifted when the reply finds the row
  // destroyed.
  engine::Ref<PadController> pad = Pad;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, std::move(fields),
      [](const Json& reply) {
        // A paid claim answers its reward object; a refusal needs none.
        const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
        if (!success || !JsonReader::ToFlag(*success)) return false;
        if (!ReplySucceeded(reply)) return true;
        const Json* data = JsonReader::Find(reply, CurrencyReply::kDataKey);
        return data && data->is_object();
      },
      [self, pad](const std::optional<Json>& reply, bool usable) {
        if (reply && !usable)
          WwwManager::ReportUnusableReply(kClaimScript, "its success or data is unreadable");
        if (self) return self->Reply(usable ? reply : std::nullopt);
        // The row went with its page: the Pad takes taps again.
        if (pad) Show(pad->ClaimClickBlock, false);
      });
}

// Settles the claim. A true success flag marks the milestone completed even when the code is not 0
// or the reward object is missing, but coins and tickets are booked only when all three are in
// order.
void PadMilestone::Reply(const std::optional<Json>& reply) {
  claiming = false;
  const bool success = reply && CurrencyReply::SuccessTrue(*reply);
  const Json* data = reply ? JsonReader::Find(*reply, CurrencyReply::kDataKey) : nullptr;
  if (success) {
    Achievement.Completed = true;
    if (Pad) Pad->RefreshNotifications();
  }
  if (!success || CurrencyReply::Lenient64(*reply, "code") != 0 || !data || !data->is_object()) {
    // Only an outright refusal is logged here; with no reply at all there is no body to log.
    if (reply && !success)
      engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    if (Pad) Show(Pad->ClaimClickBlock, false);
    render();
    return;
  }
  const int64_t coins = CurrencyReply::Lenient64(*data, "coins_gained");
  const int64_t tickets = CurrencyReply::Lenient64(*data, "tickets_gained");
  if (coins > 0) CurrencyManager::LogCoinsReceived(coins, kReason);
  if (tickets > 0) CurrencyManager::LogTicketsReceived(tickets, kReason);
  // The row now carries what the server paid, not what was announced, and the animation and the
  // hook both read it. The amounts are 64-bit, so they are clamped before narrowing: 3000000000
  // becomes 2147483647 and -5 becomes 0.
  Achievement.CoinsGained = static_cast<int32_t>(std::clamp<int64_t>(coins, 0, INT32_MAX));
  Achievement.TicketsGained = static_cast<int32_t>(std::clamp<int64_t>(tickets, 0, INT32_MAX));
  // Called after the amounts are replaced, so the listener receives the paid values.
  if (const auto& claimed = PadController::hooks().achievementClaimed) claimed(Achievement);
  if (Pad) Pad->RefreshNotifications();
  RefreshTotals();
  // No coroutine can run on a hidden row, so the block is lifted and the row redrawn in place; it
  // is not removed from the list here.
  if (!isActiveAndEnabled()) {
    if (Pad) Show(Pad->ClaimClickBlock, false);
    render();
    return;
  }
  StartCoroutine(ClaimAnimation());
}

// Sends the rewards flying while the row slides out and fades for 0.75 seconds, and removes the
// row after one second. The Pad's tap block stays up until then, so nothing can be tapped while
// the list changes.
engine::Routine PadMilestone::ClaimAnimation() {
  engine::Ref<PadMilestone> self(this);
  Achievement.Completed = true;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayNewClaimSound(1, 0);
  const engine::Vector3 from =
      ClaimableButton ? ClaimableButton->transform()->position() : transform()->position();
  if (Achievement.CoinsGained > 0)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, Achievement.CoinsGained, from,
                               HudIcon("Coins"), 1);
  if (Achievement.TicketsGained > 0)
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, Achievement.TicketsGained, from,
                               HudIcon("Tickets"), 1);
  const engine::Vector3 at = transform()->localPosition();
  engine::Tweens::MoveLocal(transform(), {PadController::kSlideOutX, at.y, at.z}, 0.75f)
      .SetEase(engine::Ease::InSine);
  if (auto* alpha = GetComponent<AlphaScript>()) alpha->Animate(1, 0, 0.75f);
  co_await Yielders::Get(1);
  if (!self) co_return;
  engine::Ref<PadController> pad = Pad;
  if (pad) {
    // The row leaves the list before the others are reordered, otherwise a gap would be kept for
    // it. The object itself is destroyed last, since the coroutine still uses its members up to
    // that point.
    std::erase_if(pad->Milestones, [this](const auto& row) { return row.get() == this; });
    pad->ReorderMilestones();
    Show(pad->ClaimClickBlock, false);
  }
  engine::Destroy(gameObject());
}

// Creates a row with all its parts and wires them to its fields. The root starts inactive, so the
// row can be filled through SetMilestone() before it is seen.
PadMilestone* PadMilestone::Build(engine::Transform* parent, PadController* pad) {
  engine::GameObject* root = scene::Child("Milestone", parent, {0, 0, -0.1f}, false);
  auto* row = root->AddComponent<PadMilestone>();
  root->AddComponent<AlphaScript>();
  row->Pad = pad;
  scene::Sprite(root, "PadTaskRow");
  row->MilestoneName = scene::Label("MilestoneName", root->transform(), {-1, 0.45f, -0.01f});
  row->MilestoneDescription =
      scene::Label("MilestoneDescription", root->transform(), {-1, 0.1f, -0.01f});
  engine::GameObject* bar = scene::Child("Progress", root->transform(), {-1, -0.4f, -0.01f});
  row->Progress = scene::Sprite(bar, "PadProgressGreen");
  // Sliced mode lets render() change the bar's width through size without stretching its rounded
  // ends.
  row->Progress->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  row->Progress->size = {kBarWidth, 0.3f};
  row->ProgressPercent = scene::Label("ProgressPercent", root->transform(), {1.6f, -0.4f, -0.02f});
  engine::Ref<PadMilestone> self(row);
  engine::GameObject* claim =
      scene::Button("ClaimableButton", root->transform(), {3.3f, 0, -0.02f}, {1.6f, 0.9f}, false);
  scene::Label("Text", claim->transform(), {0, 0.2f, 0}, "Claim");
  // The handler holds a checked reference, not the raw pointer, so a tap that arrives after the
  // row is destroyed does nothing.
  OnTap(claim, [self] {
    if (self) self->Claim();
  });
  row->ClaimableButton = claim;
  row->ClaimFinger = scene::Child("ClaimFinger", claim->transform(), {0.4f, -0.4f, -0.02f});
  engine::GameObject* greyed =
      scene::Child("UnclaimableButton", root->transform(), {3.3f, 0, -0.02f}, false);
  scene::Sprite(greyed, "PadUnclaimableButton");
  row->UnclaimableButton = greyed;
  engine::GameObject* rewards =
      scene::Child("RewardContainer", root->transform(), {3.3f, -0.25f, -0.03f});
  row->RewardContainer = rewards;
  auto layout = [&](const char* name) {
    return scene::Child(name, rewards->transform(), {0, 0, 0}, false);
  };
  row->CoinsOnlyReward = layout("CoinsOnlyReward");
  row->RewardCoinsOnlyText = scene::Label("Amount", row->CoinsOnlyReward->transform(), {0, 0, 0});
  row->TicketsOnlyReward = layout("TicketsOnlyReward");
  row->RewardTicketsOnlyText =
      scene::Label("Amount", row->TicketsOnlyReward->transform(), {0, 0, 0});
  row->TicketsAndCoinsReward = layout("TicketsAndCoinsReward");
  row->RewardCoinsText =
      scene::Label("Coins", row->TicketsAndCoinsReward->transform(), {-0.4f, 0, 0});
  row->RewardTicketsText =
      scene::Label("Tickets", row->TicketsAndCoinsReward->transform(), {0.4f, 0, 0});
  return row;
}

// ---- news -------------------------------------------------------------------------

void PadNews::SetNews(const PadNewsModel& news) {
  News = news;
  render();
}

// Formats seconds since 1970 in UTC, so each player sees the same time whatever the device's zone:
// 0 gives "01/01/1970, 00:00". The text takes 17 characters, well inside the buffer.
std::string PadNews::DateText(int64_t created) {
  const std::time_t t = static_cast<std::time_t>(created);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[48];
  std::strftime(text, sizeof text, "%d/%m/%Y, %H:%M", &utc);
  return text;
}

float PadNews::SizeY() const { return Background ? Background->size.y : 0; }

// Lays the item out from the top down, y falling below zero. With no picture and a text 1.2 high,
// the title is at -0.3, the text at -0.8, the footer at -0.8 - 1.2 - 0.5 = -2.5, and the
// background becomes 0.3 + 2.5 = 2.8 high. A picture pushes everything down by kImageRoom.
void PadNews::render() {
  const bool picture = !News.ImageUrl.empty();
  if (picture && ImageLoader) {
    // The container stays hidden until the picture has arrived. The callback holds only the
    // container, as the news row may be gone by then.
    engine::Ref<engine::GameObject> holder = ImageContainer;
    ImageLoader->LoadImage(News.ImageUrl, [holder] {
      if (holder) holder->SetActive(true);
    });
  }
  const float drop = picture ? kImageRoom : 0;
  if (NewsTitle) NewsTitle->transform()->set_localPosition({0, -0.3f - drop, -0.01f});
  if (NewsText) NewsText->transform()->set_localPosition({0, -0.8f - drop, -0.01f});
  // The text must be set before its height is asked for below, because PreferredHeight() depends
  // on it.
  SetText(NewsTitle, News.Title);
  SetText(NewsText, News.Text);
  const float textY = NewsText ? NewsText->transform()->localPosition().y : -0.8f - drop;
  const float textHeight = NewsText ? NewsText->PreferredHeight() : 0;
  if (Footer) Footer->transform()->set_localPosition({0, textY - textHeight - 0.5f, -0.01f});
  SetText(NewsCreated, DateText(News.Created));
  SetText(NewsLikes, News.LikesString());
  if (Background && Footer)
    Background->size = {Background->size.x, 0.3f - Footer->transform()->localPosition().y};
  if (LikesHeart) LikesHeart->set_color(News.Liked ? LikedColor : kWhite);
}

// Flips the like on screen at once and then tells the server. pendingLike drops further taps until
// the answer is in, so a like and an unlike of the same item cannot overtake each other. A liked
// item with 10 likes goes to 9 and its heart turns white.
void PadNews::HeartClicked() {
  if (pendingLike) return;
  pendingLike = true;
  // Read before the flag is flipped; the count, the heart's colour and the script all depend on
  // the old state.
  const bool unlike = News.Liked;
  News.Liked = !unlike;
  News.Likes += unlike ? -1 : 1;
  if (LikesHeart) LikesHeart->set_color(unlike ? kWhite : LikedColor);
  SetText(NewsLikes, News.LikesString());
  FormFields fields;
  fields.Set("n", std::to_string(News.Id));
  engine::Ref<PadNews> self(this);
  // What the player sees is not taken back when the request fails.
  const char* script = unlike ? kUnlikeScript : kLikeScript;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + script, std::move(fields),
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
        if (!success || !JsonReader::ToFlag(*success)) return false;
        if (!ReplySucceeded(reply)) return true;
        const Json* data = JsonReader::Find(reply, CurrencyReply::kDataKey);
        return data && data->is_object();
      },
      [self, script](const std::optional<Json>& reply, bool usable) {
        if (reply && !usable)
          WwwManager::ReportUnusableReply(script, "its success or data is unreadable");
        // Released whatever the outcome was, or one failed request would leave the heart dead.
        if (self) self->pendingLike = false;
      });
}

// Builds an item with placeholder positions. The background's height and the places of title, text
// and footer are set anew by render(), so SetNews() has to follow.
PadNews* PadNews::Build(engine::Transform* parent, engine::Vector3 at) {
  engine::GameObject* go = scene::Child("News", parent, at);
  auto* row = go->AddComponent<PadNews>();
  row->Background = scene::Sprite(go, "PadTaskRow");
  row->Background->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  row->Background->size = {9, 1.6f};
  row->ImageContainer = scene::Child("ImageContainer", go->transform(), {0, -2, -0.01f}, false);
  row->ImageLoader = row->ImageContainer->AddComponent<AsyncImageScript>();
  row->ImageLoader->Image = row->ImageContainer->AddComponent<engine::SpriteRenderer>();
  row->NewsTitle = scene::Label("NewsTitle", go->transform(), {0, -0.3f, -0.01f});
  row->NewsText = scene::Label("NewsText", go->transform(), {0, -0.8f, -0.01f});
  row->Footer = scene::Child("Footer", go->transform(), {0, -1.3f, -0.01f});
  row->NewsCreated = scene::Label("NewsCreated", row->Footer->transform(), {-2.5f, 0, 0});
  row->NewsLikes = scene::Label("NewsLikes", row->Footer->transform(), {3.3f, 0, 0});
  engine::GameObject* heart =
      scene::Button("LikesHeart", row->Footer->transform(), {2.6f, 0, -0.01f}, {0.6f, 0.6f});
  row->LikesHeart = scene::Sprite(heart, "PadHeart");
  engine::Ref<PadNews> self(row);
  OnTap(heart, [self] {
    if (self) self->HeartClicked();
  });
  return row;
}

// Opening the page counts as reading it: the id of the first item in the list is stored as the
// last one seen, and only then are the notifications refreshed, so they can take the new value
// into account.
void PadNewsfeed::OnEnable() {
  if (!Pad) return;
  Pad->RenderNews();
  if (Pad->Pad && !Pad->Pad->News.empty()) {
    engine::PlayerPrefs::SetString(PadController::kLastSeenNewsPref,
                                   std::to_string(Pad->Pad->News.front().Id));
    Pad->RefreshNotifications();
  }
}

// ---- the city switcher ------------------------------------------------------------

void PadChangeLocationItem::SetStars(int64_t stars) {
  // With 3 stars the objects 0 to 2 are shown and the rest hidden; 7 shows them all and -1 none.
  // The index is cast to a signed type for that last case, as an unsigned comparison would turn -1
  // into a huge number and light every star.
  for (size_t i = 0; i < Stars.size(); ++i) Show(Stars[i], static_cast<int64_t>(i) < stars);
}

void PadChangeLocationItem::Clicked() {
  if (Pad) Pad->SetLocation(LocationId);
}

PadChangeLocationItem* PadChangeLocationItem::Build(engine::Transform* parent, PadController* pad) {
  engine::GameObject* go = scene::Button("Location", parent, {0, 0, 0}, {2.8f, 2.4f}, false);
  auto* tile = go->AddComponent<PadChangeLocationItem>();
  tile->Pad = pad;
  tile->CityBottomContainer =
      scene::Child("CityBottomContainer", go->transform(), {0, 0.3f, -0.01f});
  tile->CityName = scene::Label("CityName", go->transform(), {0, -0.7f, -0.01f});
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* star =
        scene::Child("Star" + std::to_string(i + 1), go->transform(),
                     {-0.8f + 0.4f * static_cast<float>(i), -1.05f, -0.01f}, false);
    scene::Sprite(star, "PadStar");
    tile->Stars.emplace_back(star);
  }
  engine::Ref<PadChangeLocationItem> self(tile);
  OnTap(go, [self] {
    if (self) self->Clicked();
  });
  return tile;
}

// Starts two loads side by side, the city pictures and the list of cities. render() joins them by
// waiting for cityBottomLoaded.
void PadChangeLocationContainer::Start() {
  engine::Ref<PadChangeLocationContainer> self(this);
  if (!CityBottom) {
    cityBottomLoaded = false;
    StartCoroutine(
        TrekvaleManager::GetAsset(kBundle, kCityBottomAsset, [self](const engine::Prefab& prefab) {
          if (!self) return;
          if (prefab) self->CityBottom = engine::Instantiate(prefab, self->transform());
          // The loaded object is only a store of pictures, from which render() moves single cities
          // into their tiles, so it is kept hidden.
          if (self->CityBottom) self->CityBottom->SetActive(false);
          // Set even when the asset could not be loaded, otherwise render() would wait for ever.
          // The tiles then appear without pictures.
          self->cityBottomLoaded = true;
        }));
  } else {
    cityBottomLoaded = true;
  }
  started_ = true;
  Request();
}

void PadChangeLocationContainer::OnEnable() {
  // On the first showing OnEnable() runs before Start(), and started_ keeps it from sending the
  // request twice. Later showings ask again only when no request is out and no tiles were made,
  // which is how a failed load gets another try.
  if (started_ && !loading_ && Tiles.empty()) Request();
}

void PadChangeLocationContainer::Request() {
  loading_ = true;
  engine::Ref<PadChangeLocationContainer> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (!self) return;
                           // Cleared before Loaded(), which may hide this object; the next
                           // OnEnable() must then find no load under way.
                           self->loading_ = false;
                           self->Loaded(reply);
                         });
}

void PadChangeLocationContainer::Loaded(const std::optional<Json>& reply) {
  const Json* data = reply ? JsonReader::Find(*reply, CurrencyReply::kDataKey) : nullptr;
  // Each element must be an object, so one bad entry rejects the whole list. An empty list passes
  // and gives a page without tiles.
  const bool tiles =
      data && data->is_array() &&
      std::all_of(data->begin(), data->end(), [](const Json& e) { return e.is_object(); });
  // "success" only has to be there: the list is what counts.
  if (!reply || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey) || !tiles) {
    if (reply) {
      engine::Debug::LogWarning(kFailedLog + WwwManager::LoggedBody(reply->dump()));
      WwwManager::ReportUnusableReply(kScript, "it has no list of cities");
    }
    // Hides the switcher when it has nothing to show. Enabling it again leads through OnEnable()
    // to a new request.
    gameObject()->SetActive(false);
    return;
  }
  StartCoroutine(render(*data));
}

// Builds the tiles once the pictures are in. The list is taken by value because the coroutine
// outlives the reply it came from; a reference would dangle after the first wait.
engine::Routine PadChangeLocationContainer::render(Json locations) {
  engine::Ref<PadChangeLocationContainer> self(this);
  while (!cityBottomLoaded) {
    co_await Yielders::Get(0.1f);
    if (!self) co_return;
  }
  if (!LocationTemplate) co_return;
  engine::Transform* parent = LocationTemplate->transform()->parent();
  const engine::Vector3 start = LocationTemplate->transform()->localPosition();
  float x = start.x;
  float y = start.y;
  int column = 0;
  for (const Json& entry : locations) {
    if (!entry.is_object()) continue;
    PadChangeLocationItem* tile = PadChangeLocationItem::Build(parent, LocationTemplate->Pad.get());
    engine::GameObject* copy = tile->gameObject();
    tile->LocationId = CurrencyReply::Lenient64(entry, "id");
    SetText(tile->CityName, JsonReader::String(entry, "name"));
    tile->SetStars(CurrencyReply::Lenient64(entry, "stars"));
    copy->transform()->set_localScale({1, 1, 1});
    copy->transform()->set_localPosition({x, y, start.z});
    const bool visited = CurrencyReply::Lenient64(entry, "visited") != 0;
    if (CityBottom && tile->CityBottomContainer) {
      // Pictures are matched by object name, so the city with id 7 takes the child called
      // "City_7". A city without such a child keeps an empty container.
      const std::string name = "City_" + std::to_string(tile->LocationId);
      for (engine::Transform* child : CityBottom->transform()->children()) {
        if (child->gameObject()->name() != name) continue;
        // The picture is moved, not copied. The search stops right after, as the list being walked
        // has just lost a child.
        child->SetParent(tile->CityBottomContainer->transform(), false);
        child->set_localPosition({0, 0, 0});
        child->set_localScale({1, 1, 1});
        child->gameObject()->SetActive(true);
        // A city not yet visited appears as a black silhouette, and its collider is switched off
        // further down so that it cannot be chosen.
        if (!visited)
          if (auto* sprite = child->gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
            sprite->set_color(kBlack);
        break;
      }
    }
    if (!visited)
      if (auto* collider = copy->GetComponent<engine::Collider2D>()) collider->set_enabled(false);
    copy->SetActive(true);
    Tiles.emplace_back(tile);
    // Fills rows of four. Tiles 1 to 4 step right by kStepX; after the fourth, x returns to the
    // start and y drops by kStepY, so the fifth opens the second row.
    if (++column < 4) {
      x += kStepX;
    } else {
      column = 0;
      x = start.x;
      y -= kStepY;
    }
  }
  Show(LocationsContainer, true);
  if (LocationsScroller) {
    // y is local to the tiles' parent, while the scroll limit is worked out from a world height,
    // hence the conversion. With b = -6 and a box 5 high, MaxScroll is 6 - 2.5 + 2 = 5.5.
    const float b = parent->TransformPoint({0, y, 0}).y;
    auto* box = LocationsScroller->GetComponent<engine::BoxCollider2D>();
    const float half = box ? box->size.y / 2 : 0;
    LocationsScroller->MaxScroll = -b - half + 2;
    LocationsScroller->set_enabled(true);
  }
}

void PadChangeLocationContainer::OnDisable() {
  // A drag under way when the page is hidden would otherwise still count as held at the next
  // showing.
  if (LocationsScroller) LocationsScroller->mouseDown = false;
}

}  // namespace game
