/*
 * Asks the player about notifications and acts on the answer. Show stores a pair of callbacks in
 * the current world's state and opens the popup by name; a tapped button reaches YesClicked or
 * NoClicked, which runs the stored callback and then closes the popup. The pair lives outside the
 * popup because it is set before the popup exists, so one question can be pending at a time.
 */
#include "game/services/AcceptPushScript.h"

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

struct AcceptPushCallbacks {
  AcceptPushScript::Callback yes, no;
};
// Looked up afresh on each call, so the pair is the current world's and not one remembered from an
// earlier world.
AcceptPushCallbacks& C() { return engine::World::Current().State<AcceptPushCallbacks>(); }

void RegisterForPush() {
  if (FirebaseManager* manager = FirebaseManager::EnsureCreated()) manager->Register();
}

}  // namespace

AcceptPushScript::Callback& AcceptPushScript::YesCallback() { return C().yes; }
AcceptPushScript::Callback& AcceptPushScript::NoCallback() { return C().no; }

void AcceptPushScript::Show(Callback yesCallback, Callback noCallback) {
  // Both callbacks are in place before the popup opens, so a tap finds this question's pair and
  // not the previous one.
  C().yes = std::move(yesCallback);
  C().no = std::move(noCallback);
  if (PopupsManager* manager = PopupsManager::Instance()) manager->ShowPopup(kSceneName);
}

void AcceptPushScript::AskOrRegister() {
  // An unset preference reads as 0, so nothing is asked or registered until it has been set to 1.
  if (engine::PlayerPrefs::GetInt(kTryAcceptPushPref, 0) != 1) return;
  if (engine::PlayerPrefs::GetInt(kSeenPushQuestionPref, 0) == 0) {
    // The seen flag is written by the answers and not on opening, so a popup that goes away
    // unanswered is asked again on the next call.
    Show(
        [] {
          engine::PlayerPrefs::SetInt(kSeenPushQuestionPref, 1);
          TrekvaleManager::SetNotificationSetting(1);
          RegisterForPush();
        },
        [] {
          engine::PlayerPrefs::SetInt(kSeenPushQuestionPref, 1);
          TrekvaleManager::SetNotificationSetting(0);
        });
    return;
  }
  // Reached once the question was answered; a stored 1 registers again on each call.
  if (TrekvaleManager::GetNotificationSetting() == 1) RegisterForPush();
}

void AcceptPushScript::Start() {
  if (Content) Content->SetActive(true);
}

void AcceptPushScript::YesClicked() {
  // A copy: the callback may open the popup again and replace itself.
  if (Callback cb = C().yes) cb();
  // Closing comes after the callback and also happens when no callback was set.
  Close();
}

void AcceptPushScript::NoClicked() {
  if (Callback cb = C().no) cb();
  Close();
}

// The Popup component closes itself where there is one; without it the object is simply destroyed.
void AcceptPushScript::Close() {
  if (Popup* popup = GetComponent<Popup>())
    popup->Close(false);
  else
    engine::Destroy(gameObject());
}

void AcceptPushYesButton::Awake() { Handle(messages::kClicked, &AcceptPushYesButton::Clicked); }
void AcceptPushYesButton::Clicked() {
  if (Script) Script->YesClicked();
}

void AcceptPushNoButton::Awake() { Handle(messages::kClicked, &AcceptPushNoButton::Clicked); }
void AcceptPushNoButton::Clicked() {
  if (Script) Script->NoClicked();
}

void AcceptPushScript::BuildScene() {
  using namespace engine;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  // The panel: its draw order puts the buttons above the stack's overlay.
  root->AddComponent<SpriteRenderer>();
  auto* script = root->AddComponent<AcceptPushScript>();
  GameObject* content = GameObject::Create("Content", root->transform());
  // Stays hidden until the script's Start turns it on.
  content->SetActive(false);
  GameObject* backdrop = GameObject::Create("Backdrop", content->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<BoxCollider2D>()->size = {6, 5};
  // Buttons are 2 wide and centred at x -1.2 and 1.2, so they span -2.2 to -0.2 and 0.2 to 2.2. A
  // wider collider would eat into the 0.4 gap between them.
  auto button = [&](const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name, content->transform());
    o->transform()->set_localPosition(at);
    o->AddComponent<BoxCollider2D>()->size = {2, 0.8f};
    return o;
  };
  button("AcceptPushYesButton", {-1.2f, -1.5f, 0})->AddComponent<AcceptPushYesButton>()->Script =
      script;
  button("AcceptPushNoButton", {1.2f, -1.5f, 0})->AddComponent<AcceptPushNoButton>()->Script =
      script;
  script->Content = content;
}

}  // namespace game
