/*
 * Shows one puddle that grows while milkshake lands on it. Initiate colours and places it at zero
 * size, and each IncreaseSize call then advances its own clock and reads the new size from a
 * curve. Particles and sound are held back by flags that timed coroutines clear.
 */
#include "game/minigames/action/milkshake/MilkshakePile.h"

#include "engine/Time.h"

namespace game {

void MilkshakePile::Initiate(engine::Vector3 pos, engine::Color color) {
  if (sr) sr->set_color(color);
  if (ps) ps->main.startColor = color;
  const engine::Vector3 at{pos.x, pos.y - kDrop, pos.z};
  transform()->set_position(at);
  if (liquidSplosh) {
    // Made beside the puddle, not under it, so the puddle's zero scale does not hide the splash.
    engine::GameObject* splash = engine::Instantiate(liquidSplosh, transform()->parent());
    splash->transform()->set_position({at.x, at.y, at.z - kSplashInFront});
    if (auto* mark = splash->GetComponent<engine::SpriteRenderer>()) mark->set_color(color);
  }
  const engine::Vector3 scale = transform()->localScale();
  transform()->set_localScale({0, 0, scale.z});
}

void MilkshakePile::IncreaseSize() {
  // Calls can come every frame; without the flag the particles would be restarted each time.
  if (!isPlayingParticles) {
    if (ps) ps->Play();
    isPlayingParticles = true;
    StartCoroutine(Unblock(&isPlayingParticles, kParticlesBlockSeconds));
  }
  if (!isPlayingSplat) {
    if (splatSource) splatSource->Play();
    isPlayingSplat = true;
    StartCoroutine(Unblock(&isPlayingSplat, kSplatBlockSeconds));
  }
  // The clock advances by frame time per call, so growth pauses when nothing lands here.
  time += static_cast<float>(engine::Time::deltaTime()) * kGrowthRate;
  const float size = curve.Evaluate(time);
  const engine::Vector3 scale = transform()->localScale();
  transform()->set_localScale({size, size, scale.z});
}

// The flag must outlive the wait; both callers pass a member of the puddle that runs the
// coroutine.
engine::Routine MilkshakePile::Unblock(bool* flag, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  *flag = false;
}

}  // namespace game
