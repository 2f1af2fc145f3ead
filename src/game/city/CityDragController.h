#pragma once
// Looking around the city: one finger, or two by their midpoint, moves the
// city's picture (not the camera) within its edges. There is no inertia;
// the picture stops when the finger lifts.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class CityDragController : public engine::Behaviour {
 public:
  // A picture that overhangs the view by no more than this on an axis
  // cannot move on it.
  static constexpr float kMinOverhang = 0.1f;

  static CityDragController* Instance();

  // The root of the city's picture, which the drag moves.
  engine::Ref<engine::GameObject> DragObject;
  // The first sprite in DragObject or below it; its size bounds the drag.
  engine::Ref<engine::SpriteRenderer> spriteObject;
  // DragObject's local position on the first frame: the rest place.
  engine::Vector3 dragObjectOriginal{0, 0, 0};
  // The pointer's world position on the previous drag frame.
  engine::Vector3 lastPos{0, 0, 0};
  bool mouseDown = false;
  bool usedTwoFingers = false;
  // The allowed range of DragObject's world x and y.
  engine::Vector3 worldMin{0, 0, 0};
  engine::Vector3 worldMax{0, 0, 0};
  // Half the visible height and width in world units.
  float worldScreenHeight = 0;
  float worldScreenWidth = 0;
  // The picture's world size and its overhang on each side of the view.
  float spriteSizeX = 0;
  float spriteSizeY = 0;
  float spriteMarginWidth = 0;
  float spriteMarginHeight = 0;
  // The rig's orthographic camera, fetched on first use.
  engine::Ref<engine::Camera> orthographicCamera;
  // When false no new drag starts; one under way goes on.
  bool canDrag = true;
  float animationStartTime = 0;

  // Glides DragObject back to its rest place.
  void AnimateToCenter();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine moveToCenter();
  engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
  engine::Vector3 MouseWorld() const;
  void Drag();
};

}  // namespace game
