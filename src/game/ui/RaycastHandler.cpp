/*
 * Turns a short press and release into a kClicked message to the object whose 2D collider is under
 * the pointer. Update records where the press began, rejects drags at release, casts through the
 * orthographic camera and then asks InputBlocked whether the tap may pass. Some objects get the
 * message even while input is blocked, and a tutorial highlight on the tapped object or its
 * parents is hidden afterwards.
 */
#include "game/ui/RaycastHandler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/MoveCityFirstTime.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

template <class T>
T* InSelfOrParents(engine::GameObject* go) {
  return go->GetComponentInParent<T>();
}

bool IsCurrentHighlight(TutorialScript* tutorial, TutorialHighlight* h) {
  return std::any_of(tutorial->TutorialHighlights.begin(), tutorial->TutorialHighlights.end(),
                     [h](const engine::Ref<TutorialHighlight>& r) { return r.get() == h; });
}

}  // namespace

void RaycastHandler::Start() {
  if (auto* rig = GetComponent<CameraHandler>())
    orthographicCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
}

engine::Vector3 RaycastHandler::PointerWorld() const {
  return orthographicCamera->ScreenToWorldPoint(engine::Input::mousePosition());
}

// The three reasons are tested even after one has blocked, so the log shows each kind that
// applies.
bool RaycastHandler::InputBlocked() const {
  bool blocked = false;
  if (TutorialScript* t = TutorialScript::Instance()) {
    for (auto& h : t->TutorialHighlights)
      if (h && h->BlockEverything) {
        engine::Debug::Log("Is blocked 1");
        blocked = true;
        break;
      }
  }
  if (SceneLoadingScript::Instance() && !SceneLoadingScript::IsHiding()) {
    engine::Debug::Log("Is blocked 2");
    blocked = true;
  }
  if (TrekvaleManager::LoggingActivity()) {
    engine::Debug::Log("Is blocked 3");
    blocked = true;
  }
  return blocked;
}

void RaycastHandler::Update() {
  if (MoveCityFirstTime::IsMoving() || !orthographicCamera) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    startPosition = PointerWorld();
    mouseButtonDown = true;
  } else if (!mouseButtonDown) {
    return;
  }
  if (!engine::Input::GetMouseButtonUp(0)) return;

  mouseButtonDown = false;
  engine::Vector3 end = PointerWorld();
  // Both points are in world units, so the same finger travel counts for more when the camera
  // shows a larger area.
  if (glm::distance(engine::Vector2(startPosition), engine::Vector2(end)) >= kDragThreshold) return;

  engine::Ray ray = orthographicCamera->ScreenPointToRay(engine::Input::mousePosition());
  // Zero direction and length make this a test of the single point under the pointer.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {0, 0}, 0,
                                                        engine::kDefaultRaycastLayers);
  if (!hit || !hit.collider) return;
  engine::GameObject* tapped = hit.collider->gameObject();
  engine::Ref<engine::GameObject> tappedRef(tapped);

  bool blocked = InputBlocked();
  // Held as a Ref because it is checked again after SendMessage, whose receiver may have destroyed
  // the highlight.
  engine::Ref<TutorialHighlight> highlight(InSelfOrParents<TutorialHighlight>(tapped));

  // An overlay is kept out of the highlight exception below, so a blocked tap on it can reach the
  // branch that hides all current highlights.
  const bool overlay = tapped->GetComponent<TutorialHighlightOverlay>() != nullptr;
  // The error popup answers whatever blocks the rest.
  if (!blocked || InSelfOrParents<SimplePopupHandler>(tapped) ||
      InSelfOrParents<CharacterSpeech>(tapped) || InSelfOrParents<SpeechBubble>(tapped) ||
      (!overlay && highlight && TutorialScript::Instance() &&
       IsCurrentHighlight(TutorialScript::Instance(), highlight.get()))) {
    tapped->SendMessage(kClicked);
  } else if (overlay) {
    tapped->SendMessage(kClicked);
    // Walks a copy, so the loop stays valid if HideHighlight changes the list.
    if (TutorialScript* t = TutorialScript::Instance())
      for (auto& h : std::vector(t->TutorialHighlights))
        if (h) h->HideHighlight();
    if (highlight) highlight->HideHighlight();
    return;
  }
  if (highlight) highlight->HideHighlight();
}

}  // namespace game
