/*
 * Drives one city's marker: its looks, its lock and friends, and the sequence that brings the city
 * to the front. A tap goes through Clicked to ShowMe, which turns and zooms the globe, and to
 * RevealPopup, which fades the shade, hands the city to the popup and centres the lock. Unclick
 * takes the shade, zoom and lock back. The steps are timed by delayed calls and tweens rather than
 * chained, so their delays have to fit together. Callbacks hold a Ref and test it, because the
 * object may be gone when they run.
 */
#include "game/travel/GlobeLocationPinpointScript.h"

#include <glm/glm.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/LookRotation.h"
#include "engine/Rotations.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeZoomer.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {
constexpr float kNoDirection = 0.00001f;
constexpr float kSwooshDelay = 0.35f;
// This wait and the fade after it add up to 2 seconds, the default length of ShowMe's turn, so the
// popup opens as the city arrives.
constexpr float kShadeDelay = 1.5f;
constexpr float kShadeSeconds = 0.5f;
constexpr float kLockSeconds = 1;
constexpr float kLockAsideSeconds = 0.3f;
constexpr float kLookSwitchDelay = 0.3f;
constexpr float kStarsTweenSeconds = 0.25f;
const engine::Vector3 kLockAside{0, -43.12f, 0};
const engine::Vector3 kLockCenterPosition{0, 0.118f, 0.2302f};
const engine::Vector3 kLockCenterRotation{-29.91302f, 0, 0};

engine::Vector3 Normalized(const engine::Vector3& v) {
  const float length = glm::length(v);
  // Too short a vector gives zero instead of a division by almost nothing; toCamera, for one,
  // stays zero when no camera is found.
  return length > kNoDirection ? v / length : engine::Vector3(0, 0, 0);
}

// An angle in degrees moved into (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input, hence the correction below: -190 stays -190 and becomes 170,
  // while 350 becomes -10.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

// Euler angles as the engine composes them: z, then x, then y.
engine::Vector3 EulerOf(const engine::Quaternion& q) {
  // glm fills these in the order y, x, z and in radians; the result goes back as x, y, z in
  // degrees.
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  return {glm::degrees(x), glm::degrees(y), glm::degrees(z)};
}

void Enable(const engine::Ref<engine::MeshRenderer>& r, bool on) {
  if (r) r->set_enabled(on);
}
}  // namespace

void GlobeLocationPinpointScript::Awake() {
  Handle(messages::kClicked, &GlobeLocationPinpointScript::Clicked);
}

// Only the direction of toCamera matters, since RotateToMe normalizes it. Both vectors are read
// once here, so a turn asked for before Start would work with zeros.
void GlobeLocationPinpointScript::Start() {
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    if (engine::Camera* cam = rig->GetCamera(CameraHandlerCameraType::PerspectiveCamera))
      toCamera = cam->transform()->position() * 1000.0f;
  originalPosition = transform()->position();
}

void GlobeLocationPinpointScript::Update() {
  if (LookAtMe) {
    engine::LookAt(*transform(), LookAtMe->transform()->position(), engine::Vector3(0, 0, -1));
    // Only the y angle of the look is kept, so the marker swivels about its own upright axis and
    // does not tip over.
    transform()->set_localEulerAngles({0, transform()->localEulerAngles().y, 0});
  }
  // The stars are looked at once in kStarFrames frames, and not while an earlier scale tween still
  // runs.
  if (engine::Time::frameCount() % kStarFrames != 0 || animatingStars || !GlobeFront || !Zoom ||
      !StarsContainer)
    return;
  // A zoom that is zero or negative counts as 1, which keeps the division below valid.
  const float zoom = Zoom->CurrentZoom > 0 ? Zoom->CurrentZoom : 1;
  const float r =
      glm::distance(transform()->position(), GlobeFront->transform()->position()) / zoom;
  // Dividing by the zoom makes the stars open sooner when zoomed in: a distance of 2 at zoom 5
  // gives 0.4, under 0.5, so hidden stars grow to 1.5. At zoom 1 it gives 2, and shown stars
  // shrink to 0.9. Exactly 0.5 changes nothing.
  float to = 0;
  if (showingStars && r > kStarsSwitchDistance)
    to = 0.9f;
  else if (!showingStars && r < kStarsSwitchDistance)
    to = 1.5f;
  else
    return;
  showingStars = !showingStars;
  animatingStars = true;
  engine::Ref<GlobeLocationPinpointScript> self(this);
  engine::Tweens::Scale(StarsContainer->transform(), {to, to, to}, kStarsTweenSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnKill([self] {
        if (self) self->animatingStars = false;
      });
}

void GlobeLocationPinpointScript::SetLooks(bool active, bool visited, bool inactive) {
  Enable(ButtonActive, active);
  Enable(ButtonVisited, visited);
  Enable(ButtonInactive, inactive);
}

void GlobeLocationPinpointScript::SetButtonLook(bool current, bool visited) {
  // The current city wins over visited, so exactly one of the three flags is true for any input.
  SetLooks(current, !current && visited, !current && !visited);
}

void GlobeLocationPinpointScript::SetStars(int claimed) {
  if (StarCompleted) StarCompleted->SetActive(claimed == 5);
  // With claimed at 3, slots 0 to 2 turn on their earned star and slots 3 and 4 the other one.
  // Renderers are only switched on here; the opposite one of each slot keeps its state.
  for (int slot = 0; slot < 5; ++slot)
    Enable(slot < claimed ? StarEarned[slot] : StarNotEarned[slot], true);
}

void GlobeLocationPinpointScript::ShowMe(float time, bool zoomOut, bool showPopup) {
  gameObject()->SetActive(true);
  // Stops GlobeLocationScript::CheckVisibility from hiding the marker while the city is still
  // coming round from the back. RotateToMe releases it after the turn.
  dontDisable = true;
  RotateToMe(time);
  if (Zoom) Zoom->ZoomInMax(time, zoomOut);
  if (!GlobeScript::MONITOR && SwooshSound) {
    engine::Ref<engine::AudioSource> swoosh = SwooshSound;
    Invoke(
        "Swoosh",
        [swoosh] {
          if (swoosh) swoosh->Play();
        },
        kSwooshDelay);
  }
  if (showPopup) RevealPopup(0);
}

// The turn depends only on where the city started, so a city always ends
// at the same pose of the globe.
void GlobeLocationPinpointScript::RotateToMe(float time) {
  engine::Ref<GlobeRotator> tilt = GlobeRotatorX;
  engine::Ref<GlobeRotator> spin = GlobeRotatorY;
  if (tilt) tilt->IsAnimating = true;
  if (spin) spin->IsAnimating = true;
  const engine::Vector3 a = Normalized(originalPosition);
  const engine::Vector3 b = Normalized(toCamera);
  // The rotation that carries the city's direction onto the camera's is split over two objects:
  // its x angle goes to the tilt, its y angle to the spin, and z is dropped.
  const engine::Vector3 target = EulerOf(engine::FromToRotation(a, b));
  if (tilt) {
    engine::Transform* t = tilt->transform();
    // Both ends are brought into the signed range so the tween takes no needless round trip: from
    // 350 to 20 it runs from -10 to 20, 30 degrees instead of 330.
    engine::Tweens::Value(Signed(t->localEulerAngles().x), Signed(target.x), time, [tilt](float v) {
      if (!tilt) return;
      // The other two angles are read afresh at each step, so the tween changes nothing but the
      // tilt.
      const engine::Vector3 e = tilt->transform()->localEulerAngles();
      tilt->transform()->set_localEulerAngles({v, e.y, e.z});
    }).SetEase(engine::Ease::InOutSine);
  }
  if (spin) {
    engine::Transform* t = spin->transform();
    engine::Tweens::Value(Signed(t->localEulerAngles().y), Signed(target.y), time, [spin](float v) {
      if (spin) spin->transform()->set_localEulerAngles({0, v, 0});
    }).SetEase(engine::Ease::InOutSine);
  }
  engine::Ref<GlobeLocationPinpointScript> self(this);
  // The rotators are released by a timer as long as the tweens, not by the tweens themselves.
  // dontDisable follows in a further call with no delay, once both rotators are free.
  Invoke(
      "RotateEnd",
      [self, tilt, spin] {
        if (tilt) tilt->IsAnimating = false;
        if (spin) spin->IsAnimating = false;
        if (self)
          self->Invoke(
              "KeepShown",
              [self] {
                if (self) self->dontDisable = false;
              },
              0);
      },
      time);
}

void GlobeLocationPinpointScript::Shade(float overlay, float child, std::function<void()> then) {
  // With no overlay there is nothing to fade, but the follow-up still has to run, or the popup
  // would not open and the zoom would not go back.
  if (!ShadowOverlay) {
    if (then) then();
    return;
  }
  engine::Transform* t = ShadowOverlay->transform();
  if (t->childCount() > 0)
    if (auto* r = t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
      engine::Tweens::Alpha(r, child, kShadeSeconds).SetEase(engine::Ease::OutExpo);
  // The follow-up hangs on the overlay's own tween, so it runs after kShadeSeconds whether or not
  // there is a child to fade.
  engine::Tweens::Alpha(ShadowOverlay.get(), overlay, kShadeSeconds)
      .SetEase(engine::Ease::OutExpo)
      .OnComplete(std::move(then));
}

void GlobeLocationPinpointScript::RevealPopup(float wait) {
  // Set at once, not when the panel appears, so that taps on the globe are already ignored during
  // the wait.
  GlobeLocationPopupScript::IsShowing() = true;
  engine::Ref<GlobeLocationPinpointScript> self(this);
  Invoke(
      "Reveal",
      [self] {
        if (!self) return;
        self->Shade(0, 0.5f, [self] {
          if (!self || !self->Popup || !self->Location || !self->Location->Location) return;
          const GlobeLocation& l = *self->Location->Location;
          // A locked city gets the unlock button; for an open one the popup decides about
          // travelling.
          self->Popup->SetLocation(l, self.get(), l.Locked);
        });
      },
      kShadeDelay);
  // With wait at 0 the lock starts moving after 2 seconds, about when the panel opens.
  CenterLock(2 + wait);
}

void GlobeLocationPinpointScript::Clicked() {
  GlobeLocationPopupScript::IsShowing() = true;
  if (Location && GlobeScript::hooks().forceCityId)
    GlobeScript::hooks().forceCityId(Location->LocationId);
  // The popup is left out here because RevealPopup is called directly below; asking for both would
  // run the reveal twice.
  ShowMe(2, false, false);
  RevealPopup(0);
}

void GlobeLocationPinpointScript::Unclick() {
  engine::Ref<GlobeZoomer> zoom = Zoom;
  // Only the zoomer is captured, so the zoom goes back after the fade even if this marker is gone
  // by then.
  Shade(0, 0, [zoom] {
    if (zoom) zoom->DefaultZoom();
  });
  // Takes back the city id that Clicked forced.
  if (GlobeScript::hooks().forceCityId) GlobeScript::hooks().forceCityId(0);
  HideLock();
}

void GlobeLocationPinpointScript::CenterLock(float delay) {
  lockInCenter = true;
  if (!Lock) return;
  engine::Transform* t = Lock->transform();
  const auto ease = engine::Ease::InOutExpo;
  engine::Tweens::Scale(t, {1.5f, 1.5f, 1.5f}, kLockSeconds).SetDelay(delay).SetEase(ease);
  engine::Tweens::MoveLocal(t, kLockCenterPosition, kLockSeconds).SetDelay(delay).SetEase(ease);
  engine::Tweens::RotateLocal(t, kLockCenterRotation, kLockSeconds).SetDelay(delay).SetEase(ease);
}

void GlobeLocationPinpointScript::HideLock() {
  lockInCenter = false;
  if (!Lock) return;
  engine::Transform* t = Lock->transform();
  const auto ease = engine::Ease::InOutExpo;
  engine::Tweens::Scale(t, {1, 1, 1}, kLockSeconds).SetEase(ease);
  engine::Tweens::MoveLocal(t, {0, 0, 0}, kLockSeconds).SetEase(ease);
  // Returns to lockRotation, not to zero, because AddFriend may have turned the lock aside for
  // good.
  engine::Tweens::RotateLocal(t, lockRotation, kLockSeconds).SetEase(ease);
}

void GlobeLocationPinpointScript::Unlock() { StartCoroutine(UnlockRoutine()); }

// The lock opens after 1 second and the look is asked for 3 seconds later. With the delay in
// SwitchLookAfterClick the new button shows about 4.3 seconds after Unlock.
engine::Routine GlobeLocationPinpointScript::UnlockRoutine() {
  co_await Yielders::Get(1);
  if (Lock)
    if (auto* animator = Lock->GetComponent<engine::Animator>())
      animator->SetTrigger(kUnlockTrigger);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayLockUnlockSound(1, 0);
  engine::Debug::Log(kCityUnlockLog);
  co_await Yielders::Get(3);
  MakeGreen();
}

// Shows the visited button; MakeGreen shows the active one. Neither leaves the inactive button on.
void GlobeLocationPinpointScript::MakeRed() { SwitchLookAfterClick(false, true); }

void GlobeLocationPinpointScript::MakeGreen() { SwitchLookAfterClick(true, false); }

// The button plays its click, and the look changes once that has shown.
void GlobeLocationPinpointScript::SwitchLookAfterClick(bool active, bool visited) {
  // The click animation is optional: without a button or animator the look still changes after the
  // delay.
  if (Button)
    if (auto* animator = Button->GetComponent<engine::Animator>())
      animator->SetTrigger(kClickedTrigger);
  engine::Ref<GlobeLocationPinpointScript> self(this);
  Invoke(
      "Look",
      [self, active, visited] {
        if (self) self->SetLooks(active, visited, false);
      },
      kLookSwitchDelay);
}

void GlobeLocationPinpointScript::AddFriend(const GlobeLocationFriend& f) {
  if (friendsCount >= kMaxFriends) return;
  if (friendsCount == 0) {
    // Stored as well as tweened, so HideLock later brings the lock back to this side position.
    // Only the first friend does this.
    lockRotation = kLockAside;
    if (Lock)
      engine::Tweens::RotateLocal(Lock->transform(), lockRotation, kLockAsideSeconds)
          .SetEase(engine::Ease::InOutExpo);
  }
  if (!FriendTemplate) return;
  engine::GameObject* avatar = engine::Instantiate(FriendTemplate, transform());
  if (!avatar) return;
  avatar->SetActive(true);
  if (auto* script = avatar->GetComponent<GlobeLocationFriendScript>()) script->SetFriend(f);
  // The first avatar stands at 0 degrees and the second at about 32.7. The count rises only once
  // an avatar exists, so a failed one leaves no gap.
  avatar->transform()->set_localEulerAngles({0, friendsCount * kFriendStepDegrees, 0});
  ++friendsCount;
}

void GlobeLocationPinpointScript::AddQuest(const std::string& url) {
  questUrl = url;
  if (QuestObject) QuestObject->SetActive(true);
}

}  // namespace game
