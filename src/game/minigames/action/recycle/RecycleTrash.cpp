/*
 * Turns pointer input and trigger contacts into one sorting of a piece. Trigger messages keep
 * Collector pointing at the nearest bin, while Update reads the mouse, moves a held piece and,
 * once it has been let go with a Collector set, runs CollectTrash a single time. Pay and penalty
 * go through ControllerScript, which must be set for a bin to be found at all. DestroyAfterTime
 * serves both the lifetime begun in Start and the wait after sorting.
 */
#include "game/minigames/action/recycle/RecycleTrash.h"

#include <glm/gtx/norm.hpp>

#include "engine/Collision2D.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

template <class T>
void CopyCollider(const T& from, T& to) {
  to.offset = from.offset;
  to.isTrigger = from.isTrigger;
  to.sharedMaterial = from.sharedMaterial;
  to.density = from.density;
}

}  // namespace

// Builds the copy component by component. Collector, ControllerScript and the drag flags are not
// copied, so the piece starts untouched, and ControllerScript has to be set on it before a bin can
// take it.
engine::GameObject* RecycleTrash::Clone(engine::Vector3 at, engine::Transform* parent) const {
  engine::BuildScope scope;
  const engine::GameObject* from = gameObject();
  engine::GameObject* go = engine::GameObject::Create(from->name() + "(Clone)", parent);
  go->set_tag(from->tag());
  go->set_layer(from->layer());
  go->transform()->set_position(at);
  go->transform()->set_localRotation(from->transform()->localRotation());
  go->transform()->set_localScale(from->transform()->localScale());
  if (auto* sprite = from->GetComponent<engine::SpriteRenderer>()) {
    auto* copy = go->AddComponent<engine::SpriteRenderer>();
    copy->sprite = sprite->sprite;
    copy->set_color(sprite->color());
    copy->sortingOrder = sprite->sortingOrder;
    copy->sortingLayerName = sprite->sortingLayerName;
    copy->drawMode = sprite->drawMode;
    copy->size = sprite->size;
  }
  // The circle is looked at only when there is no box, so a template with both passes on just the
  // box.
  if (auto* box = from->GetComponent<engine::BoxCollider2D>()) {
    auto* copy = go->AddComponent<engine::BoxCollider2D>();
    CopyCollider(*box, *copy);
    copy->size = box->size;
  } else if (auto* circle = from->GetComponent<engine::CircleCollider2D>()) {
    auto* copy = go->AddComponent<engine::CircleCollider2D>();
    CopyCollider(*circle, *copy);
    copy->radius = circle->radius;
  }
  if (auto* rb = from->GetComponent<engine::Rigidbody2D>()) {
    auto* copy = go->AddComponent<engine::Rigidbody2D>();
    copy->bodyType = rb->bodyType;
    copy->gravityScale = rb->gravityScale;
    copy->drag = rb->drag;
    copy->angularDrag = rb->angularDrag;
    copy->mass = rb->mass;
    copy->constraints = rb->constraints;
    copy->sharedMaterial = rb->sharedMaterial;
  }
  auto* piece = go->AddComponent<RecycleTrash>();
  piece->collectName = collectName;
  piece->MakeTriggerOnTouch = MakeTriggerOnTouch;
  piece->ScoreMultiplier = ScoreMultiplier;
  piece->addOnTime = addOnTime;
  piece->canBePickedUp = canBePickedUp;
  return go;
}

void RecycleTrash::Awake() {
  Handle(engine::kOnTriggerStay2D, &RecycleTrash::OnTriggerStay2D);
  Handle(engine::kOnTriggerExit2D, &RecycleTrash::OnTriggerExit2D);
}

// Until this has run collider2d is empty, so PressedOnMe returns false and the piece cannot be
// grabbed.
void RecycleTrash::Start() {
  collider2d = GetComponent<engine::Collider2D>();
  body = GetComponent<engine::Rigidbody2D>();
  Cam();
  StartCoroutine(DestroyAfterTime(kLifetime));
}

engine::Camera* RecycleTrash::Cam() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return cam.get();
}

// The ray's hit must be this piece's own collider, so where pieces overlap only the one returned
// reacts. CollectTrash disables the collider, which keeps a sorted piece from being grabbed again.
bool RecycleTrash::PressedOnMe() {
  engine::Camera* c = Cam();
  if (!c || !collider2d || !collider2d->isActiveAndEnabled()) return false;
  const engine::RaycastHit2D hit =
      engine::Physics2D::GetRayIntersection(c->ScreenPointToRay(engine::Input::mousePosition()));
  return hit.collider == collider2d.get();
}

// Release is handled before the sorting test below, so a piece let go over a bin is sorted in the
// same frame.
void RecycleTrash::Update() {
  if (engine::Input::GetMouseButtonDown(0) && PressedOnMe()) mouseDown();
  if (isMouseDown && engine::Input::GetMouseButtonUp(0)) mouseUp();
  if (isMouseDown)
    if (engine::Camera* c = Cam()) {
      engine::Vector3 at = c->ScreenToWorldPoint(engine::Input::mousePosition());
      // The converted point carries the camera's depth; keeping the old z makes the drag move the
      // piece only in its plane.
      at.z = transform()->position().z;
      transform()->set_position(at);
      // Still under the finger: what gravity gave it in the step would
      // carry it off the finger until the next frame puts it back.
      if (body) body->set_velocity({0, 0});
    }
  // mouseHasBeenDown is never cleared, so a piece let go elsewhere that later falls into a drop
  // area is sorted too.
  if (Collector && !isMouseDown && mouseHasBeenDown && !collected) {
    collected = true;
    CollectTrash();
  }
}

void RecycleTrash::mouseDown() {
  if (!canBePickedUp) return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayGrabSound();
  if (MakeTriggerOnTouch) {
    if (collider2d) collider2d->isTrigger = true;
    // DestroyAfterTime reads this after its first wait: a piece touched 2 seconds after Start
    // lasts 5 + 3 = 8 seconds, not 5.
    addOnTime = kTriggerExtraLife;
  }
  isMouseDown = true;
}

void RecycleTrash::mouseUp() {
  isMouseDown = false;
  mouseHasBeenDown = true;
  if (body) body->set_velocity({0, 0});
}

// The touched holder only tells that a drop area is there; the bin itself is picked by distance,
// anew on each message, so Collector follows a drag from one bin to the next.
void RecycleTrash::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(RecycleCollector::kHolderTag)) return;
  if (isDestroyed || !ControllerScript) return;
  Collector = FindClosestTarget(ControllerScript->collectors);
}

void RecycleTrash::OnTriggerExit2D(engine::Collider2D* other) {
  if (Collector && other && other->gameObject() == Collector->gameObject()) Collector = nullptr;
}

RecycleCollector* RecycleTrash::FindClosestTarget(
    const std::vector<engine::Ref<RecycleCollector>>& collectorsList) const {
  RecycleCollector* nearest = nullptr;
  float best = 0;
  const engine::Vector3 here = transform()->position();
  for (const auto& bin : collectorsList) {
    if (!bin) continue;
    // Squared distances order the bins as real ones do: 3 and 4 units away compare as 9 and 16,
    // with no root taken.
    const float d = glm::distance2(bin->transform()->position(), here);
    if (!nearest || d < best) {
      nearest = bin.get();
      best = d;
    }
  }
  return nearest;
}

// A matching kind is paid, the general bin takes anything else without pay, penalty or sound, and
// another bin costs cash. The match is tested first, so a piece of the general kind is paid there.
void RecycleTrash::CollectTrash() {
  RecycleCollector* bin = Collector.get();
  if (!bin) return;
  AudioHandler* audio = AudioHandler::Instance();
  if (bin->collectName == collectName) {
    if (auto* sprite = bin->GetComponent<engine::SpriteRenderer>())
      sprite->set_color(RecycleCollector::kRight);
    if (ControllerScript) ControllerScript->AddCash(ScoreMultiplier);
    if (audio) audio->PlayCorrectSound();
  } else if (bin->collectName == RecycleCollector::kGeneralKind) {
    if (collider2d) collider2d->isTrigger = false;
  } else {
    if (audio) audio->PlayWrongSound();
    if (auto* sprite = bin->GetComponent<engine::SpriteRenderer>())
      sprite->set_color(RecycleCollector::kWrong);
    if (ControllerScript) ControllerScript->RemoveCash();
  }
  bin->resetColor();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_color(kSortedColor);
  if (collider2d) collider2d->set_enabled(false);
  // Stops OnTriggerStay2D from choosing a bin again for a piece already sorted.
  isDestroyed = true;
  StartCoroutine(DestroyAfterTime(kFadeSeconds));
}

engine::Routine RecycleTrash::DestroyAfterTime(float timeWait) {
  co_await engine::WaitForSeconds(timeWait);
  if (addOnTime > 0) co_await engine::WaitForSeconds(addOnTime);
  // Asked once, when the waits are over: a piece held at that moment stays, and this routine does
  // not try again.
  if (!isMouseDown) engine::Destroy(gameObject());
}

}  // namespace game
