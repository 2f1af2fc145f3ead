/*
 * Plays a sight's completion as one long coroutine. StartHalo raises a pending flag in the world's
 * state and a running flag on the object; unlockCinematic then waits for popups to close, clears
 * the city, flies the camera, unveils the next sight and puts the city back. Both flags fall only
 * in its last steps, before the hook redraws the sights. The places, the halo and the frame are
 * held in Refs and tested again after waits, as they may be destroyed meanwhile.
 */
#include "game/city/SightPinPointScript.h"

#include <cmath>
#include <random>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/city/CityDragController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/KeepScale.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

struct SightCinematicState {
  bool pending = false;
};

// A missing popup manager counts as no popup open, so the cinematic does not wait for one.
bool PopupsOpen() {
  PopupsManager* popups = PopupsManager::Existing();
  return popups && !popups->Popups.empty();
}

engine::Animator* AnimatorOf(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// A template the scene may leave unset makes nothing.
GameObject* Make(const engine::Prefab& prefab) {
  return prefab ? engine::Instantiate(prefab) : nullptr;
}

}  // namespace

SightPinPointScript::Hooks& SightPinPointScript::hooks() {
  static Hooks h;
  return h;
}

bool& SightPinPointScript::PendingCinematic() {
  return engine::World::Current().State<SightCinematicState>().pending;
}

// The flags rise before the coroutine starts, so code that polls them sees the cinematic from this
// call on, even while it still waits for popups.
void SightPinPointScript::StartHalo(PinPointScript* unlockedPinpoint, bool isLastPinpoint) {
  PendingCinematic() = true;
  RunningCinematic = true;
  StartCoroutine(unlockCinematic(engine::Ref<PinPointScript>(unlockedPinpoint), isLastPinpoint));
}

// Without a camera rig there is a warning and no flight; the cinematic goes on with its sounds and
// waits.
void SightPinPointScript::ZoomTo(Vector3 at, float scale, bool clamp) {
  if (CameraHandler* cameras = CameraHandler::Instance(gameObject()))
    cameras->ZoomToPoint(CameraHandlerCameraType::OrthographicCamera, at, scale, clamp);
  else
    engine::Debug::LogWarning("The sight's cinematic finds no camera rig to fly.");
}

void SightPinPointScript::PlaceSpotlight(const Vector3& at, bool mirrored) {
  GameObject* light = Make(Spotlight);
  if (!light) return;
  engine::Transform* t = light->transform();
  const Vector3 position{at.x, at.y, at.z + kSpotlightDepth};
  t->set_position(position);
  t->set_rotation(engine::Quaternion(1, 0, 0, 0));
  // Under the background the same numbers become local coordinates; without a background they stay
  // world coordinates.
  if (GameObject* background = GameObject::Find(kBackgroundObjects)) {
    t->SetParent(background->transform(), false);
    t->set_localPosition(position);
  }
  if (mirrored) {
    Vector3 s = t->localScale();
    s.x = -s.x;
    t->set_localScale(s);
  }
}

engine::Routine SightPinPointScript::unlockCinematic(engine::Ref<PinPointScript> unlockedPinpoint,
                                                     bool isLastPinpoint) {
  // 1. Popups first: the cinematic plays over the bare city.
  while (PopupsOpen()) co_await Yielders::Get(kPopupPollSeconds);

  // 2. Only this sight stays; the HUD goes.
  PinPointScript* own = gameObject()->GetComponentInParent<PinPointScript>();
  // The raw pointer is used only up to the first wait below; after that the Ref tells whether the
  // place still exists.
  engine::Ref<PinPointScript> ownRef(own);
  if (PinPointManager* registry = PinPointManager::Instance())
    for (auto& p : registry->pinPoints)
      if (p && p.get() != own) p->Hide(true);
  // Paired with the Activate near the end of the routine.
  if (CurrencyManager* currency = CurrencyManager::Instance()) currency->Inactivate();

  // 3. The own place shows, the frame closes in.
  if (own) {
    if (!own->IsShown()) own->Show();
    co_await Yielders::Get(kOwnPinpointSeconds);
    if (ownRef)
      if (engine::Animator* a = ownRef->GetComponent<engine::Animator>())
        a->ResetTrigger(PinPointScript::kSuperHighlightTrigger);
  } else {
    engine::Debug::LogWarning("Sight " + name() + " has no place above it; its keys stay unset.");
  }
  // Kept until the last step destroys it. An unset template leaves it null, and the later steps
  // then skip the frame but keep their timing.
  engine::Ref<GameObject> wideScreen(Make(WideScreen));
  if (engine::Animator* a = AnimatorOf(transform()->parent()))
    a->SetTrigger(kSightCompletedTrigger);
  co_await Yielders::Get(kWideScreenSeconds);

  // 4.-6. The camera flies to the sight; sound and particles.
  const Vector3 at = transform()->position();
  ZoomTo(at + Vector3{0, kZoomRise, 0}, kZoomScale, true);
  co_await Yielders::Get(kZoomSeconds);
  AudioHandler::Instance()->PlaySightUnlockSound();
  co_await Yielders::Get(kUnlockSoundSeconds);
  if (GameObject* particles = Make(Particle1))
    particles->transform()->set_position(at + Vector3{0, kParticleRise, kParticleDepth});
  co_await Yielders::Get(kParticleSeconds);

  // 7. Spotlights, the first one facing the other way. Unset positions are
  // skipped without moving which one is first.
  std::uniform_real_distribution<float> delay(0, kMaxSpotlightDelaySeconds);
  // Copied so that a change to the member during the waits cannot upset the loop.
  const std::vector<Vector3> positions = SpotlightPositions;
  for (size_t i = 0; i < positions.size(); ++i) {
    // Unset positions cost a delay too: ten entries take up to about 1.5 s, however many lights
    // appear.
    co_await engine::WaitForSeconds(delay(engine::World::Current().random()));
    const Vector3& p = positions[i];
    // One coordinate off zero is enough: (0, 2) gets a light, (0.0005, 0) does not. The z value
    // plays no part.
    if (std::abs(p.x) > kUnsetSpotlight || std::abs(p.y) > kUnsetSpotlight)
      PlaceSpotlight(p, i == 0);
  }
  co_await Yielders::Get(kSpotlightsSeconds);

  // 8.-9. The next sight is unveiled with its halo.
  SightPinPointScript* next =
      !isLastPinpoint && unlockedPinpoint
          ? unlockedPinpoint->gameObject()->GetComponentInChildren<SightPinPointScript>(true)
          : nullptr;
  // Stays null when there is no next sight or it has no halo, and the clean-up then skips it.
  engine::Ref<GameObject> halo;
  if (next) {
    engine::Ref<SightPinPointScript> nextRef(next);
    const std::string id = std::to_string(unlockedPinpoint->ObjectId);
    engine::Debug::Log(kShouldShowLog + id);
    // Written as the next sight is unveiled, whereas the completed sight's own check mark key
    // waits for the last step.
    engine::PlayerPrefs::SetInt(kAllowedUnlockedMarkPref + id, 1);
    SetActive(next->LockedObject.get(), false);
    SetActive(next->UnlockedObject.get(), true);
    ZoomTo(next->transform()->position() + Vector3{0, kZoomRise, 0}, kZoomScale, true);
    co_await Yielders::Get(kNextSightSeconds);

    AudioHandler::Instance()->PlayShineSound();
    if (nextRef && nextRef->Halo) {
      halo = nextRef->Halo;
      if (auto* keep = halo->GetComponent<KeepScale>(); keep && keep->RelativeParent) {
        engine::Transform* up = keep->RelativeParent->transform()->parent();
        keep->RelativeParent = up ? up->gameObject() : nullptr;
      }
      // Once detached, the halo no longer hides or dies with its place, so this routine has to
      // destroy it at the end.
      halo->transform()->SetParent(nullptr, true);
      // Set after detaching: with no parent above it, the local scale of 0.7 is also the size in
      // the world.
      halo->transform()->set_localScale({kHaloScale, kHaloScale, kHaloScale});
      halo->SetActive(true);
    }
    if (unlockedPinpoint) {
      if (GameObject* particles = Make(Particle2))
        particles->transform()->set_position(unlockedPinpoint->transform()->position());
      if (engine::Animator* a = unlockedPinpoint->GetComponent<engine::Animator>()) {
        // Both bools are cleared before the trigger, so neither a pop-in nor a hide is still being
        // asked for when the unlock plays.
        a->SetBool(PinPointScript::kPopInParam, false);
        a->SetBool(PinPointScript::kHideParam, false);
        a->SetTrigger(kSightUnlockedTrigger);
      }
      // The camera-flash loop in SightSeeingAnimations skips places hidden by default, so clearing
      // this also lets their flashes begin.
      unlockedPinpoint->hiddenByDefault = false;
      unlockedPinpoint->shouldShow = true;
      engine::Debug::Log(kDidShowLog + id);
    }
    co_await Yielders::Get(kHaloSeconds);
    AudioHandler::Instance()->StopShineSound();
  }

  // 10.-12. The camera goes back, the frame opens, the city's places return.
  ZoomTo({0, 0, 0}, kRestZoomScale, false);
  co_await Yielders::Get(kCameraBackSeconds);
  if (wideScreen)
    if (auto* a = wideScreen->GetComponent<engine::Animator>())
      a->SetTrigger(kHideWideScreenTrigger);
  if (CityDragController* drag = CityDragController::Instance()) drag->canDrag = true;
  co_await Yielders::Get(kHideWideScreenSeconds);
  PinPointManager::RefreshPinpoints();
  // Looked up by name, as this class holds no reference to it; when there is none, the step does
  // nothing.
  if (GameObject* block = GameObject::Find(kClickBlock)) engine::Destroy(block);
  co_await Yielders::Get(kRefreshSeconds);

  // 13.
  if (wideScreen) engine::Destroy(wideScreen.get());
  if (halo) engine::Destroy(halo.get());
  PendingCinematic() = false;
  // Saved before the hook below runs, because the sights manager shows only the marks that these
  // keys allow.
  if (ownRef)
    engine::PlayerPrefs::SetInt(kAllowedCheckMarkPref + std::to_string(ownRef->ObjectId), 1);
  if (CurrencyManager* currency = CurrencyManager::Instance()) currency->Activate();
  // Lowered before the hook, since the sights manager leaves a sight alone while its cinematic
  // runs and would pass over this one in the redraw.
  RunningCinematic = false;
  if (hooks().refreshSightsDayTime) hooks().refreshSightsDayTime();
}

}  // namespace game
