#pragma once
// The piggy bank's button in the city HUD: the coins inside, or the time
// left while a full piggy bank waits to be bought; a badge while there is
// something new to look at; coin copies that fly into it when it has grown
// since the player last saw it. Hidden before the piggy bank's first day.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "game/economy/PiggybankData.h"
#include "game/ui/ButtonTemplate.h"

namespace game {

class CityHUD;
class CityHUDElement;

class PiggyHUDButton : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "PiggyButton";
  // The part that goes away while the piggy bank is off; it takes the taps.
  static constexpr const char* kButtonObject = "PiggyButtonFace";
  static constexpr const char* kCoinObject = "PiggyCoin";
  static constexpr const char* kIncreasedScoreObject = "PiggyIncreasedScore";
  static constexpr const char* kPopupName = "PiggybankPopup";
  static constexpr const char* kCoinsTerm = "Common texts/COMMON_COINS";
  static constexpr const char* kNumberMark = "[0]";
  static constexpr const char* kExpiredText = "Expired";
  static constexpr const char* kCopySuffix = "(Clone)";
  static constexpr long kTimerFrames = 15;
  static constexpr int kMaxCopies = 5;
  // The button's parts are laid out in canvas units; this is one unit in
  // the HUD.
  static constexpr float kCanvasScale = 0.01f;

  engine::Ref<CityHUDElement> HUDElement;
  bool PiggyHasTimer = false;
  // The record as last read; none before the user data has loaded.
  std::optional<PiggybankData> piggy;
  engine::Ref<engine::TextLabel> IncreasedScore;
  engine::Ref<engine::UIImage> Coin;
  // The face: Icon (where copies land), DetailsContainer and DetailsText
  // (coins or time left), Exclamation, ShineFx.
  engine::Ref<ButtonTemplate> Template;
  engine::Ref<engine::GameObject> Button;

  // Builds the button as a sliding element of the HUD at `shownAt`, and
  // makes it the HUD's PiggyButton.
  static PiggyHUDButton* Build(CityHUD* hud, const engine::Vector3& shownAt,
                               const engine::Vector3& hiddenOffset);

  void Refresh();
  void Clicked();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetAmountText(int64_t amount);
  void CountLabel(int64_t from, int64_t to);
  engine::Routine FlyIn(int64_t diff, int64_t start);
  void SendCopy(int index, int64_t diff, int64_t start);
  void Fly(const engine::Ref<engine::GameObject>& copy, int64_t diff, int64_t start);
  void Arrive(engine::GameObject* copy, int64_t diff, int64_t start);
  void ShowIncrease(int64_t diff);

  engine::Coroutine flyIn_;
  engine::Tweener count_;
  engine::Tweener punch_;
  engine::Tweener increase_;
  bool arrived_ = false;
  // From the start of a fly-in until its first coin lands.
  bool flying_ = false;
  int64_t flyStart_ = 0;
  engine::Vector3 iconScale_{1, 1, 1};
  engine::Vector3 increaseRest_{0, 0, 0};
  engine::Color increaseColor_{1, 1, 1, 1};
};

}  // namespace game
