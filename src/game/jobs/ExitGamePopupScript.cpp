/*
 * Show stores the two callbacks in the world's state and loads the popup's scene; Start then marks
 * the popup as showing. The three buttons and the Escape key go through YesClicked or NoClicked
 * into Answer, which runs the stored callback, clears the mark and starts a delayed teardown. If
 * the popup is destroyed unanswered, OnDestroy clears the mark and sets the time scale to 1.
 */
#include "game/jobs/ExitGamePopupScript.h"

#include <utility>

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

// Kept outside the popup because Show stores the callbacks before the popup's object exists.
struct ExitGameRequest {
  bool showing = false;
  ExitGamePopupScript::Callback yes, no;
};
ExitGameRequest& R() { return engine::World::Current().State<ExitGameRequest>(); }

}  // namespace

void ExitGamePopupScript::Show(Callback yesCallback, Callback noCallback) {
  R().yes = std::move(yesCallback);
  R().no = std::move(noCallback);
  engine::SceneManager::LoadScene(kSceneName, engine::LoadSceneMode::Additive);
}

bool ExitGamePopupScript::Showing() { return R().showing; }
ExitGamePopupScript::Callback& ExitGamePopupScript::YesCallback() { return R().yes; }
ExitGamePopupScript::Callback& ExitGamePopupScript::NoCallback() { return R().no; }

void ExitGamePopupScript::Start() {
  R().showing = true;
  int order = kBaseOrder;
  PopupsManager* stack = PopupsManager::Existing();
  // Places the popup one step above the top of the stack: a top popup at order 300 gives 400. With
  // an empty stack, or a top without a SetSortingOrder, the order stays 200.
  if (stack && !stack->Popups.empty() && stack->Popups.back())
    if (auto* top = stack->Popups.back()->GetComponent<SetSortingOrder>())
      order = top->sortingOrder + kOrderStep;
  gameObject()->AddComponent<SetSortingOrder>()->sortingOrder = order;
  const engine::Vector3 p = transform()->position();
  transform()->set_position({p.x, p.y, kZ});
  if (TwoButtonsContainer) TwoButtonsContainer->SetActive(true);
  if (OneButtonContainer) OneButtonContainer->SetActive(false);
  if (Content) Content->SetActive(true);
}

// Taken down without an answer (its scene unloaded with the game's): the
// asker must not stay refused and the game frozen.
void ExitGamePopupScript::OnDestroy() {
  if (answered_) return;
  R().showing = false;
  engine::Time::set_timeScale(1);
}

void ExitGamePopupScript::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    NoClicked();
    return;
  }
  if (CameraHandler* rig = CameraHandler::Instance(gameObject())) {
    const engine::Vector3 p = transform()->localPosition();
    // Follows the camera rig sideways only; height and depth stay as they were.
    transform()->set_localPosition({rig->transform()->localPosition().x, p.y, p.z});
  }
}

void ExitGamePopupScript::YesClicked() { Answer(R().yes); }
void ExitGamePopupScript::NoClicked() { Answer(R().no); }

// One answer per showing: a second tap or the back key while the popup
// closes must not end or resume the game again.
void ExitGamePopupScript::Answer(const Callback& callback) {
  if (answered_) return;
  // Set before the callback runs, so that an answer given from inside it is turned away.
  answered_ = true;
  // Runs a copy: the reference points into the shared state, and a callback that calls Show would
  // replace the function while it is running.
  if (Callback run = callback) run();
  if (ContentAnimator) ContentAnimator->SetBool(kCloseParameter, true);
  R().showing = false;
  StartCoroutine(DestroyLater());
}

engine::Routine ExitGamePopupScript::DestroyLater() {
  // Leaves 0.6 seconds for the closing animation before the object goes.
  co_await Yielders::Get(kCloseSeconds);
  engine::Destroy(gameObject());
  if (engine::SceneManager::GetSceneByName(kSceneName))
    engine::SceneManager::UnloadSceneAsync(kSceneName);
}

void ExitGamePopupYesButton::Awake() {
  Handle(messages::kClicked, &ExitGamePopupYesButton::Clicked);
}
void ExitGamePopupYesButton::Clicked() {
  if (Popup) Popup->YesClicked();
}
void ExitGamePopupNoButton::Awake() { Handle(messages::kClicked, &ExitGamePopupNoButton::Clicked); }
void ExitGamePopupNoButton::Clicked() {
  if (Popup) Popup->NoClicked();
}
void ExitGamePopupCloseButton::Awake() {
  Handle(messages::kClicked, &ExitGamePopupCloseButton::Clicked);
}
void ExitGamePopupCloseButton::Clicked() {
  // Closing without a choice counts as a no.
  if (Popup) Popup->NoClicked();
}

}  // namespace game
