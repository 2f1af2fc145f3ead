#pragma once
// A horizontal list of pages that snaps to the page nearest the centre
// after a swipe; a quick flick that leaves the same page nearest moves one
// page on.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/ui/ListScrollScript.h"

namespace game {

class SwipePagesScript : public engine::Behaviour {
 public:
  // Shorter gestures (world units) are no swipe.
  static constexpr float kMinSwipe = 0.4f;
  // A flick: quicker than this (seconds) and longer than kFlickDistance.
  static constexpr double kFlickSeconds = 1;
  static constexpr float kFlickDistance = 1;
  static constexpr float kPageSeconds = 0.4f;

  // The horizontal list that holds the pages.
  engine::Ref<game::ListScrollScript> ListScrollScript;
  // The page objects in order.
  std::vector<engine::Ref<engine::GameObject>> Pages;
  engine::Ref<engine::Camera> chosenCamera;
  bool mouseDown = false;
  bool isAnimating = false;
  engine::Vector3 startPosition{0, 0, 0};
  engine::Vector3 endPosition{0, 0, 0};
  double startTime = 0;
  double endTime = 0;
  engine::Ref<engine::GameObject> currentPage;

  // Scrolls the list to the page; a request during a page animation is
  // dropped.
  engine::Routine AnimateToPage(engine::GameObject* page);

  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 PointerWorld() const;
  engine::GameObject* NearestPage() const;
};

}  // namespace game
