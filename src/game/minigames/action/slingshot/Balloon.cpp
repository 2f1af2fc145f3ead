/*
 * Lifts a balloon step by step while forces push it sideways, and pays once when a thrown stone
 * touches it. Start draws the motion, size and colour and derives the side bounds and the value
 * from them; the later methods work from those numbers. The goldMultiplier lives in the game
 * controller, so each hit raises the pay of the next balloon too. The controller and the position
 * must be set before Start, which reads both.
 */
#include "game/minigames/action/slingshot/Balloon.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "engine/Collision2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/slingshot/SlingshotAudioController.h"
#include "game/minigames/action/slingshot/SlingshotAutoDestroyParticleSystem.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"

namespace game {
namespace {

float RandomRange(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(engine::World::Current().random());
}

constexpr engine::Color kColors[] = {
    {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};

}  // namespace

// Speeds of 2, 1 and 1 at a salary of 5 give 10 + 2 = 12. The fastest draw, near 3.4 * 1.6 * 1.6 =
// 8.7, reaches the cap at a salary of 3 already. A salary of 0 gives 2.
int Balloon::GoldValue(float moveSpeed, float sideSpeed, float sideMovement, int salaryPerItem) {
  const float raw = moveSpeed * sideSpeed * sideMovement * static_cast<float>(salaryPerItem) + 2;
  // Compared before the cast: a huge salary must not overflow the int.
  if (raw >= static_cast<float>(kMostGold)) return kMostGold;
  return static_cast<int>(raw);
}

engine::Color Balloon::randomColor() {
  const auto pick = std::uniform_int_distribution<size_t>(
      0, std::size(kColors) - 1)(engine::World::Current().random());
  return kColors[pick];
}

// Uses the multiplier as it stands, while GetShot raises it first and so pays one goldValue more.
int Balloon::CalculateGoldValue() const {
  return slingGameController ? slingGameController->goldMultiplier * goldValue : 0;
}

void Balloon::Awake() {
  Handle(engine::kOnTriggerEnter2D, &Balloon::OnTriggerEnter2D);
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
}

void Balloon::Start() {
  color_ = randomColor();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_color(color_);
  // MoveUp reads moveSpeed anew on each pass, so the speed drawn below takes hold although the
  // routine is started first.
  StartCoroutine(MoveUp());
  moveSpeed = RandomRange(0.5f, 3.4f);
  sideMovement = RandomRange(0.1f, 1.6f);
  sideSpeed = RandomRange(0.1f, 1.6f);
  const float x = transform()->position().x;
  // The bounds lie evenly around the spawn place: at x 5 with a sideMovement of 1 the balloon
  // turns at 4 and 6.
  minX = x - sideMovement;
  maxX = x + sideMovement;
  const float scale = RandomRange(1.8f, 2.8f);
  transform()->set_localScale({scale, scale, 1});
  const int salary = slingGameController ? slingGameController->SalaryPerItem : 0;
  goldValue = GoldValue(moveSpeed, sideSpeed, sideMovement, salary);
  if (engine::Transform* text = transform()->Find(kTextName))
    if (auto* label = text->gameObject()->GetComponent<engine::TextLabel>())
      label->text = std::to_string(goldValue);
}

// Changes only y and takes x afresh each step, so the sideways drift from the forces is kept. From
// the manager's spawn height of -2.5 the 9.5 units to the top take about 2.8 s at the highest
// speed and 19 s at the lowest.
engine::Routine Balloon::MoveUp() {
  for (;;) {
    engine::Vector3 at = transform()->position();
    if (at.y >= kTopY) {
      engine::Destroy(gameObject());
      // The object lasts until the frame's end, so the routine has to stop by itself.
      co_return;
    }
    at.y += moveSpeed * static_cast<float>(engine::Time::fixedDeltaTime());
    transform()->set_position(at);
    co_await engine::WaitForFixedUpdate();
  }
}

// Pushes only while the speed in the wanted direction is below sideSpeed. After a turn the push
// first has to brake the old motion, so the balloon drifts a little past its bound before coming
// back.
void Balloon::Update() {
  if (rb2d) {
    const float vx = rb2d->velocity().x;
    if (dirRight && vx < sideSpeed) rb2d->AddForce({kDriftForce, 0});
    if (!dirRight && vx > -sideSpeed) rb2d->AddForce({-kDriftForce, 0});
  }
  const float x = transform()->position().x;
  if (x >= maxX) dirRight = false;
  if (x <= minX) dirRight = true;
}

// The stone must have been thrown, so one still resting in the sling pops nothing.
void Balloon::OnTriggerEnter2D(engine::Collider2D* other) {
  if (popped_ || !other || other->gameObject()->name() != kStoneName) return;
  auto* stone = other->GetComponent<SlingshotShooting>();
  if (stone && stone->thrown) GetShot();
}

void Balloon::GetShot() {
  // Destroyed only at the frame's end: a second touch in a later step of
  // this frame must not pay again.
  if (popped_) return;
  popped_ = true;
  if (SlingshotGameController* game = slingGameController) {
    // Raised before paying: going from 1 to 2, a balloon worth 7 pays 14, of which 7 is counted as
    // bonus. Going from 0 to 1 it pays the plain 7 and no bonus.
    ++game->goldMultiplier;
    game->AddGold(game->goldMultiplier * goldValue);
    if (game->goldMultiplier > 1) {
      game->bonusGold += game->goldMultiplier * goldValue - goldValue;
      game->ShowGoldMultiplierText();
    }
  }
  if (audioController) audioController->PlayBalloonPopSound();
  if (floatingNumber) {
    engine::GameObject* number = engine::Instantiate(floatingNumber);
    number->transform()->set_position(transform()->position());
    // Shows the balloon's own value without the multiplier, so the balloon that paid 14 still
    // shows "7!".
    if (auto* label = number->GetComponentInChildren<engine::TextLabel>())
      label->text = std::to_string(goldValue) + "!";
    engine::Destroy(number, kFloatingNumberSeconds);
  }
  DeathEffect();
  engine::Destroy(gameObject());
}

// Gives the burst the balloon's own colour, which is white until Start has drawn one.
void Balloon::DeathEffect() {
  if (!deathEffect) return;
  engine::GameObject* effect = engine::Instantiate(deathEffect);
  effect->transform()->set_position(transform()->position());
  if (auto* burst = effect->GetComponent<SlingshotAutoDestroyParticleSystem>())
    burst->startColor = color_;
}

}  // namespace game
