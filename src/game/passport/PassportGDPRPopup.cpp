/*
 * Runs two requests about the player's data, a copy and a removal, each behind confirmation
 * popups. The copy needs a valid email and one confirmation; the removal needs two, and only an
 * accepted request leads on to logging out and wiping the device. Both send the same details,
 * gathered from the book's fields and the stored id, and share one failure message. The builder at
 * the end lays out the popup and ties its buttons to these methods.
 */
#include "game/passport/PassportGDPRPopup.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/SceneKit.h"
#include "game/net/WwwManager.h"
#include "game/passport/Passport.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/InputTextField.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

constexpr const char* kOkay = "Okay";
constexpr const char* kKeepPlaying = "No, I want to keep playing";

// An unset field reads as empty text, so callers need no check of their own.
std::string Entered(const engine::Ref<InputTextField>& field) {
  return field ? field->GetText() : std::string();
}

int64_t GamePlayerId() {
  const auto& uid = WwwManager::UID();
  int64_t id = 0;
  // Without an id, or with one that does not start with a number, the result stays 0: "123" gives
  // 123, "abc" gives 0. A number too large for 64 bits also leaves 0.
  if (uid) std::from_chars(uid->data(), uid->data() + uid->size(), id);
  return id;
}

}  // namespace

// Without a book the first three entries are still sent, but empty. The names come from the fields
// as they stand now, so unsaved typing is included.
KelmEventParameters PassportGDPRPopup::Details() const {
  const Passport* book = PassportPopup.get();
  return {{"facebook_id", book ? book->FacebookUserId : std::string()},
          {"facebook_name", book ? Entered(book->NameTextField) : std::string()},
          {"email", book ? Entered(book->EmailTextField) : std::string()},
          {"uid", engine::PlayerPrefs::GetString(TrekvaleKeys::kUidPref)}};
}

// The script name goes only to the log; the player sees the same general text for both requests.
void PassportGDPRPopup::Failed(const char* script) {
  engine::Debug::LogWarning(std::string(kRefusedLog) + script);
  TextPopupScript::Show(kFailedTitle, kFailedText, kOkay, {});
}

void PassportGDPRPopup::RequestDataCopy() {
  const std::string email = PassportPopup ? Entered(PassportPopup->EmailTextField) : std::string();
  // Checked before the confirmation, so the player is not asked to agree to a request that has
  // nowhere to deliver its answer.
  if (!InputTextField::IsValidEmail(email)) {
    TextPopupScript::Show("Email is missing",
                          "You must fill in a valid email address in the passport to which we "
                          "will deliver the data.",
                          kOkay, {});
    return;
  }
  // Gathered before the question is shown and captured by value, so what is sent is what the
  // fields held then, and the handler does not need this popup to be alive.
  const KelmEventParameters details = Details();
  TextPopupScript::Show("Are you sure?",
                        "You are about to request a copy of all your personal data.",
                        "Yes, I would like a copy",
                        [details] {
                          Kelm::RequestDataInfo(GamePlayerId(), details, [](bool taken) {
                            if (!taken) {
                              Failed(Kelm::kRequestDataInfoScript);
                              return;
                            }
                            TextPopupScript::Show(kCopyReceivedTitle, kQueuedText, kOkay, {});
                          });
                        },
                        "No", {});
}

void PassportGDPRPopup::RequestDataRemoval() {
  engine::Ref<PassportGDPRPopup> self(this);
  TextPopupScript::Show(
      "Are you sure?",
      "All your data will be removed and you will be logged out at once. All your progress in "
      "all our games may be lost for good.",
      "Yes, delete all my data",
      [self] {
        // The second question is opened by a delayed call, not straight from the first popup's
        // button.
        if (self)
          self->Invoke(
              "SecondRemovalConfirmation", [self] { self->SecondRemovalConfirmation(); },
              kSecondConfirmDelay);
      },
      kKeepPlaying, {});
}

void PassportGDPRPopup::SecondRemovalConfirmation() {
  engine::Ref<PassportGDPRPopup> self(this);
  TextPopupScript::Show("Last chance!",
                        "You are one click away from removing your account and progress!",
                        "Remove my account",
                        [self] {
                          // Only this button starts the removal; the other one has no handler, so
                          // declining here sends nothing.
                          if (self) self->RemoveAccount();
                        },
                        kKeepPlaying, {});
}

void PassportGDPRPopup::RemoveAccount() {
  // Noted before the request goes out, because the book may be gone when the reply arrives.
  const bool linked = PassportPopup && !PassportPopup->FacebookUserId.empty();
  Kelm::RequestDataRemoval(GamePlayerId(), Details(), [linked](bool taken) {
    // A refused request keeps the device's way back to his account, the
    // social login too.
    if (!taken) {
      Failed(Kelm::kRequestDataRemovalScript);
      return;
    }
    // Only an account that was linked is logged out, and only once the removal has been accepted.
    if (linked) FacebookMethods::CompleteLogout();
    // The wipe hangs on the button of this message, so the player can read the address for a
    // change of mind before the game restarts.
    TextPopupScript::Show(kRemovalReceivedTitle,
                          std::string(kQueuedText) + " If you change your mind, send an email to " +
                              kSupportAddress + ".",
                          kOkay, [] { WipeAndRestart(); });
  });
}

void PassportGDPRPopup::WipeAndRestart() {
  // The id is cleared both from the preferences and from memory before the scene loads; if either
  // were left, the restarted game could still find the old player.
  engine::PlayerPrefs::DeleteAll();
  WwwManager::UID() = std::nullopt;
  engine::SceneManager::LoadScene(kSplashScene);
}

// Only hides the popup, so the book can show the same object again.
void PassportGDPRPopup::Close() { gameObject()->SetActive(false); }

PassportGDPRPopup* BuildPassportGDPRPopup(engine::GameObject* popup, Passport* book) {
  auto* gdpr = popup->AddComponent<PassportGDPRPopup>();
  gdpr->PassportPopup = book;
  engine::Transform* t = popup->transform();
  // Lies behind the buttons, at 0.2 against -0.01, so they get their taps first and the rest stop
  // here.
  scene::Child("Backdrop", t, {0, 0, 0.2f})->AddComponent<engine::BoxCollider2D>()->size = {9, 11};
  scene::Label("Title", t, {0, 3, -0.01f}, "Your personal data");
  engine::Ref<PassportGDPRPopup> self(gdpr);
  // Adds one labelled button under the popup. It is used only during this call, so holding the raw
  // transform is enough, while the handlers passed in keep a checked reference.
  const auto button = [t](const std::string& name, engine::Vector3 at, const std::string& text,
                          std::function<void()> onClick) {
    engine::GameObject* b = scene::Button(name, t, at, {3, 0.6f});
    scene::Label("Text", b->transform(), {0, 0, -0.01f}, text);
    b->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onClick));
  };
  button("CopyButton", {0, 1, -0.01f}, "Request a copy of my data", [self] {
    if (self) self->RequestDataCopy();
  });
  button("RemovalButton", {0, 0, -0.01f}, "Remove my account and data", [self] {
    if (self) self->RequestDataRemoval();
  });
  button("CloseButton", {0, -1.5f, -0.01f}, "Close", [self] {
    if (self) self->Close();
  });
  return gdpr;
}

}  // namespace game
