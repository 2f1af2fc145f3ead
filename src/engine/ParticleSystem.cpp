/*
 * Update feeds frame time to Simulate, which ages particles, drops the expired ones and then
 * spawns new ones from a fractional carry. Play, Stop and Pause steer it through shared flags, and
 * both Emit and the timed emission go through Spawn, which enforces the cap.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play() {
  // Resuming keeps time_ and carry_, so the cycle goes on where it froze.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  carry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  emitting_ = false;
  time_ = 0;
  carry_ = 0;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  // The live count can exceed a lowered maxParticles, hence the floor of 0.
  int room = std::max(0, main.maxParticles - particleCount());
  count = std::min(count, room);
  double life = std::isfinite(main.startLifetime) ? main.startLifetime : 0;
  for (int i = 0; i < count; ++i) particles_.push_back({0, life, main.startColor});
}

Color ParticleSystem::particleColor(int index) const {
  if (index < 0 || index >= particleCount()) return Color::clear();
  return particles_[static_cast<size_t>(index)].color;
}

void ParticleSystem::Simulate(double seconds) {
  if (paused_) return;
  double d = seconds * main.simulationSpeed;
  // Written as a negation so that NaN is rejected too.
  if (!(d > 0) || !std::isfinite(d)) return;
  for (auto& p : particles_) p.age += d;
  std::erase_if(particles_, [](const Particle& p) { return p.age + 1e-9 >= p.lifetime; });
  if (!playing_) return;

  double emitFor = d;
  if (emitting_) {
    const double duration = std::max(0.0, main.duration);
    if (main.loop) {
      time_ += d;
      if (duration > 0) time_ = std::fmod(time_, duration);
    } else {
      // With duration 5, time_ 4.9 and d 0.3, only 0.1 seconds emit.
      emitFor = std::max(0.0, std::min(d, duration - time_));
      time_ = std::min(duration, time_ + d);
      if (time_ + 1e-9 >= duration) emitting_ = false;
    }
    double rate = emission.enabled && std::isfinite(emission.rateOverTime)
                      ? std::max(0.0, emission.rateOverTime)
                      : 0.0;
    carry_ += rate * emitFor;
    // A carry_ of 2.5 spawns 2 and keeps 0.5; the small margin lets 2.9999999999 count as 3.
    double whole = std::floor(carry_ + 1e-9);
    carry_ = std::max(0.0, carry_ - whole);
    // Capped before the cast, since a huge double would not fit an int.
    Spawn(static_cast<int>(std::min(whole, static_cast<double>(main.maxParticles))));
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

}  // namespace engine
