/*
 * Plays random music tracks and two short sounds through one audio source, and separately makes a
 * named camera copy this view's pose until the view is destroyed. The music keeps itself going:
 * each track schedules the message that picks the next one, so Awake has to register that handler
 * before Start plays the first track.
 */
#include "game/minigames/action/piperunner/PipeGameAudioController.h"

#include <random>

#include "engine/Camera.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/common/Messages.h"

namespace game {

PipeGameAudioController* PipeGameAudioController::instance() {
  return engine::InstanceSlot<PipeGameAudioController>().get();
}

void PipeGameAudioController::Awake() {
  engine::InstanceSlot<PipeGameAudioController>() = this;
  if (!source) source = GetComponent<engine::AudioSource>();
  Handle(messages::kBackgroundMusic, &PipeGameAudioController::BackgroundMusic);
}

void PipeGameAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void PipeGameAudioController::Start() { BackgroundMusic(); }

void PipeGameAudioController::BackgroundMusic() {
  // This test must come first: size() - 1 on an empty list would wrap round to a huge index.
  if (music.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, music.size() - 1);
  const std::shared_ptr<engine::AudioClip> track = music[pick(engine::World::Current().random())];
  if (!track) return;
  Play(track);
  // A track of no length would ask again every frame.
  if (track->length > 0) Invoke(messages::kBackgroundMusic, track->length);
}

void PipeGameAudioController::PlayGoldPickupSound() { Play(goldPickup); }

void PipeGameAudioController::PlayCrashSound() { Play(crash); }

// The clip replaces whatever the source held. The pending music message is untouched, so the next
// track still starts on its schedule.
void PipeGameAudioController::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!source || !clip) return;
  source->clip = clip;
  source->Play();
}

void PipeGamePerspectiveCameraMovement::Start() {
  engine::GameObject* cam = engine::GameObject::Find(kCameraName);
  if (!cam) return;
  perCamera = cam->transform();
  startParent = perCamera->parent();
  if (auto* c = cam->GetComponent<engine::Camera>()) {
    c->fieldOfView = kRunnerFieldOfView;
    c->depth = kRunnerDepth;
  }
  // Places the camera at once instead of waiting for the first late update.
  LateUpdate();
}

void PipeGamePerspectiveCameraMovement::LateUpdate() {
  if (!perCamera) return;
  perCamera->set_position(transform()->position());
  perCamera->set_rotation(transform()->rotation());
}

// The camera was never reparented, so these local values are relative to the parent it has always
// had here.
void PipeGamePerspectiveCameraMovement::OnDestroy() {
  if (!perCamera) return;
  perCamera->set_localEulerAngles({0, 0, 0});
  perCamera->set_localPosition(kReturnedPosition);
  if (auto* c = perCamera->gameObject()->GetComponent<engine::Camera>()) {
    c->fieldOfView = kReturnedFieldOfView;
    c->depth = kReturnedDepth;
  }
}

}  // namespace game
