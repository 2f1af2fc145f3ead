/*
 * Places a city's anchor on the globe and shows or hides its marker. Start turns the anchor and
 * moves it to the surface; SetPosition stores the city, finds its marker and starts a repeating
 * CheckVisibility. That check compares the distance to the camera and respects the marker's
 * dontDisable, which is set while the globe turns to it.
 */
#include "game/travel/GlobeLocationScript.h"

#include <glm/glm.hpp>

#include "engine/LookRotation.h"
#include "engine/Tween.h"
#include "game/common/CameraHandler.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeScript.h"

namespace game {
namespace {
constexpr float kNoDirection = 0.00001f;
engine::Vector3 Normalized(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > kNoDirection ? v / length : engine::Vector3(0, 0, 0);
}
}  // namespace

void GlobeLocationScript::Awake() {
  Handle(kCheckVisibility, &GlobeLocationScript::CheckVisibility);
}

// Wherever the scene puts it, the anchor ends on the globe's surface with
// its up axis pointing away from the centre.
void GlobeLocationScript::Start() {
  engine::Transform* t = transform();
  if (Globe) {
    engine::LookAt(*t, Globe->transform()->position());
    // LookAt aims the forward axis at the centre; this quarter turn about x then brings the up
    // axis to the opposite side, pointing outwards.
    t->set_localRotation(t->localRotation() *
                         glm::angleAxis(glm::radians(-90.0f), engine::Vector3(1, 0, 0)));
  }
  originalPosition = Normalized(t->localPosition());
  // Only the direction from the scene is kept: a local position of (0, 3, 4) with GlobeSize 10
  // becomes (0, 6, 8).
  t->set_localPosition(originalPosition * (Globe ? Globe->GlobeSize : 1.0f));
  t->set_localScale(LocationScale);
  CheckVisibility();
}

void GlobeLocationScript::SetPosition(const GlobeLocation& l) {
  Location = l;
  gameObject()->set_name(l.Name);
  child = nullptr;
  // The marker must already be the first child here, or child stays null and the checks do
  // nothing.
  if (transform()->childCount() > 0)
    child = transform()->GetChild(0)->gameObject()->GetComponent<GlobeLocationPinpointScript>();
  // Drops the earlier timer, so a second call does not leave two checks repeating.
  CancelInvoke(kCheckVisibility);
  InvokeRepeating(kCheckVisibility, kFirstCheckSeconds, kCheckEverySeconds);
}

void GlobeLocationScript::CheckVisibility() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::PerspectiveCamera);
  if (!child || child->dontDisable) return;
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 from = cam ? cam->transform()->position() : engine::Vector3(0, 0, 0);
  engine::GameObject* marker = child->gameObject();
  // The anchor's x is taken as 0, so moving sideways on the globe does not hide a marker.
  if (glm::distance(from, engine::Vector3(0, at.y, at.z)) > kHideDistance) {
    marker->SetActive(false);
    return;
  }
  // Already shown, so the pop-in is not played again at each check.
  if (marker->activeSelf()) return;
  marker->SetActive(true);
  transform()->set_localScale(engine::Vector3(0, 0, 0));
  engine::Tweens::Scale(transform(), LocationScale, kPopInSeconds);
}

}  // namespace game
