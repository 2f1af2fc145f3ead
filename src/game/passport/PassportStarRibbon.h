#pragma once
// The ribbon on the passport book that points to the first page with
// something to claim: a reached star not yet claimed, or, winning over it,
// a collected souvenir not yet claimed.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/passport/Passport.h"

namespace game {

class PassportStarRibbon : public engine::Behaviour {
 public:
  engine::Ref<Passport> Pass;
  // The ribbon's visible part.
  engine::Ref<engine::GameObject> Button;
  int32_t pageToShow = 0;

  // Picks the page and shows the ribbon when there is one; without one
  // the ribbon hides and keeps its last page.
  void Refresh();
  // Turns the book there, unless a claim is under way.
  void Clicked();
  void Awake() override;
};

class PassportStarRibbonButton : public engine::Behaviour {
 public:
  engine::Ref<PassportStarRibbon> StarRibbon;
  void Awake() override;
  void Clicked();
};

}  // namespace game
