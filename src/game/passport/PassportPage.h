#pragma once
// One spread of the passport: a left and a right half that fold towards
// the binding when the page turns. A turn lasts two FlipTimes: the leaving
// half folds in, then the arriving half unfolds. Resting pages sit at
// z -0.1, a page taking part in a turn at -0.4.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class PassportPage : public engine::Behaviour {
 public:
  static constexpr float kRestingZ = -0.1f;
  static constexpr float kTurningZ = -0.4f;
  static constexpr float kFoldedWidth = 0.001f;
  static constexpr float kDefaultFlipTime = 0.15f;

  engine::Ref<engine::GameObject> LeftPage;
  engine::Ref<engine::GameObject> RightPage;
  engine::Ref<PassportPage> PreviousPage;
  engine::Ref<PassportPage> NextPage;

  // Seconds of one half-turn, shared by every page; the controllers
  // rewrite it before each turn.
  static float& FlipTime();

  // Turn back onto PreviousPage, or forward onto NextPage; done runs when
  // the turn has ended, at once when there is no page on that side.
  void Back(std::function<void()> done);
  void Forward(std::function<void()> done);

  // Every renderer below go but go's own gets the order, raised by the
  // page's own SetSortingOrder base when it has one.
  void setContentSortOrder(engine::GameObject* go, int order);

  // Fills the page completely before it is shown; city pages do.
  virtual void PrepareToShow() {}

 private:
  void Turn(bool back, std::function<void()> done);
};

}  // namespace game
