#pragma once
// The travel center's four billboards standing side by side, the tab
// buttons that slide the chosen one in front of the camera, and the info
// button. A billboard fills itself with a departure row per destination,
// one every 0.2 s; an empty one greys its tab and steps back.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/common/TravelWay.h"

namespace game {

class TravelCenter;
class TravelCenterItemScript;
class TutorialScript;

// Moves a local position towards a target for a while: each frame by the
// share of the time passed of what is left, so the motion eases out. The
// target is set exactly at the end only when asked.
engine::Routine TravelCenterMoveLocal(engine::Ref<engine::Transform> what, engine::Vector3 target,
                                      float seconds, bool setAtEnd);
engine::Routine TravelCenterScaleLocal(engine::Ref<engine::Transform> what, engine::Vector3 target,
                                       float seconds);

class TravelCenterBillboardsScript : public engine::Behaviour {
 public:
  static constexpr const char* kFerryViewPref = "TC_IN_FERRY_VIEW";
  static constexpr const char* kTrainViewPref = "TC_IN_TRAIN_VIEW";
  static constexpr float kWindUp = 0.2f;
  static constexpr float kWindUpSeconds = 0.2f;
  static constexpr float kSlideSeconds = 1;

  engine::Ref<engine::GameObject> BoatBillboard;
  engine::Ref<engine::GameObject> TrainBillboard;
  engine::Ref<TutorialScript> RomeTutorial;
  engine::Ref<TutorialScript> WashingtonTutorial;

  void ShowBillboard(engine::GameObject* billboard);

 private:
  engine::Routine Slide(engine::Ref<engine::GameObject> billboard);
};

class TravelCenterBillboardScript : public engine::Behaviour {
 public:
  static constexpr const char* kRowPrefix = "Ticket ";
  static constexpr float kRowDelay = 0.2f;
  static constexpr float kEmptyZ = -100;
  static constexpr float kRevealDelay = 1;
  static constexpr float kRevealSeconds = 1;

  engine::Ref<game::TravelCenter> TravelCenter;
  // The row template: rows are made like it, under its parent, at its place.
  engine::Ref<engine::GameObject> TicketPrefab;
  float ticketDiffY = -3.3f;
  engine::Ref<engine::GameObject> BillboardButton;
  std::shared_ptr<engine::Sprite> ButtonActiveSprite;
  std::shared_ptr<engine::Sprite> ButtonInactiveSprite;
  std::vector<std::shared_ptr<TravelWay>> travelWays;
  std::vector<engine::Ref<TravelCenterItemScript>> items;

  void SetTravelWays(std::vector<std::shared_ptr<TravelWay>> ways, std::function<void()> callback,
                     bool render = false);
  void RefreshTravelWays();
  TravelCenterItemScript* GetFirstTicket() const;

 private:
  engine::Routine Render(std::function<void()> callback);
  engine::Routine RevealButton();
};

class TravelCenterBillboardButtonScript : public engine::Behaviour {
 public:
  static constexpr float kGrownScale = 1.3f;
  static constexpr float kScaleSeconds = 0.2f;
  static constexpr float kSettleSeconds = 0.3f;

  // A tab change is under way; one flag for every tab button.
  static bool& IsAnimating();

  engine::Ref<TravelCenterBillboardsScript> Billboards;
  engine::Ref<TravelCenterBillboardScript> Billboard;
  std::vector<engine::Ref<engine::GameObject>> OtherButtons;

  void Clicked();
  void TutorialClicked() { Clicked(); }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Grow();
};

class TravelCenterShowInfoButton : public engine::Behaviour {
 public:
  engine::Ref<game::TravelCenter> TravelCenter;
  void Clicked();
  void Awake() override;
};

}  // namespace game
