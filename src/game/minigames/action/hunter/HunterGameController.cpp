/*
 * Runs the round: it fills waves of birds, steers them and releases foxes from a beat routine,
 * pays for hits and shows the end popup. Start makes the first wave while play is still paused;
 * StartGame and ContinueGame then count down to Resume, which starts the timer, clears isPaused
 * and starts the beats. PauseGame and EndGame set that shared flag, which halts the animals'
 * movement, hits and beats. A hit only marks an animal dead; it leaves the wave later, when a
 * field area calls RemoveBirdFromList.
 */
#include "game/minigames/action/hunter/HunterGameController.h"

#include <algorithm>
#include <random>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/HunterGameShotGunScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kHitSoundDelay = 0.5f;

}  // namespace

float HunterGameController::Uniform(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(engine::World::Current().random());
}

void HunterGameController::Awake() {
  Handle(MiniGameBehaviour::kStartGame, &HunterGameController::StartGame);
  Handle(MiniGameBehaviour::kPauseGame, &HunterGameController::PauseGame);
  Handle(MiniGameBehaviour::kContinueGame, &HunterGameController::ContinueGame);
  // Without job values the salaries stay 0, so hits pay nothing and even 0 earned counts as
  // reaching the minimum.
  if (const std::optional<JobValues> job = ReadJobValues()) {
    JobId = job->JobId;
    UserJobId = job->UserJobId;
    SalaryPerItem = job->SalaryPerItem;
    MinSuccessSalary = job->MinSuccessSalary;
    JobLevel = job->JobLevel;
    if (job->JobName) JobName = *job->JobName;
    if (job->JobDescription) JobDescription = *job->JobDescription;
  }
  FirebaseManager::LogScreen(kScreenName);
}

void HunterGameController::Start() {
  if (IntroContainer) IntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  // Only sets the round's length; the clock starts in Resume, after the countdown.
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), RoundTime);
  FillAnimalList();
}

void HunterGameController::StartGame() {
  if (IntroContainer) IntroContainer->gameObject()->SetActive(false);
  // The callback holds a Ref and tests it, because the controller may be destroyed while the
  // countdown is still running.
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<HunterGameController>(this)] {
        if (self) self->Resume();
      },
      false);
}

void HunterGameController::Resume() {
  if (CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StartTimer();
  isPaused = false;
  // The last run ended at its beat after the pause; a new one counts on.
  StopCoroutine(beats_);
  beats_ = StartCoroutine(ChangeDirectionInAnimals());
}

void HunterGameController::PauseGame() {
  isPaused = true;
  ShowEndPopup(true);
}

// Unlike PauseGame it stops the timer and offers no continue time.
void HunterGameController::EndGame() {
  isPaused = true;
  if (CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StopTimer();
  ShowEndPopup(false);
}

// Earning exactly the minimum is a success, and a missing cash counter counts as 0 earned.
void HunterGameController::ShowEndPopup(bool withContinueTime) {
  const int32_t earned = CashCounter ? CashCounter->CashAmount : 0;
  if (withContinueTime)
    JobEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, earned,
                             earned >= MinSuccessSalary, ContinueGameTime);
  else
    JobEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, earned,
                             earned >= MinSuccessSalary);
}

// Only the timer is set anew: the cash, the animals and the beat count carry on from where they
// were.
void HunterGameController::ContinueGame(int seconds) {
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), seconds);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<HunterGameController>(this)] {
        if (self) self->Resume();
      },
      false);
}

engine::Routine HunterGameController::ChangeDirectionInAnimals() {
  for (;;) {
    // The pause is noticed at the next beat, up to 0.2 seconds late, and ends the routine; Resume
    // starts a new one.
    if (isPaused) co_return;
    // Counts before use, so the first beat is 1. A 0 would divide evenly by every interval and set
    // off all turns and a fox at once.
    const long c = ++ChangeDirectionCounter;
    // Loops over a copy, so a change to the wave during the turns cannot break the iteration.
    for (const engine::Ref<HunterAnimal>& animal : std::vector(animals))
      if (animal) DirectionSwitchForAnimals(animal.get());
    // 50 beats of 0.2 seconds make 10 seconds, and either side is equally likely.
    if (c % kFoxBeats == 0) ReleaseAFox(Uniform(0, 1) > 0.5f);
    co_await engine::WaitForSeconds(kBeatSeconds);
  }
}

void HunterGameController::DirectionSwitchForAnimals(HunterAnimal* animal) {
  const long c = ChangeDirectionCounter;
  switch (animal->MoveType) {
    case BirdMoveType::DIAGONAL:
      // Every 40 beats, or 8 seconds, a diagonal bird swaps left and right and keeps its vertical
      // direction.
      if (c % kDiagonalTurnBeats == 0) {
        if (animal->Direction.x > 0)
          animal->FlyLeft();
        else
          animal->FlyRight();
      }
      break;
    case BirdMoveType::WILD:
      // Falls on beats 3, 6, 7, 9, 12, 14 and so on. Beat 21 fits both intervals but still gives
      // one turn.
      if (c % 3 == 0 || c % 7 == 0) RandomFlightDirection(animal);
      break;
    case BirdMoveType::EASY:
      if (c % kEasyTurnBeats == 0) RandomFlightDirection(animal);
      break;
    case BirdMoveType::FOX:
      break;
  }
}

void HunterGameController::RandomFlightDirection(HunterAnimal* animal) {
  // Right is never drawn: a wild or easy bird flying left comes back when it meets the left area.
  switch (std::uniform_int_distribution<int>(0, 2)(engine::World::Current().random())) {
    case 0:
      animal->FlyDown();
      break;
    case 1:
      animal->FlyUp();
      break;
    default:
      animal->FlyLeft();
      break;
  }
}

HunterAnimal* HunterGameController::ReleaseAFox(bool left) {
  const engine::Prefab& from = left ? FoxLeft : FoxRight;
  if (!from) return nullptr;
  engine::GameObject* fox = engine::Instantiate(from);
  auto* animal = fox->GetComponent<HunterAnimal>();
  if (!animal) return nullptr;
  // Kind, place and direction come from the template. The controller must be set, or the fox would
  // have speed 0 and not move.
  animal->Controller = this;
  animal->IsMoving = true;
  return animal;
}

HunterAnimal* HunterGameController::CreateABird(BirdMoveType type, bool startUpwards,
                                                bool startToTheLeft) {
  if (!Bird) return nullptr;
  engine::GameObject* bird = engine::Instantiate(Bird);
  auto* animal = bird->GetComponentInChildren<HunterAnimal>();
  if (!animal) return nullptr;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  if (engine::Camera* cam =
          rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr) {
    // Picks a point across the full width and in the upper 60 percent of the view. The depth is
    // then replaced, and with no camera the bird stays where the template put it.
    engine::Vector3 at = cam->ViewportToWorldPoint({Uniform(0, 1), Uniform(kLowestStart, 1), 0});
    at.z = kBirdZ;
    bird->transform()->set_position(at);
  }
  animal->Controller = this;
  animal->MoveType = type;
  // Must follow the kind, which it reads, and come before the Fly calls, whose signs it would
  // overwrite. It points right, so only a start to the left needs a further call.
  animal->SetStartDirection();
  if (startUpwards)
    animal->FlyUp();
  else
    animal->FlyDown();
  if (startToTheLeft) animal->FlyLeft();
  return animal;
}

void HunterGameController::FillAnimalList() {
  for (int i = 0; i < kWaveSize; ++i) {
    // Draws 0 to 2, which leaves out FOX at 3.
    const auto type = static_cast<BirdMoveType>(
        std::uniform_int_distribution<int>(0, 2)(engine::World::Current().random()));
    // One draw sets both directions: 0.7 starts up and right, 0.2 starts down and left.
    const float v = Uniform(0, 1);
    HunterAnimal* bird = CreateABird(type, v > 0.5f, v < 0.5f);
    if (!bird) continue;
    bird->IsMoving = true;
    animals.emplace_back(bird);
  }
}

// With a salary of 10 a wild bird pays 20, a fox 30 and the other kinds 10.
int HunterGameController::GetCashForAnimal(const HunterAnimal* animal) const {
  switch (animal->MoveType) {
    case BirdMoveType::WILD:
      return 2 * SalaryPerItem;
    case BirdMoveType::FOX:
      return 3 * SalaryPerItem;
    default:
      return SalaryPerItem;
  }
}

void HunterGameController::BirdClicked(HunterAnimal* animal) {
  // The dead check makes an animal pay once, even if another shot hits it while it falls.
  if (isPaused || !animal || animal->IsDead) return;
  if (CashCounter) CashCounter->AddCash(GetCashForAnimal(animal), false);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1, kHitSoundDelay);
  animal->IsDead = true;
  animal->DieAnimation();
  engine::Debug::Log(kInListLog + std::to_string(animals.size()));
}

void HunterGameController::RemoveBirdFromList(HunterAnimal* animal) {
  if (!animal) return;
  const auto before = animals.size();
  // Also drops references whose animal is already gone, which would otherwise keep the wave from
  // ever being empty.
  std::erase_if(animals,
                [animal](const engine::Ref<HunterAnimal>& a) { return !a || a.get() == animal; });
  engine::Destroy(animal->gameObject());
  // The earlier size matters because foxes come through here too: removing one while the list is
  // already empty must not start a wave. A new wave waits until the last bird is removed, not just
  // shot.
  if (before > 0 && animals.empty()) FillAnimalList();
}

void HunterGameController::FireGun() {
  // Rounds are checked before anything else, so an empty gun neither fires nor casts the
  // crosshair's ray.
  if (!ShotGun || ShotGun->Rounds() <= 0) return;
  ShotGun->Fire();
  if (Crosshair) Crosshair->FireRayCast();
}

}  // namespace game
