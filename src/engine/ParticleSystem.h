#pragma once
// A particle emitter with a small deterministic simulation: particles are
// only ages, nothing is drawn. It is a renderer, so draw-order components
// find it.
//
// Rules, per frame of game time x simulationSpeed (unscaled time with
// useUnscaledTime): live particles age and those at their lifetime die;
// while the system plays and is within its duration (or loops), it emits
// rateOverTime particles per second (when emission is enabled), carrying
// fractions over from frame to frame. A non-looping system stops emitting
// at the end of its duration and stops playing once its last particle has
// died. Stop ends emission at once and lets live particles die out (or
// clears them); Pause freezes everything; Emit adds particles at once, even
// to a stopped system. With playOnAwake the system plays each time it is
// enabled; disabling it stops and clears it.
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    double duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    double startLifetime = 5;  // seconds, for particles born from now on
    float startSize = 1;
    Color startColor = Color::white();  // for particles born from now on
    double simulationSpeed = 1;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
  };
  struct EmissionModule {
    bool enabled = true;
    double rateOverTime = 10;  // particles per second
  };

  MainModule main;
  EmissionModule emission;

  void Play();
  void Stop(bool clear = false);
  void Pause();
  void Clear() { particles_.clear(); }
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  // Playing and still within its emission phase.
  bool isEmitting() const { return isPlaying() && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // The colour a live particle was born with, oldest first; clear when
  // there is no such particle.
  Color particleColor(int index) const;
  // Seconds into the current cycle.
  double time() const { return time_; }

  // Runs the simulation by that many seconds (before simulationSpeed).
  void Simulate(double seconds);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    double age;
    double lifetime;
    Color color;
  };
  void Spawn(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  double time_ = 0;
  double carry_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
