/*
 * Lets the finger drag store items between shelf and desk and turn their models. Each item polls
 * the mouse in Update: a press on its container grabs it, holding makes it follow, and letting go
 * either selects it on the desk or sends it home. The items share the store's HoldingItem flag and
 * selection, so one drag at a time runs, and each way off the desk clears both before its flight
 * starts. The rotator works separately on its own collider, through the same rig camera.
 */
#include "game/items/SouvenirStore3dItem.h"

#include <random>
#include <utility>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/items/SouvenirStoreDeskHighlight.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

engine::Camera* RigCamera(engine::GameObject* from) {
  CameraHandler* rig = CameraHandler::Instance(from);
  return rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
}

engine::Vector3 FingerWorld(engine::Camera& cam) {
  return cam.ScreenToWorldPoint(engine::Input::mousePosition());
}

// The front-most collider under the finger.
engine::Collider2D* UnderFinger(engine::Camera& cam) {
  const engine::RaycastHit2D hit =
      engine::Physics2D::GetRayIntersection(cam.ScreenPointToRay(engine::Input::mousePosition()));
  return hit.collider;
}

}  // namespace

// ---- the item ------------------------------------------------------------------

engine::Camera* SouvenirStore3dItem::FingerCamera() {
  // Looked up again on each call until the rig yields a camera, then kept.
  if (!orthographicCamera) orthographicCamera = RigCamera(gameObject());
  return orthographicCamera.get();
}

// Called from both Start and Load, whichever comes first; later calls change nothing, so a
// container already in flight cannot overwrite its home position. Without a container the flag
// stays unset and a later call can still record.
void SouvenirStore3dItem::Record() {
  if (started_ || !ItemContainer) return;
  started_ = true;
  originalPos = ItemContainer->transform()->localPosition();
  originalScale = ItemContainer->transform()->localScale();
}

void SouvenirStore3dItem::Start() { Record(); }

void SouvenirStore3dItem::Load(std::shared_ptr<const SouvenirStoreItem> storeItem, bool) {
  // Recorded before any flight moves the container.
  Record();
  StoreItem = std::move(storeItem);
  Used = true;
  if (NameText && StoreItem) {
    const SouvenirStoreItem& item = *StoreItem;
    NameText->text = item.Name;
    // A price is added only to items for purchase. A ticket price wins over coins, giving for
    // example "Mug, 3 tickets"; a coin price of zero leaves the bare name.
    if (!SellItem && item.IsTicketPrice())
      NameText->text += ", " + std::to_string(item.PurchasePriceTickets) + " tickets";
    else if (!SellItem && item.PurchasePrice > 0)
      NameText->text += ", " + std::to_string(item.PurchasePrice) + " coins";
  }
  // With no picture to fetch there is no callback to wait for, so the item counts as loaded at
  // once.
  if (!Image || !StoreItem) {
    Loaded = true;
    return;
  }
  Image->SetPivot({0.5f, 0});
  // The image may arrive after the item is destroyed, so the callback holds a checked reference
  // instead of a bare this.
  engine::Ref<SouvenirStore3dItem> self(this);
  Image->LoadImage(StoreItem->ImageUrl, [self] {
    if (self) self->Loaded = true;
  });
}

void SouvenirStore3dItem::Update() {
  if (!Store || !ItemContainer) return;
  engine::Camera* cam = FingerCamera();
  if (!cam) return;
  SouvenirStorePopup& store = *Store;
  // A new grab needs the store out of its intro, nothing on the desk and no other item in hand;
  // the press must also land on this item's own container.
  if (!store.InIntro && !store.IsItemSelected() && !store.HoldingItem && !holdingMe &&
      engine::Input::GetMouseButtonDown(0)) {
    engine::Collider2D* hit = UnderFinger(*cam);
    if (hit && hit->gameObject() == ItemContainer.get()) Grab();
  }
  if (holdingMe && !engine::Input::GetMouseButton(0)) {
    Release();
    return;
  }
  if (holdingMe) Follow(FingerWorld(*cam));
}

void SouvenirStore3dItem::Grab() {
  Store->HoldingItem = true;
  holdingMe = true;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayGrabSound(1);
  engine::Transform* t = ItemContainer->transform();
  engine::Vector3 p = t->position();
  // Follow keeps whatever z it finds, so this depth lasts for the whole drag.
  p.z = kGrabZ;
  t->set_position(p);
  // A flight home may still be running and would pull against the finger.
  engine::Tweens::Kill(ItemContainer.get());
  engine::Tweens::Scale(t, engine::Vector3(kGrabScale), kGrabSeconds).SetEase(engine::Ease::InSine);
}

// Locked holds the result of the last Follow, so the drop is judged by where the item was on the
// previous held frame. Off the desk, holdingMe is left true on purpose: MoveToShelf refuses an
// item that is neither selected nor held, and clears the flag itself.
void SouvenirStore3dItem::Release() {
  if (Store->DeskHighlight) Store->DeskHighlight->hovering = false;
  if (Locked) {
    Store->HoldingItem = false;
    holdingMe = false;
    Store->ItemSelected(this, false);
    return;
  }
  MoveToShelf();
}

// Moves the item to the finger, or snaps its x and y to the desk's centre while the finger's ray
// crosses the desk. All hits are examined because the dragged item itself can lie in front of the
// desk.
void SouvenirStore3dItem::Follow(engine::Vector3 finger) {
  engine::Transform* t = ItemContainer->transform();
  engine::Vector3 target(finger.x, finger.y, t->position().z);
  bool overDesk = false;
  if (SouvenirStoreDeskHighlight* desk = Store->DeskHighlight.get()) {
    engine::Camera* cam = FingerCamera();
    for (const engine::RaycastHit2D& hit : engine::Physics2D::GetRayIntersectionAll(
             cam->ScreenPointToRay(engine::Input::mousePosition())))
      if (hit.collider->gameObject() == desk->gameObject()) {
        overDesk = true;
        const engine::Vector3 at = desk->transform()->position();
        target.x = at.x;
        target.y = at.y;
        break;
      }
    desk->SetHovering(overDesk);
  }
  Locked = overDesk;
  t->set_position(target);
}

void SouvenirStore3dItem::MoveToBackpack(bool fromClosebutton) {
  if (!Store || !ItemContainer) return;
  Store->HoldingItem = false;
  holdingMe = false;
  Store->ItemSelected(nullptr, false, fromClosebutton);
  engine::Transform* t = ItemContainer->transform();
  // Without a backpack object the item shrinks where it is.
  const engine::Vector3 bag =
      Store->BackpackItem ? Store->BackpackItem->transform()->position() : t->position();
  engine::Tweens::Kill(ItemContainer.get());
  engine::Tweens::Move(t, bag, kHomeSeconds).SetEase(engine::Ease::InSine);
  engine::Ref<engine::GameObject> me(gameObject());
  engine::Tweens::Scale(t, engine::Vector3(0), kHomeSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([me] {
        if (me) engine::Destroy(me.get());
      });
}

// Ignores items that are neither selected nor held, so a tap on one resting on the shelf does
// nothing. The home position is local, hence MoveLocal. A sell copy has no shelf slot to return
// to: it shrinks for 0.3 seconds, slightly longer than the 0.25 second move, and is then
// destroyed.
void SouvenirStore3dItem::MoveToShelf(bool fromClosebutton) {
  if (!Store || !ItemContainer) return;
  if (Store->SelectedItem.get() != this && !holdingMe) return;
  Locked = false;
  Store->HoldingItem = false;
  holdingMe = false;
  Store->ItemSelected(nullptr, false, fromClosebutton);
  engine::Transform* t = ItemContainer->transform();
  engine::Tweens::Kill(ItemContainer.get());
  engine::Tweens::MoveLocal(t, originalPos, kHomeSeconds).SetEase(engine::Ease::InSine);
  if (SellItem) {
    engine::Ref<engine::GameObject> me(gameObject());
    engine::Tweens::Scale(t, engine::Vector3(0), kHomeScaleSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([me] {
          if (me) engine::Destroy(me.get());
        });
  } else {
    engine::Tweens::Scale(t, engine::Vector3(1), kHomeScaleSeconds).SetEase(engine::Ease::InSine);
  }
}

// Frees the desk first, then slides the item sideways to x 15 and destroys it on arrival.
void SouvenirStore3dItem::MoveAside() {
  if (!Store || !ItemContainer) return;
  Store->HoldingItem = false;
  holdingMe = false;
  Store->ItemSelected(nullptr);
  engine::Tweens::Kill(ItemContainer.get());
  engine::Ref<engine::GameObject> me(gameObject());
  engine::Tweens::MoveX(ItemContainer->transform(), kAsideX, kAsideSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([me] {
        if (me) engine::Destroy(me.get());
      });
}

// ---- the container -------------------------------------------------------------

void SouvenirStore3dItemContainer::Awake() {
  Handle(messages::kClicked, &SouvenirStore3dItemContainer::Clicked);
}

void SouvenirStore3dItemContainer::Clicked() {
  if (Item) Item->MoveToShelf();
}

// ---- the rotator ---------------------------------------------------------------

engine::Camera* SouvenirStore3dItemRotator::FingerCamera() {
  if (!camera_) camera_ = RigCamera(gameObject());
  return camera_.get();
}

void SouvenirStore3dItemRotator::Start() {
  sensitivityX = kSensitivity;
  sensitivityY = kSensitivity;
  if (!RotateX) {
    const float y = std::uniform_real_distribution<float>(
        kMinStartAngle, kMaxStartAngle)(engine::World::Current().random());
    transform()->set_localEulerAngles({0, y, 0});
  }
  // Taken after the random turn, so Reset returns to this model's own starting angle, not to zero.
  originalAngles = transform()->localEulerAngles();
}

void SouvenirStore3dItemRotator::Reset() {
  engine::Tweens::RotateLocal(transform(), originalAngles, kResetSeconds)
      .SetEase(engine::Ease::InOutSine);
}

// Runs in a fixed order: press, release, then the held turn. The release must come before the
// button check below, which clears IsRotating and would otherwise swallow the flick.
void SouvenirStore3dItemRotator::Update() {
  engine::Rigidbody* rigid = body.get();
  // A spinning body turns about the vertical only.
  if (!RotateX && rigid)
    transform()->set_localEulerAngles({0, transform()->localEulerAngles().y, 0});
  engine::Camera* cam = FingerCamera();
  if (!cam) return;
  const engine::Vector3 finger = FingerWorld(*cam);
  if (!IsRotating && engine::Input::GetMouseButtonDown(0) && ItemCollider &&
      UnderFinger(*cam) == ItemCollider.get()) {
    IsRotating = true;
    mouseReference = finger;
    // Touching a spinning model stops it, so the finger takes over from rest.
    if (!RotateX && rigid) rigid->set_angularVelocity({0, 0, 0});
  }
  if (IsRotating && engine::Input::GetMouseButtonUp(0)) {
    IsRotating = false;
    // The reference moves along every held frame, so this is only the last frame's movement, not
    // the whole drag. An offset of 0.1 with sensitivity 11 and a fixed step of 0.02 gives a torque
    // of -55; a finger resting at release gives none.
    mouseOffset = finger - mouseReference;
    // The flick's last move keeps it turning.
    if (!RotateX && rigid)
      rigid->AddTorque(
          {0, -(mouseOffset.x * sensitivityY) / static_cast<float>(engine::Time::fixedDeltaTime()),
           0});
  }
  // A second finger ends the turn, and the later release then adds no spin.
  if (engine::Input::touchCount() > 1 || !engine::Input::GetMouseButton(0)) {
    IsRotating = false;
    return;
  }
  if (!IsRotating) return;
  const engine::Vector3 offset = finger - mouseReference;
  if (RotateX)
    transform()->Rotate({sensitivityX * offset.y, 0, 0});
  else
    transform()->Rotate({0, -offset.x * sensitivityY, 0});
  // Moving the reference makes each turn relative to the previous frame: 0.5 to the right turns
  // the model by -5.5 once, and a still finger turns it no further.
  mouseReference = finger;
}

}  // namespace game
