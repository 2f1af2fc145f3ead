/*
 * Runs the invitation popup from layout to payout. Start hides the four views and a coroutine
 * posts for the rewards; Replied then either opens the start view, whose taps lead past the
 * notification question to the done view, or hands a bounded total to the reward view. The claim
 * control sends its own request, shows the tickets the server names and closes the popup through
 * the control behind the close button. Replies can land after the popup is gone, so the callbacks
 * hold an engine::Ref and test it before touching a view.
 */
#include "game/passport/InviteFriendsForTicketsController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using scene::Child;
using scene::Label;

// Keys for GetTranslatedTerm. BuildScene looks these up once, while the two terms that carry a
// value are looked up when a reply arrives.
constexpr const char* kTitleTerm = "Invite Friends/INVITE_FRIENDS_TITLE";
constexpr const char* kInviteTerm = "Invite Friends/INVITE_FRIENDS_INVITE";
constexpr const char* kNotificationsTerm = "Invite Friends/INVITE_FRIENDS_NOTIFICATIONS";
constexpr const char* kYesTerm = "Invite Friends/INVITE_FRIENDS_YES";
constexpr const char* kNoTerm = "Invite Friends/INVITE_FRIENDS_NO";
constexpr const char* kDoneTerm = "Invite Friends/INVITE_FRIENDS_DONE";
constexpr const char* kRewardDescriptionTerm = "Invite Friends/INVITE_FRIENDS_REWARD_DESCRIPTION";
constexpr const char* kRewardButtonTerm = "Invite Friends/INVITE_FRIENDS_REWARD_BUTTON";
constexpr const char* kCloseTerm = "Invite Friends/INVITE_FRIENDS_CLOSE";
constexpr const char* kNoDataLog = "no data object with a number of pending invitations";

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// Accepts an empty reference, so a step can switch views without checking that each one is wired.
void Show(const engine::Ref<GameObject>& view, bool on) {
  if (view) view->SetActive(on);
}

// ToBool gives an optional, and comparing it with true makes a missing, unreadable or false flag
// all count as no.
bool SaidYes(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  return success && JsonReader::ToBool(*success) == true;
}

// The sprite takes the same 1.6 by 0.7 size as the button. The label must keep the name "Text":
// BuildScene finds the claim button's label by that name and uses the result without a test.
GameObject* TextButton(const std::string& name, Transform* parent, engine::Vector3 at,
                       const std::string& text) {
  GameObject* button = scene::Button(name, parent, at, {1.6f, 0.7f});
  button->AddComponent<engine::SpriteRenderer>()->size = {1.6f, 0.7f};
  Label("Text", button->transform(), {0, 0, -0.01f}, text);
  return button;
}

}  // namespace

// ---- the popup ----------------------------------------------------------------------

void InviteFriendsForTicketsController::Awake() {
  Handle(Popup::kRefreshPopup, &InviteFriendsForTicketsController::RefreshPopup);
}

// With every view off, only the title and the close button show until a usable reply picks a view.
// RewardView refers to a component, so its object is switched off here and not through Show.
void InviteFriendsForTicketsController::Start() {
  if (RewardView) RewardView->gameObject()->SetActive(false);
  Show(InviteFriendsStartView, false);
  Show(EnableNotificationsView, false);
  Show(InviteDoneView, false);
  StartCoroutine(Load());
}

void InviteFriendsForTicketsController::RefreshPopup() { StartCoroutine(Load()); }

engine::Routine InviteFriendsForTicketsController::Load() {
  co_await engine::NextFrame{};
  // Captured by the callback in place of a bare this, so a reply that comes after the popup's end
  // is dropped.
  engine::Ref<InviteFriendsForTicketsController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kRewardsScript, FormFields{},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
}

std::string InviteFriendsForTicketsController::Fill(std::string text, const std::string& value) {
  const std::string placeholder = kPlaceholder;
  // The search resumes behind the inserted value, so a value that itself held "{0}" would not be
  // replaced again and the loop ends. With "12", "{0} of {0}" is hit at 0, searched on from 2, hit
  // at 6 and becomes "12 of 12".
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

void InviteFriendsForTicketsController::Replied(const std::optional<std::string>& reply) {
  // No reply: the request client has told him; the views stay as they are.
  if (!reply) return;
  const std::optional<Json> root = JsonReader::Parse(*reply);
  if (!root || !root->is_object()) {
    WwwManager::ReportUnusableReply(kRewardsScript, "no JSON object in the reply");
    return;
  }
  const Json* success = JsonReader::Find(*root, "success");
  // A flag that is absent or unreadable makes the reply unusable and is reported; a readable false
  // is an ordinary refusal and passes on to the quiet return below.
  if (!success || !JsonReader::ToBool(*success)) {
    WwwManager::ReportUnusableReply(kRewardsScript, "no success flag in the reply");
    return;
  }
  // A refusal: the request client has told him.
  if (!*JsonReader::ToBool(*success)) return;
  const Json* data = JsonReader::Object(*root, "data");
  const Json* pendingValue = data ? JsonReader::Find(*data, "total_pending_invites") : nullptr;
  // Stays empty when the data object, the field or a readable number is missing, so one test
  // covers all three. Past that test data is known to be non-null, which the next lookup relies
  // on.
  const std::optional<int64_t> pending =
      pendingValue ? JsonReader::ToLong(*pendingValue) : std::nullopt;
  if (!pending) {
    WwwManager::ReportUnusableReply(kRewardsScript, kNoDataLog);
    return;
  }
  const Json* valueField = JsonReader::Find(*data, "invitation_value");
  // A missing, unreadable or negative worth counts as 0, so the total can't turn negative.
  const int64_t value =
      std::max<int64_t>(0, valueField ? JsonReader::ToLong(*valueField).value_or(0) : 0);
  // Zero and negative counts both lead to the inviting steps. This also keeps the count at 1 or
  // more for the division further down.
  if (*pending < 1) {
    if (InvitationDesc) InvitationDesc->text = Fill(Term(kInstructionsTerm), std::to_string(value));
    EnableFirstStep();
    return;
  }
  // This label names the worth of one invitation; the total for all of them goes to the reward
  // view.
  if (ClaimRewardButtonText)
    ClaimRewardButtonText->text = Fill(Term(kCollectTerm), std::to_string(value));
  // Bounded, so that no reply overflows the count.
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  const int64_t invites = std::min(*pending, kMost);
  // Dividing first avoids a product that could overflow. For 3 invitations worth 50, kMost / 3 is
  // 715827882, 50 is below it and the total is 150; a worth of 800000000 is above it, so the total
  // becomes kMost.
  const int64_t total = value > kMost / invites ? kMost : value * invites;
  if (RewardView) RewardView->ShowRewardView(invites, total);
}

void InviteFriendsForTicketsController::EnableFirstStep() { Show(InviteFriendsStartView, true); }

void InviteFriendsForTicketsController::EnableSecondStep() {
  // Any setting other than 0 skips the question about notifications and goes straight to the done
  // view.
  if (TrekvaleManager::GetNotificationSetting() != 0) {
    EnableThirdStep();
    return;
  }
  Show(InviteFriendsStartView, false);
  Show(EnableNotificationsView, true);
}

// Hides both earlier views because it is reached from either: from the start view when the
// question is skipped, or from the yes and no controls.
void InviteFriendsForTicketsController::EnableThirdStep() {
  Show(InviteFriendsStartView, false);
  Show(EnableNotificationsView, false);
  Show(InviteDoneView, true);
}

// ---- the reward view ----------------------------------------------------------------

void InviteFriendsRewardView::ShowRewardView(int64_t newInvites, int64_t totalTickets) {
  // Clamped here as well, so the narrowing cast keeps the value whatever the caller passes.
  TotalTickets = static_cast<int32_t>(
      std::clamp<int64_t>(totalTickets, 0, std::numeric_limits<int32_t>::max()));
  if (DescriptionText) {
    // The layout is saved before the label is overwritten, and only on the first call; later the
    // label holds a filled text with no placeholder left.
    if (!descriptionLayout) descriptionLayout = DescriptionText->text;
    DescriptionText->text =
        InviteFriendsForTicketsController::Fill(*descriptionLayout, std::to_string(newInvites));
  }
  if (ButtonText) {
    if (!buttonLayout) buttonLayout = ButtonText->text;
    ButtonText->text =
        InviteFriendsForTicketsController::Fill(*buttonLayout, std::to_string(TotalTickets));
  }
  // Switched on last, so the view appears with its numbers already filled in.
  gameObject()->SetActive(true);
}

// ---- the claim ----------------------------------------------------------------------

void InviteFriendsClaimRewards::Awake() {
  Handle(messages::kClicked, &InviteFriendsClaimRewards::Clicked);
}

void InviteFriendsClaimRewards::Start() { ClickDisabled = false; }

// The flag is set on every tap and not taken back when a claim fails. That leaves no dead control
// behind, since Claimed closes the popup on either outcome.
void InviteFriendsClaimRewards::Clicked() {
  if (!ClickDisabled) claimReward();
  ClickDisabled = true;
}

void InviteFriendsClaimRewards::claimReward() { StartCoroutine(Claim()); }

engine::Routine InviteFriendsClaimRewards::Claim() {
  co_await engine::NextFrame{};
  engine::Ref<InviteFriendsClaimRewards> self(this);
  // A spoiled reply is asked again with the same request id, which the
  // server answers without paying twice.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, FormFields{},
      [](const Json& reply) {
        // Decides whether a reply is usable: the flag only has to be readable, so a clear no
        // counts as an answer as much as a yes does.
        const Json* success = JsonReader::Find(reply, "success");
        return success && JsonReader::ToBool(*success).has_value();
      },
      [self](const std::optional<Json>& reply, bool usable) {
        std::optional<int64_t> tickets;
        // The reply is dereferenced only once usable is known to be true. Tickets stay empty
        // unless a yes carries a data object with a readable number.
        if (usable && SaidYes(*reply))
          if (const Json* data = JsonReader::Object(*reply, "data"); data && data->is_object())
            if (const Json* t = JsonReader::Find(*data, "tickets"))
              tickets = JsonReader::ToLong(*t);
        // A yes that names no tickets may still have paid: it is told, and
        // the totals are reread.
        const bool paid = tickets && *tickets >= 0;
        // Reports a spoiled reply and a yes without a valid amount. A plain refusal and a missing
        // reply are left out. It comes before the test of self, so the report is made even if the
        // popup has closed.
        if (reply && !paid && (!usable || SaidYes(*reply)))
          WwwManager::ReportUnusableReply(kClaimScript, kClaimFailedLog);
        if (self) self->Claimed(paid, tickets);
      });
}

// Receives the outcome from Claim, where paid means a yes with an amount of 0 or more.
void InviteFriendsClaimRewards::Claimed(bool paid, std::optional<int64_t> tickets) {
  if (paid) {
    // What the server paid is what flies in.
    const int64_t amount = tickets && *tickets >= 0
                               ? *tickets
                               : (RewardController ? RewardController->TotalTickets : 0);
    CurrencyManager::LogTicketsReceived(amount, CurrencyReasons::Invite);
    ReceivedItemScript::ReceivedItem(amount, ReceivedItemType::TICKETS, false, {}, -1, false);
  } else {
    engine::Debug::LogWarning(kClaimFailedLog);
    // A refusal pays nothing, but a spoiled yes may have: the totals are
    // the server's.
    CurrencyManager::Refresh(true);
  }
  // Runs after both branches and comes last, because the control's target is the popup that holds
  // this component.
  if (CloseButton) CloseButton->Clicked();
}

// ---- the notification step ----------------------------------------------------------

void InviteFriendsEnableNotifications::Awake() {
  Handle(messages::kClicked, &InviteFriendsEnableNotifications::Clicked);
}

// Both answers end in the done view; yes first stores the setting as 1 and registers with Firebase
// if its manager exists.
void InviteFriendsEnableNotifications::Clicked() {
  if (Accept) {
    TrekvaleManager::SetNotificationSetting(1);
    if (FirebaseManager* remote = FirebaseManager::Instance()) remote->Register();
  }
  if (Controller) Controller->EnableThirdStep();
}

// ---- the layout ---------------------------------------------------------------------

void InviteFriendsForTicketsController::BuildScene() {
  engine::BuildScope scope;
  GameObject* root = GameObject::Create(InviteFriendsCityMenuItem::kPopupName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<InviteFriendsForTicketsController>();
  Transform* r = root->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 9};
  Label("Title", r, {0, 3.6f, -0.1f}, Term(kTitleTerm));
  GameObject* close = TextButton("CloseButton", r, {2.4f, 3.6f, -0.5f}, Term(kCloseTerm));
  auto* closer = close->AddComponent<DestroyOnClick>();
  // The claim control is given this same closer further down, so a tap on close and a finished
  // claim end the popup in one way.
  closer->objectToDestroy = root;

  // The four views share one position under the root, so the step methods must switch off the old
  // one before showing the next.
  GameObject* start = Child("InviteFriendsStartView", r, {0, 0, -0.1f});
  popup->InviteFriendsStartView = start;
  // Created without text; Replied fills it once the worth of an invitation is known.
  popup->InvitationDesc = Label("InvitationDesc", start->transform(), {0, 1, 0});
  engine::Ref<InviteFriendsForTicketsController> self(popup);
  TextButton("InviteButton", start->transform(), {0, -1.5f, -0.1f}, Term(kInviteTerm))
      ->AddComponent<OnClickEvent>()
      ->Receiver.push_back([self] {
        if (self) self->EnableSecondStep();
      });

  GameObject* notifications = Child("EnableNotificationsView", r, {0, 0, -0.1f});
  popup->EnableNotificationsView = notifications;
  Label("Text", notifications->transform(), {0, 1, 0}, Term(kNotificationsTerm));
  // Builds yes at x -1 and no at x 1. They differ only in name, place, text and the Accept flag
  // that Clicked reads.
  for (const bool accept : {true, false}) {
    GameObject* answer =
        TextButton(accept ? "YesButton" : "NoButton", notifications->transform(),
                   {accept ? -1.0f : 1.0f, -1.5f, -0.1f}, Term(accept ? kYesTerm : kNoTerm));
    auto* control = answer->AddComponent<InviteFriendsEnableNotifications>();
    control->Controller = popup;
    control->Accept = accept;
  }

  GameObject* done = Child("InviteDoneView", r, {0, 0, -0.1f});
  popup->InviteDoneView = done;
  Label("Text", done->transform(), {0, 1, 0}, Term(kDoneTerm));

  GameObject* reward = Child("RewardView", r, {0, 0, -0.1f});
  auto* view = reward->AddComponent<InviteFriendsRewardView>();
  popup->RewardView = view;
  // The translated text set here is the layout that ShowRewardView saves on its first call, so it
  // has to be in place before then.
  view->DescriptionText =
      Label("DescriptionText", reward->transform(), {0, 1.5f, 0}, Term(kRewardDescriptionTerm));
  popup->ClaimRewardButtonText = Label("ClaimRewardButtonText", reward->transform(), {0, 0.5f, 0});
  GameObject* claim = TextButton("ClaimButton", reward->transform(), {0, -1.5f, -0.1f}, "");
  view->ButtonText =
      claim->transform()->Find("Text")->gameObject()->GetComponent<engine::TextLabel>();
  // The button is made with an empty text and gets its layout through the label found above, as
  // ShowRewardView needs that reference too.
  view->ButtonText->text = Term(kRewardButtonTerm);
  auto* claimer = claim->AddComponent<InviteFriendsClaimRewards>();
  claimer->RewardController = view;
  claimer->CloseButton = closer;
}

}  // namespace game
