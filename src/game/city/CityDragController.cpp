/*
 * Moves the city's picture with the pointer and glides it back to its rest place. Update first
 * decides whether input belongs to the city this frame, then starts, ends or continues a drag.
 * Drag works out the allowed range anew and shifts DragObject by the pointer's world movement
 * since lastPos. Start has to record the rest place before AnimateToCenter is of use, and the
 * glide sets local positions while the drag sets world ones.
 */
#include "game/city/CityDragController.h"

#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "game/city/CityGlide.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

bool AnyPopupOpen() {
  PopupsManager* stack = PopupsManager::Existing();
  return stack && !stack->Popups.empty();
}

// A value at or past an end of the range becomes that end.
float Limit(float v, float min, float max) {
  if (v >= max) return max;
  if (v <= min) return min;
  return v;
}

// How far half the picture reaches past half the view; small overhangs
// count as none.
float Overhang(float spriteSize, float halfView) {
  // A picture 12 high in a view of half height 5 overhangs by 1, so it may move from -1 to 1. At
  // 10.1 high the overhang is 0.05, which becomes 0 and pins that axis to the centre.
  const float margin = spriteSize * 0.5f - halfView;
  return margin > CityDragController::kMinOverhang ? margin : 0;
}

}  // namespace

CityDragController* CityDragController::Instance() {
  return engine::InstanceSlot<CityDragController>().get();
}
void CityDragController::Awake() { engine::InstanceSlot<CityDragController>() = this; }
void CityDragController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void CityDragController::Start() {
  if (!DragObject) return;
  dragObjectOriginal = DragObject->transform()->localPosition();
  spriteObject = DragObject->GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::Vector3 CityDragController::ScreenToWorld(engine::Vector2 screen) const {
  return orthographicCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

engine::Vector3 CityDragController::MouseWorld() const {
  const engine::Vector3 mouse = engine::Input::mousePosition();
  return ScreenToWorld({mouse.x, mouse.y});
}

void CityDragController::Update() {
  if (!orthographicCamera)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      orthographicCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);

  if (EventPageFlags::Showing() || PinPointScript::MouseDown() ||
      WalkingPersonScript::MouseDown() || AnyPopupOpen()) {
    // Forgetting the press here means a drag cut short does not resume once the popup closes; it
    // takes a new press on the collider.
    mouseDown = false;
    return;
  }
  if (!orthographicCamera || !DragObject) return;

  if (engine::Input::GetMouseButtonDown(0) && canDrag) {
    const engine::Vector3 press = MouseWorld();
    auto* area = GetComponent<engine::BoxCollider2D>();
    if (area && area->OverlapPoint({press.x, press.y})) {
      mouseDown = true;
      // Movement is measured from the press, not from where an earlier drag ended.
      lastPos = press;
    }
  }
  // Handled before Drag, so the frame of the release no longer moves the picture.
  if (engine::Input::GetMouseButtonUp(0)) mouseDown = false;
  if (mouseDown) Drag();
}

void CityDragController::Drag() {
  worldScreenHeight = orthographicCamera->orthographicSize;
  worldScreenWidth = orthographicCamera->orthographicSize * orthographicCamera->aspect();
  // The bounds grow with the pinch, and so does the range.
  const engine::Vector3 size = spriteObject ? spriteObject->boundsSize() : engine::Vector3(0);
  spriteSizeX = size.x;
  spriteSizeY = size.y;
  spriteMarginHeight = Overhang(spriteSizeY, worldScreenHeight);
  spriteMarginWidth = Overhang(spriteSizeX, worldScreenWidth);
  worldMin = {-spriteMarginWidth, -spriteMarginHeight, 0};
  worldMax = {spriteMarginWidth, spriteMarginHeight, 0};

  const int touches = engine::Input::touchCount();
  engine::Vector3 pointer =
      touches > 0 ? ScreenToWorld(engine::Input::GetTouch(0).position) : MouseWorld();
  // With fingers at x 100 and 300 the pointer changes from 100 to the midpoint 200; resetting
  // lastPos keeps that change out of the shift.
  if (touches == 2) {
    pointer = ScreenToWorld(
        (engine::Input::GetTouch(0).position + engine::Input::GetTouch(1).position) * 0.5f);
    // The second finger moves nothing by landing.
    if (!usedTwoFingers) lastPos = pointer;
    usedTwoFingers = true;
  } else if (usedTwoFingers) {
    // Nor does the lift of one of two: the finger left may be either one.
    lastPos = pointer;
    usedTwoFingers = false;
  }

  engine::Transform* t = DragObject->transform();
  const engine::Vector3 at = t->position();
  t->set_position({Limit(at.x + (pointer.x - lastPos.x), worldMin.x, worldMax.x),
                   Limit(at.y + (pointer.y - lastPos.y), worldMin.y, worldMax.y), at.z});
  // Updated even when the edge held the picture back, so turning round moves it at once instead of
  // first undoing the overshoot.
  lastPos = pointer;
}

void CityDragController::AnimateToCenter() { StartCoroutine(moveToCenter()); }

// Each frame from the current place, so the glide eases out.
engine::Routine CityDragController::moveToCenter() {
  const double start = engine::Time::time();
  animationStartTime = static_cast<float>(start);
  while (true) {
    co_await engine::NextFrame{};
    // The object may have gone during the wait, so it is checked again after each frame.
    if (!DragObject) co_return;
    engine::Transform* t = DragObject->transform();
    const float done = static_cast<float>((engine::Time::time() - start) / kCityGlideSeconds);
    if (done >= 1) {
      t->set_localPosition(dragObjectOriginal);
      co_return;
    }
    // The fraction applies to what is left of the way: with rest at zero, x 8 becomes 6 at 0.25,
    // then 3 at 0.5.
    t->set_localPosition(SlerpVector(t->localPosition(), dragObjectOriginal, done));
  }
}

}  // namespace game
