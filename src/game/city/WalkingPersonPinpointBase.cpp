#include "game/city/WalkingPersonPinpointBase.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/startup/SceneLoadingScript.h"
#include "game/tutorial/TutorialScript.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

// The tutorial's current highlight on the object or an object above it.
TutorialHighlight* ListedHighlight(engine::GameObject* hit) {
  TutorialScript* tutorial = TutorialScript::Instance();
  if (!tutorial) return nullptr;
  for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    auto* h = t->gameObject()->GetComponent<TutorialHighlight>();
    if (h && std::any_of(tutorial->TutorialHighlights.begin(), tutorial->TutorialHighlights.end(),
                         [h](const engine::Ref<TutorialHighlight>& r) { return r.get() == h; }))
      return h;
  }
  return nullptr;
}

}  // namespace

bool WalkingPersonPinpointBase::PassesGate(engine::GameObject* hit) {
  bool blocked = SceneLoadingScript::Instance() && !SceneLoadingScript::IsHiding();
  if (TutorialScript* tutorial = TutorialScript::Instance())
    for (const auto& h : tutorial->TutorialHighlights)
      if (h && h->BlockEverything) blocked = true;
  if (!blocked) return true;
  if (hit && hit->GetComponentInParent<SpeechBubble>()) return true;
  if (TutorialHighlight* h = ListedHighlight(hit)) {
    h->HideHighlight();
    return true;
  }
  return false;
}

void WalkingPersonPinpointBase::SetPressedLook(bool down) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kMouseIsDownParam, down);
}

void WalkingPersonPinpointBase::Update() {
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  if (!camera) return;
  const engine::Vector3 at = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Collider2D* collider = engine::Physics2D::OverlapPoint({at.x, at.y});
  engine::GameObject* hit = collider ? collider->gameObject() : nullptr;
  const bool onThis = hit == gameObject();

  if (down && PassesGate(hit) && onThis) {
    WalkingPersonScript::MouseDown() = true;
    PinPointScript::MouseDown() = true;
    thisMouseDown = true;
    SetPressedLook(true);
  }
  if (!up || !PassesGate(hit)) return;
  if (onThis && thisMouseDown) {
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(kButtonVolume);
    Click();
  }
  if (thisMouseDown) {
    thisMouseDown = false;
    WalkingPersonScript::MouseDown() = false;
    PinPointScript::MouseDown() = false;
  }
  SetPressedLook(false);
}

}  // namespace game
