#include "game/city/CityPinchController.h"

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "game/city/CityDragController.h"
#include "game/city/PinPointScript.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
// A scale this close to 1 is at rest.
constexpr float kAtRest = 0.00001f;
}  // namespace

CityPinchController* CityPinchController::Instance() {
  return engine::InstanceSlot<CityPinchController>().get();
}
void CityPinchController::Awake() { engine::InstanceSlot<CityPinchController>() = this; }
void CityPinchController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void CityPinchController::Update() {
  if (!PinchObject || engine::Input::touchCount() != 2) return;
  if (EventPageFlags::Showing() || PinPointScript::MouseDown()) return;
  if (PopupsManager* stack = PopupsManager::Existing())
    if (!stack->Popups.empty() || stack->Loading) return;

  const engine::Touch first = engine::Input::GetTouch(0);
  const engine::Touch second = engine::Input::GetTouch(1);
  engine::Transform* t = PinchObject->transform();
  if (first.phase == engine::TouchPhase::Began || second.phase == engine::TouchPhase::Began) {
    origDist = first.position - second.position;
    origScale = t->localScale().x;
  }
  if (first.phase != engine::TouchPhase::Moved || second.phase != engine::TouchPhase::Moved) return;
  curDist = first.position - second.position;
  const float from = glm::length(origDist);
  // Fingers that started on one spot give no ratio to scale by.
  if (from <= 0) return;
  const float scale = origScale * glm::length(curDist) / from;
  // Outside the range the scale stays as it was, so 1 and 2 are never
  // quite reached.
  if (scale <= MIN_SCALE || scale >= MAX_SCALE) return;
  const engine::Vector3 s = t->localScale();
  t->set_localScale({scale, scale, s.z});
}

void CityPinchController::DefaultZoom() {
  if (!PinchObject) return;
  if (glm::length(PinchObject->transform()->localScale() - engine::Vector3(1, 1, 1)) <= kAtRest)
    return;
  ++defaultZoomRequests;
  StartCoroutine(ZoomBack());
  if (CityDragController* drag = CityDragController::Instance()) drag->AnimateToCenter();
}

// Each frame from the current scale, so the glide eases out; overlapping
// glides all end at rest.
engine::Routine CityPinchController::ZoomBack() {
  const double start = engine::Time::time();
  while (true) {
    co_await engine::NextFrame{};
    if (!PinchObject) co_return;
    engine::Transform* t = PinchObject->transform();
    const float done = static_cast<float>((engine::Time::time() - start) / kDefaultZoomSeconds);
    if (done >= 1) {
      t->set_localScale({1, 1, 1});
      co_return;
    }
    t->set_localScale(SlerpVector(t->localScale(), {1, 1, 1}, done));
  }
}

}  // namespace game
