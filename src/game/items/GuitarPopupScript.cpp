/*
 * Runs the guitar popup: the player waits for a reward, claims it, shortens the wait with a video,
 * or is offered the next guitar. RefreshPopup asks the backend, Read turns the reply into buttons
 * and a wait, and Update counts that wait down to the ready state. Claim and Remove15MinDone send
 * requests of their own and lead back to RefreshPopup or set the wait directly. Replies can come
 * after the popup is gone, so their handlers hold a Ref and test it before touching the popup.
 */
#include "game/items/GuitarPopupScript.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/items/GuitarPinpointScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kMinutesField = "minutes";
constexpr int kDefaultMinutes = 15;

// A negative config value falls back to 15 minutes; 0 is passed on as 0.
int RemoveMinutes() {
  const int minutes = FirebaseManager::GetRemoteConfigValue(FirebaseManager::kGuitarRemoveMinutes);
  return minutes < 0 ? kDefaultMinutes : minutes;
}

// Turns channels of 0 to 255 into 0 to 1: 188 becomes about 0.737.
engine::Color Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A button that calls the given popup method on a tap. It goes through the Ref, so a tap after the
// popup is destroyed is ignored.
engine::GameObject* TapButton(const char* name, engine::Transform* parent, engine::Vector3 at,
                              const engine::Ref<GuitarPopupScript>& popup,
                              void (GuitarPopupScript::*action)()) {
  engine::GameObject* button = scene::Button(name, parent, at, {1.6f, 0.6f});
  button->AddComponent<engine::SpriteRenderer>();
  button->AddComponent<OnClickEvent>()->Receiver.push_back([popup, action] {
    if (popup) ((*popup).*action)();
  });
  return button;
}

}  // namespace

GuitarPopupScript* GuitarPopupScript::Instance() {
  return engine::InstanceSlot<GuitarPopupScript>().get();
}

void GuitarPopupScript::BuildScene() { BuildTemplate(); }

engine::GameObject* GuitarPopupScript::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<GuitarPopupScript>();
  engine::Ref<GuitarPopupScript> self(popup);
  engine::Transform* t = root->transform();
  scene::Button("Backdrop", t, {0, 0, 1}, {5, 3.5f})->AddComponent<engine::SpriteRenderer>();
  scene::Label("Title", t, {0, 1.5f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  popup->UpgradeArrow = scene::Child("UpgradeArrow", t, {0.9f, 0.6f, 0}, true);
  popup->UpgradeComplete = scene::Child("UpgradeComplete", t, {0.9f, 0.6f, 0}, false);
  popup->UpgradeButton =
      TapButton("UpgradeButton", t, {1.6f, 0.6f, 0}, self, &GuitarPopupScript::Upgrade);
  // Hidden until Read has handled a first answer, good or bad, so no claim or video button can be
  // tapped before its state is known.
  GameObject* panel = scene::Child("ButtonsContainer", t, {0, -1, 0}, false);
  popup->ButtonsContainer = panel;
  engine::Transform* p = panel->transform();
  popup->ReadyButton = TapButton("ReadyButton", p, {0, 0, 0}, self, &GuitarPopupScript::Claim);
  popup->ReadyFinger = scene::Child("ReadyFinger", p, {0.6f, -0.4f, 0}, false);
  popup->ReadyButton->SetActive(false);
  popup->WaitingButton = scene::Child("WaitingButton", p, {-0.9f, 0, 0}, false);
  popup->Countdown = scene::Label("Countdown", popup->WaitingButton->transform(), {0, 0, 0}, "");
  popup->WaitingVideoButton =
      TapButton("WaitingVideoButton", p, {0.9f, 0, 0}, self, &GuitarPopupScript::Remove15Min);
  popup->CountdownVideo =
      scene::Label("CountdownVideo", popup->WaitingVideoButton->transform(), {0, 0.2f, 0}, "");
  popup->VideoMinutesText =
      scene::Label("VideoMinutesText", popup->WaitingVideoButton->transform(), {0, -0.2f, 0}, "");
  popup->WaitingVideoButton->SetActive(false);
  popup->WaitingNoVideoButton = scene::Child("WaitingNoVideoButton", p, {0.9f, 0, 0}, false);
  GameObject* close = scene::Button("CloseButton", t, {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  engine::Ref<GameObject> host = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([host] {
    if (!host) return;
    auto* frame = host->GetComponent<Popup>();
    // Closing is refused while Claim holds the lock; Unlock lifts it.
    if (frame && frame->DisableClosing) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(host.get());
  });
  return root;
}

std::string GuitarPopupScript::TimeLeftText(float seconds) {
  // Written as a negated test so that a NaN ends here as well, before the cast to an integer,
  // which is undefined for it.
  if (!(seconds > 0)) return "00:00:00";
  // Fractions are cut off, not rounded: 3725.9 seconds read "01:02:05".
  const auto whole = static_cast<int64_t>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(whole / 3600 % 24),
                static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
  return text;
}

void GuitarPopupScript::Awake() {
  engine::InstanceSlot<GuitarPopupScript>() = this;
  // The popup's refresh message leads to the same request that Start makes.
  Handle(Popup::kRefreshPopup, &GuitarPopupScript::RefreshPopup);
}

void GuitarPopupScript::Start() {
  engine::PlayerPrefs::SetInt(kSeenPref, 1);
  if (VideoMinutesText) {
    std::string text = TrekvaleManager::GetTranslatedTerm(kRemoveMinutesTerm);
    const std::string minutes =
        FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kGuitarRemoveMinutes)
            .value_or(std::to_string(kDefaultMinutes));
    // Replaces the first "[0]" only; a translation without that mark is shown as it is. Without a
    // config value the text says 15.
    if (const auto at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, minutes);
    VideoMinutesText->text = text;
  }
  RefreshPopup();
}

void GuitarPopupScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void GuitarPopupScript::RefreshPopup() {
  engine::Ref<GuitarPopupScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kGuitarScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Read(reply);
                         });
}

// A successful reply with data updates the pictures, the upgrade parts and the wait. Any other one
// is logged and leaves them as they were. The lock is released and the panel shown in both cases,
// so a failed request cannot leave the popup stuck.
void GuitarPopupScript::Read(const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
  if (success && JsonReader::ToBool(*success).value_or(false) && data && data->is_object()) {
    currentImageUrl = JsonReader::String(*data, "current_image_url");
    // Without a next picture the current one stands in for it.
    nextImageUrl = JsonReader::String(*data, "next_image_url", currentImageUrl);
    const bool hasNext = JsonReader::Has(*data, "next_item_id");
    Show(UpgradeArrow, hasNext);
    Show(UpgradeComplete, !hasNext);
    Show(UpgradeButton, hasNext);
    // A negative id becomes 0, which Upgrade treats as nothing to offer.
    nextItemId = hasNext ? std::max<int64_t>(0, JsonReader::Long(*data, "next_item_id")) : 0;
    // A missing or unreadable wait reads as 0: the case shows as ready.
    if (JsonReader::Long(*data, "next_guitar_claim_left") < 1) {
      claimTimeLeft = 0;
      ShowReady();
    } else {
      claimTimeLeft = JsonReader::Float(*data, "next_guitar_claim_left");
      // Tells the next Update to take its own time as the start. Otherwise the time since the last
      // counted frame, from before this reply, would be taken off the new wait.
      newWait_ = true;
      Show(ReadyButton, false);
      Show(ReadyFinger, false);
      Show(WaitingButton, true);
      ShowVideoButtons();
    }
  } else {
    engine::Debug::LogWarning(std::string(kLoadFailedLog) +
                              (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
  }
  // A refusal counts as loaded too, since it carries the field; a lost reply leaves the flag as it
  // was. Update does nothing until the flag is set.
  if (success) {
    loaded = true;
    panelClosed = false;
  }
  Unlock();
  Show(ButtonsContainer, true);
}

void GuitarPopupScript::Update() {
  if (!loaded) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (claimTimeLeft > 0) {
    // A running wait arms the end step below again, so that it runs once for each wait.
    countdownDone = false;
    if (newWait_) {
      lastSeenTime = now;
      newWait_ = false;
    }
    // Takes off the real time that has passed, so a long gap between frames counts in full: 10
    // seconds left, last seen at 100 and now at 103.5, gives 6.5.
    claimTimeLeft -= static_cast<float>(now - lastSeenTime);
    lastSeenTime = now;
    const std::string text = getTimeLeftText();
    if (Countdown) Countdown->text = text;
    if (CountdownVideo) CountdownVideo->text = text;
  }
  // Comes after the subtraction, so the frame in which the wait crosses zero already starts the
  // end step. The ready button follows after both delays have passed, timed by readyAt_ and not by
  // a blocking wait.
  if (claimTimeLeft <= 0 && !countdownDone) {
    countdownDone = true;
    if (Countdown) Countdown->text = "00:00:00";
    if (CountdownVideo) CountdownVideo->text = getTimeLeftText();
    panelClosed = true;
    readyAt_ = now + kReadyFirstSeconds + kReadySecondSeconds;
  }
  if (readyAt_ > 0 && now >= readyAt_) {
    // 0 means that no ready step is pending; cleared so that the step runs once.
    readyAt_ = 0;
    ShowReady();
    panelClosed = false;
  }
}

void GuitarPopupScript::ShowReady() {
  Show(WaitingButton, false);
  Show(WaitingVideoButton, false);
  Show(WaitingNoVideoButton, false);
  Show(ReadyButton, true);
  Show(ReadyFinger, true);
}

// Shows one of the two variants and hides the other. Without a video manager it is the one without
// a video.
void GuitarPopupScript::ShowVideoButtons() {
  const bool video =
      QzSupersonicManager::Instance() && QzSupersonicManager::IsGuitarVideoAvailable();
  Show(WaitingVideoButton, video);
  Show(WaitingNoVideoButton, !video);
}

void GuitarPopupScript::Unlock() {
  if (auto* frame = GetComponent<Popup>()) frame->DisableClosing = false;
}

void GuitarPopupScript::Claim() {
  // Ignores further taps until the reply handler clears the flag, so one reward is not requested
  // twice in parallel.
  if (claiming) return;
  engine::PlayerPrefs::SetInt(kCollectFingerPref, 1);
  claiming = true;
  panelClosed = true;
  // The lock outlasts the request: with rewards to show, it is released by Read after the refresh
  // that follows.
  if (auto* frame = GetComponent<Popup>()) frame->DisableClosing = true;
  engine::Ref<GuitarPopupScript> self(this);
  // Created before the request goes out and filled when the reply comes. The callback it gets asks
  // for the guitar again, which brings in the new wait.
  engine::Ref<FullScreenClaimController> overlay(
      FullScreenClaimController::Show(kClaimObject, {0.5f, 0.5f, 0.5f}, Rgba(188, 167, 133, 255),
                                      Rgba(228, 236, 139, 121), Rgba(255, 250, 206, 255), [self] {
                                        if (self) self->RefreshPopup();
                                      }));
  // A claim earns: a reply lost on the way is asked again with its request
  // id, which the backend answers from its first reply.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, FormFields{},
      [](const Json& reply) {
        // A readable yes or no makes the reply usable; a missing or unreadable field does not.
        const Json* success = JsonReader::Find(reply, "success");
        return success && JsonReader::ToBool(*success).has_value();
      },
      [self, overlay](const std::optional<Json>& reply, bool usable) {
        const Json* rewards = usable ? JsonReader::Array(*reply, "data") : nullptr;
        // A missing code reads as -1 and so does not count as paid. An empty reward array does,
        // and is handled further down. The reply is dereferenced only after usable has been
        // tested.
        const bool paid = usable && JsonReader::Bool(*reply, "success") &&
                          JsonReader::Int(*reply, "code", -1) == 0 && rewards &&
                          rewards->is_array();
        // Needs the yes alone, not the rewards, and also runs when the popup is gone: the city's
        // guitar then keeps its last picture, and its marker goes back to the start.
        if (usable && JsonReader::Bool(*reply, "success"))
          GuitarPinpointScript::SetValuesNew(
              self ? self->currentImageUrl : GuitarPinpointScript::ImageUrl(), 0);
        std::vector<FullScreenClaimItem> items;
        // An unpaid reply goes through an empty array, which leaves items empty and leads to the
        // failure branch.
        for (const Json& entry : paid ? *rewards : Json::array()) {
          // What is no reward object shows nothing; the totals are reread.
          if (!entry.is_object()) continue;
          FullScreenClaimItem item;
          item.Type = JsonReader::String(entry, "type");
          if (item.Type == FullScreenClaimer::kCoins) {
            item.Amount = JsonReader::Int(entry, "amount");
            // Logged as the reply is read, so the coins are recorded even if the popup or the
            // overlay no longer exists.
            CurrencyManager::LogCoinsReceived(item.Amount, CurrencyReasons::Guitar);
          } else if (item.Type == FullScreenClaimer::kTickets) {
            item.Amount = JsonReader::Int(entry, "amount");
            CurrencyManager::LogTicketsReceived(item.Amount, CurrencyReasons::Guitar);
          } else if (item.Type == FullScreenClaimer::kItem) {
            item.Name = JsonReader::String(entry, "item_name");
            item.ImageUrl = JsonReader::String(entry, "item_image_url");
          } else {
            // An unknown type becomes a blank entry that is still added. A reply whose only reward
            // is unknown thus goes on to the overlay and not to the failure branch.
            item = {};
          }
          items.push_back(std::move(item));
        }
        // Reached by a lost reply, a refusal, and a paid reply without a single reward object. The
        // overlay has nothing to show, so it is removed, and the popup is unlocked at once.
        if (items.empty()) {
          if (!usable && reply) WwwManager::ReportUnusableReply(kClaimScript, kClaimFailedLog);
          engine::Debug::LogWarning(kClaimFailedLog);
          if (overlay) engine::Destroy(overlay->gameObject());
          // A yes that names no reward may still have paid: the totals
          // and the wait are the backend's.
          if (paid) CurrencyManager::Refresh(true);
          if (self) {
            self->claiming = false;
            self->panelClosed = false;
            self->Unlock();
            if (paid) self->RefreshPopup();
          }
          return;
        }
        // Clears the tap guard but not the closing lock, which stays until Read has the new state.
        if (self) self->claiming = false;
        // With the overlay gone, its callback cannot be counted on, so the refresh is asked for
        // here; it also releases the lock.
        if (!overlay) {
          if (self) self->RefreshPopup();
          return;
        }
        overlay->SetRewardObjects(std::move(items));
        overlay->Activate();
      });
}

void GuitarPopupScript::Remove15Min() {
  if (QzSupersonicManager::Instance() && QzSupersonicManager::IsGuitarVideoAvailable()) {
    QzSupersonicManager::ShowGuitarVideo();
    return;
  }
  Show(WaitingNoVideoButton, true);
  Show(WaitingVideoButton, false);
}

void GuitarPopupScript::Remove15MinDone() {
  engine::Ref<GuitarPopupScript> self(this);
  // The video paid for the shortening: a reply that is neither a yes nor a
  // refusal is asked again with the same request id. The backend takes its
  // own minutes whatever these say, and its reply gives the wait left.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kRemoveGuitarTimeScript,
      FormFields{{kMinutesField, std::to_string(RemoveMinutes())}},
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        const auto yes = success ? JsonReader::ToBool(*success) : std::nullopt;
        // A refusal is the backend's answer; asked again it says the same.
        if (yes == false)
          engine::Debug::LogWarning(std::string(kRemoveGuitarTimeScript) + " was refused");
        return yes.has_value();
      },
      [self](const std::optional<Json>& reply, bool usable) {
        if (!usable) {
          if (reply)
            WwwManager::ReportUnusableReply(kRemoveGuitarTimeScript, "no yes in the reply");
          // No usable answer came, so the wait on screen stays as it is and the currency totals
          // are read again.
          CurrencyManager::Refresh(true);
          return;
        }
        // After a refusal the countdown runs on unchanged.
        if (!self || !JsonReader::Bool(*reply, "success")) return;
        const Json* data = JsonReader::Object(*reply, "data");
        const Json* left = data ? JsonReader::Find(*data, "next_guitar_claim_left") : nullptr;
        const auto seconds = left ? JsonReader::ToDouble(*left) : std::nullopt;
        // Takes 0 as a valid wait, which ends the countdown in the next Update. A missing,
        // negative or non-finite value goes to the refresh instead.
        if (seconds && std::isfinite(*seconds) && *seconds >= 0) {
          self->claimTimeLeft = static_cast<float>(*seconds);
        } else {
          // A yes without the wait: the popup asks for the guitar again.
          engine::Debug::LogWarning(std::string(kRemoveGuitarTimeScript) +
                                    " gave no wait; asking for the guitar again");
          self->RefreshPopup();
        }
      });
  // Does not wait for the reply: it chooses the button at once by whether another video is
  // available.
  ShowVideoButtons();
}

void GuitarPopupScript::Upgrade() {
  // Read stores 0 when no next guitar is offered.
  if (nextItemId <= 0) return;
  BuyItemPopup::ShowBuyItemPopup(nextItemId, false, false, false, false);
}

}  // namespace game
