/*
 * Switches the start screen between its registration and restore views and sends the e-mail login
 * and password reminder. Both requests share one path: the address is checked, the clicks are
 * frozen, the form is posted, and the reply handler turns the code into a popup or, for a login,
 * into a stored session and a handover to StartupScript. clickFreezed turns further requests away,
 * while requestPending_ tells a running request from a mere pause, so that hiding the panel or the
 * end of a pause cannot release the clicks too early.
 */
#include "game/startup/RegistrationButtonsController.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/common/JsonReader.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/services/Trekvale.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/StartupScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

constexpr const char* kReminderReplyLog = "restore_password.php reply: ";

// Takes term keys, not finished texts: title, text and button label are each translated here
// before the popup gets them.
void ShowMessage(const char* title, const char* text) {
  TextPopupScript::Show(
      TrekvaleManager::GetTranslatedTerm(title), TrekvaleManager::GetTranslatedTerm(text),
      TrekvaleManager::GetTranslatedTerm(RegistrationButtonsController::kOkButton), {});
}

// The reply's code when it says "success"; none for anything else.
std::optional<int64_t> SuccessCode(const std::optional<std::string>& reply) {
  // A missing reply, one that is no JSON object, one without success and one without a readable
  // code all end as none. For example, success true with code 1 gives 1, while success false with
  // code 1 gives none, so callers see a refusal only inside a successful reply.
  const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
  if (!root || !JsonReader::Bool(*root, "success")) return std::nullopt;
  const Json* code = JsonReader::Find(*root, "code");
  return code ? JsonReader::ToLong(*code) : std::nullopt;
}

// A "done" reply carries its data object; without it nothing was done.
bool CarriesData(const std::optional<std::string>& reply) {
  const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
  const Json* data = root ? JsonReader::Find(*root, "data") : nullptr;
  return data && data->is_object();
}

}  // namespace

// Binds the two messages the animator sends to the view switches, so the views change when an
// animator state begins, not when SetTrigger is called.
void RegistrationButtonsController::Awake() {
  Handle(kRegistrationViewShown, &RegistrationButtonsController::ShowRegistrationView);
  Handle(kRestoreViewShown, &RegistrationButtonsController::ShowRestoreView);
}

void RegistrationButtonsController::OnDisable() {
  // A hidden panel stops its pause; only a request under way keeps clicks
  // frozen, until its reply.
  if (!requestPending_) clickFreezed = false;
}

void RegistrationButtonsController::SetTrigger(const char* trigger) {
  // Without an animator the trigger is dropped, and with it the view change that would have
  // followed.
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

void RegistrationButtonsController::ShowRegistrationView() {
  ShowingRegistration = true;
  if (RestoreView) RestoreView->SetActive(false);
  if (RegistrationView) RegistrationView->SetActive(true);
}

void RegistrationButtonsController::ShowRestoreView() {
  ShowingRegistration = false;
  if (RegistrationView) RegistrationView->SetActive(false);
  if (RestoreView) RestoreView->SetActive(true);
}

// Has three outcomes: a valid address returns false and changes nothing; a bad one during a freeze
// returns true silently, so repeated clicks do not stack popups; a bad one otherwise marks the
// field, starts the short pause and shows the popup. A null field counts as a bad address, which
// lets callers use the pointer once this returns false.
bool RegistrationButtonsController::RefuseAddress(RestoreInputField* inputField) {
  if (inputField && inputField->IsValidEmail()) return false;
  if (clickFreezed) return true;
  if (inputField) inputField->ShowError();
  FreezeFor(kShortFreeze);
  ShowMessage(kInvalidEmailTitle, kInvalidEmailText);
  return true;
}

void RegistrationButtonsController::Login(RestoreInputField* emailInputField,
                                          RestoreInputField* passwordInputField) {
  // The second test is needed because a valid address passes RefuseAddress even while the clicks
  // are frozen.
  if (RefuseAddress(emailInputField) || clickFreezed) return;
  clickFreezed = true;
  // Set before the post, so a reply handled during the call itself would still find the flags to
  // clear.
  requestPending_ = true;
  FormFields fields{{"e", emailInputField->GetText()},
                    {"p", passwordInputField ? passwordInputField->GetText() : std::string()}};
  // The reply may come after the panel is gone; the callback goes through this reference and does
  // nothing then.
  engine::Ref<RegistrationButtonsController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kLoginEmailScript, std::move(fields),
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->HandleLoginReply(reply);
                     });
}

void RegistrationButtonsController::HandleLoginReply(const std::optional<std::string>& reply) {
  // Must be cleared for every reply, failed ones included: while it is set, neither Unfreeze nor
  // OnDisable releases the clicks.
  requestPending_ = false;
  FreezeFor(kLoginFreeze);
  const auto code = SuccessCode(reply);
  // A reply without a usable code ends here with no popup from this method; only the 0.8 second
  // pause follows.
  if (!code) return;
  if (*code == kCodeRefused) {
    ShowMessage(kInvalidLoginTitle, kInvalidLoginText);
    return;
  }
  // Codes other than 0 and 1 are ignored. From here on the reply is known to hold a value, since
  // SuccessCode found a code in it.
  if (*code != kCodeDone) return;
  // The login is the account's only with the session the reply hands over.
  const auto root = JsonReader::ParseObject(*reply);
  // The data object is tested before StoreSession, so a reply lacking it leaves no session stored.
  if (!CarriesData(reply) || !root || !WwwManager::StoreSession(*root)) {
    WwwManager::ReportUnusableReply(kLoginEmailScript, "a login without its account and session");
    return;
  }
  StartupScript* startup = StartUpController.get();
  if (startup && startup->LoadingObject) startup->LoadingObject->SetActive(true);
  // Saved before CheckRegistration is called, and also when there is no startup object to call it
  // on.
  engine::PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, 1);
  engine::PlayerPrefs::Save();
  RegistrationScript::LogSignUp();
  RegistrationScript::LogCompleteRegistration();
  if (!startup) return;
  // A login leads to an existing account, so the introduction is switched off before the check
  // runs.
  startup->shouldShowIntroduction = false;
  startup->CheckRegistration();
}

void RegistrationButtonsController::SendPassword(RestoreInputField* inputField) {
  if (RefuseAddress(inputField) || clickFreezed) return;
  FormFields fields{{"e", inputField->GetText()}};
  // The field is held by reference as well, since it can vanish before the reply while the panel
  // stays.
  engine::Ref<RestoreInputField> field(inputField);
  engine::Ref<RegistrationButtonsController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kRestorePasswordScript, std::move(fields),
                     [self, field](const std::optional<std::string>& reply) {
                       if (self) self->HandleReminderReply(reply, field);
                     });
  clickFreezed = true;
  requestPending_ = true;
}

void RegistrationButtonsController::HandleReminderReply(
    const std::optional<std::string>& reply, const engine::Ref<RestoreInputField>& field) {
  requestPending_ = false;
  FreezeFor(kShortFreeze);
  if (!reply) return;
  engine::Debug::Log(kReminderReplyLog + WwwManager::LoggedBody(*reply));
  const auto code = SuccessCode(reply);
  if (!code) return;
  // Unlike a locally refused address, this one was well formed and the backend turned it down; the
  // player sees the same error mark and popup.
  if (*code == kCodeRefused) {
    if (field) field->ShowError();
    ShowMessage(kInvalidEmailTitle, kInvalidEmailText);
  } else if (*code == kCodeDone) {
    // The success popup depends on the data object, so the player is not told of a sent password
    // on the code alone.
    if (!CarriesData(reply)) {
      WwwManager::ReportUnusableReply(kRestorePasswordScript, "a sent password without its data");
      return;
    }
    ShowMessage(kPasswordSentTitle, kPasswordSentText);
  }
}

// Starts or ends a freeze depending on the panel's state: on a visible panel the clicks come back
// after the given seconds, 0.4 or 0.8 here, through Unfreeze.
void RegistrationButtonsController::FreezeFor(float seconds) {
  clickFreezed = true;
  // A hidden panel runs no routine; it is unfrozen at once instead.
  if (!isActiveAndEnabled()) {
    clickFreezed = false;
    return;
  }
  StartCoroutine(Unfreeze(seconds));
}

engine::Routine RegistrationButtonsController::Unfreeze(float seconds) {
  co_await Yielders::Get(seconds);
  // Checked after the wait, not before it, so a request that is pending by then keeps the clicks
  // frozen until its own reply.
  if (!requestPending_) clickFreezed = false;
}

}  // namespace game
