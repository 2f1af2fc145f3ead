#pragma once
// The field warden's job: shoot birds and foxes with a two-shell shotgun
// for a fixed time. One thumb steers the crosshair on a pad, the other
// fires; a shot hits everything under the crosshair's centre and pays the
// salary per item once, twice for a wild bird, three times for a fox.
// Birds fly in waves of four and turn on fixed beats; a fox runs across
// every ten seconds of play. Not built on the mini-game base: it keeps the
// job values itself, uses the intro panel, the salary counter, the
// countdown and the game timer, and ends in the time-only end popup.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/hunter/HunterAnimal.h"

namespace game {

class CashCounterScript;
class CrosshairScript;
class HunterGameShotGunScript;
class MiniGameIntroduction;

class HunterGameController : public engine::Behaviour {
 public:
  static constexpr const char* kScreenName = "HunterGame";
  static constexpr const char* kInListLog = "In List ";
  static constexpr int kWaveSize = 4;
  static constexpr float kBeatSeconds = 0.2f;
  static constexpr long kFoxBeats = 50;
  static constexpr long kDiagonalTurnBeats = 40;
  static constexpr long kEasyTurnBeats = 80;
  // Birds start high in the view: viewport y from this to 1.
  static constexpr float kLowestStart = 0.4f;
  static constexpr float kBirdZ = -0.2f;

  engine::Ref<MiniGameIntroduction> IntroContainer;
  engine::Ref<game::CashCounterScript> CashCounter;
  engine::Ref<HunterGameShotGunScript> ShotGun;
  engine::Ref<CrosshairScript> Crosshair;
  engine::Prefab FoxLeft;
  engine::Prefab FoxRight;
  engine::Prefab Bird;
  // Play runs only while this is clear.
  bool isPaused = true;
  int RoundTime = 0;
  int ContinueGameTime = 0;
  float MoveSpeedFactor = 1;
  float BirdSpeedFactor = 0;
  float FoxSpeedFactor = 0;
  float AimingSpeedCrosshair = 0;
  // The birds of the wave; foxes are never in it.
  std::vector<engine::Ref<HunterAnimal>> animals;
  // Beats of the direction routine; a continue goes on counting.
  long ChangeDirectionCounter = 0;

  std::string JobName;
  std::string JobDescription;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t SalaryPerItem = 0;
  int32_t MinSuccessSalary = 0;
  int32_t JobLevel = 0;

  // A wave of four birds of random kinds and starts.
  void FillAnimalList();
  HunterAnimal* CreateABird(BirdMoveType type, bool startUpwards, bool startToTheLeft = false);
  // The turns due at this beat.
  void DirectionSwitchForAnimals(HunterAnimal* animal);
  // Down, up or left, one in three each.
  void RandomFlightDirection(HunterAnimal* animal);
  HunterAnimal* ReleaseAFox(bool left = true);
  int GetCashForAnimal(const HunterAnimal* animal) const;
  // A hit: pays, and the animal falls.
  void BirdClicked(HunterAnimal* animal);
  // Out of the wave and gone; the next wave when it was the last.
  void RemoveBirdFromList(HunterAnimal* animal);
  // Shoots when the gun has a round.
  void FireGun();
  // The end popup with no continue time of its own.
  void EndGame();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;

 private:
  void Resume();
  engine::Routine ChangeDirectionInAnimals();
  void ShowEndPopup(bool withContinueTime);
  static float Uniform(float from, float to);

  engine::Coroutine beats_;
};

}  // namespace game
