/*
 * Moves a popup out of the way and back for the stack, takes it down, and runs the behaviours that
 * animate its content and answer the overlay. MoveAside parks the popup and records the colliders
 * it switches off; MoveIn uses that record and the saved position to undo both. Closing runs
 * through Close and then Finish, with the slide of the content from below in between when there is
 * such content. The back key and a tap on the overlay both lead to PopupsManager::ClosePopup.
 */
#include "game/ui/Popup.h"

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

constexpr int kCollidersPerFrame = 50;
constexpr float kAsideZ = -1000;
constexpr float kSvooshVolume = 0.1f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDelay = 0.5f;
constexpr float kOverlayCloseDelay = 0.4f;
constexpr const char* kIgnoreScaleTag = "IgnoreScale";

// Handles 50 colliders per frame to spread the work: 120 of them need two waits. A collider that
// was already off is not recorded, so MoveIn does not switch it on by mistake.
engine::Routine SwitchCollidersOff(Popup* popup) {
  std::vector<engine::Collider2D*> all =
      popup->gameObject()->GetComponentsInChildren<engine::Collider2D>(false);
  // Held as Refs because a collider may be destroyed while the routine waits between batches.
  std::vector<engine::Ref<engine::Collider2D>> refs(all.begin(), all.end());
  int looked = 0;
  for (auto& c : refs) {
    if (c && c->enabled()) {
      c->set_enabled(false);
      popup->Colliders->push_back(c);
    }
    if (++looked % kCollidersPerFrame == 0) co_await engine::NextFrame{};
  }
}

// Starts at the object itself and climbs to the root; a world-space canvas on the way does not end
// the search.
bool UnderScreenCanvas(engine::Transform* t) {
  for (; t; t = t->parent())
    for (auto* canvas : t->gameObject()->GetComponents<engine::Canvas>())
      if (canvas->renderMode != engine::Canvas::RenderMode::WorldSpace) return true;
  return false;
}

std::string WithoutSuffix(std::string name, const std::string& suffix) {
  if (size_t at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
  return name;
}

}  // namespace

void Popup::MoveAside() {
  isAside = true;
  engine::Debug::Log("MoveAside");
  if (Colliders)
    Colliders->clear();
  else
    Colliders.emplace();
  // Must not run again while the popup is aside: a second call would save the parked z of -1000 as
  // the original and lose the collider record. SetAsideTop checks isAside for this reason.
  originalPosition = transform()->position();
  transform()->set_position({originalPosition.x, originalPosition.y, kAsideZ});
  collidersOff_ = StartCoroutine(SwitchCollidersOff(this));
}

void Popup::MoveIn() {
  isAside = false;
  if (!gameObject() || !alive()) return;
  // Batches still to come would switch off what is about to come on.
  StopCoroutine(collidersOff_);
  collidersOff_ = {};
  // A rectangle on a screen-space canvas goes back to its anchors; anything
  // else, world-space canvases included, to where it was set aside.
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect && UnderScreenCanvas(transform()))
    rect->set_anchoredPosition3D({0, 0, 0});
  else
    transform()->set_position(originalPosition);
  if (Colliders) {
    for (auto& c : *Colliders)
      if (c) c->set_enabled(true);
    Colliders->clear();
  }
  gameObject()->SendMessage(kRefreshPopup);
}

void Popup::Close(bool cache) {
  for (auto& o : ObjectsToDisable)
    if (o) o->SetActive(false);
  if (auto* below = gameObject()->GetComponentInChildren<PopupContentFromBelow>()) {
    // The slide takes 0.5 s, in which the popup may be destroyed, so the callback holds a Ref and
    // tests it before finishing.
    engine::Ref<Popup> self(this);
    below->Hide([self, cache] {
      if (self) self->Finish(cache);
    });
    return;
  }
  gameObject()->SendMessage(kClosing);
  Finish(cache);
}

void Popup::Finish(bool cache) {
  if (cache) {
    gameObject()->SetActive(false);
    return;
  }
  // ClosePopup has added the suffix by now, but the scene is known under the bare name. A popup
  // made from a template normally has no such scene, and the unload is then skipped.
  std::string name = WithoutSuffix(gameObject()->name(), kClosingSuffix);
  engine::Destroy(gameObject());
  if (engine::SceneManager::GetSceneByName(name)) engine::SceneManager::UnloadSceneAsync(name);
}

void Popup::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // An open speech bubble takes the back key for itself, so one press does not close both the
    // bubble and the popup.
    if (engine::GameObject* bubble = engine::GameObject::Find(SpeechBubble::kObjectName)) {
      if (auto* s = bubble->GetComponent<SpeechBubble>()) s->ForceClosed();
      return;
    }
    if (!DisableClosing) PopupsManager::Instance()->ClosePopup(gameObject(), false);
    return;
  }
  // A popup that holds back its showing stays silent until AllowShow turns true.
  if (AllowShow && !playedSvoosh) {
    playedSvoosh = true;
    AudioHandler::Instance()->PlaySvooshSound(kSvooshVolume, 0);
  }
}

// ---- content fade-in -------------------------------------------------------

void PopupContent::Reset() {
  if (auto* a = GetComponent<engine::Animator>()) a->set_enabled(false);
  transform()->set_localScale({0, 0, 0});
  keepSpritesAtValue = true;
  spritesValue = 0;
}

void PopupContent::Awake() {
  Reset();
  if (!GetComponent<AlphaScript>()) gameObject()->AddComponent<AlphaScript>();
}

void PopupContent::OnEnable() {
  Reset();
  FadeInContent();
}

namespace {
engine::Routine FadeIn(PopupContent* c, float fadeDelay, float fadeTime) {
  co_await Yielders::Get(0.0001f);
  if (auto* a = c->GetComponent<engine::Animator>()) a->set_enabled(true);
  co_await Yielders::Get(fadeDelay);
  // The hold has to end before the fade starts, or Update would write spritesValue over the
  // fader's alpha in each frame.
  c->keepSpritesAtValue = false;
  if (auto* fader = c->GetComponent<AlphaScript>()) fader->Animate(0, 1, fadeTime);
}
}  // namespace

void PopupContent::FadeInContent() {
  transform()->set_localScale({0, 0, 0});
  if (gameObject()->activeInHierarchy()) StartCoroutine(FadeIn(this, 0.001f, 0.02f));
}

void PopupContent::Update() {
  if (!keepSpritesAtValue) return;
  for (auto* s : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (!s->gameObject()->CompareTag(AlphaScript::kIgnoreTag)) s->set_alpha(spritesValue);
  for (auto* t : gameObject()->GetComponentsInChildren<engine::TextLabel>(true))
    if (t->worldSpace && !t->gameObject()->CompareTag(kIgnoreScaleTag)) t->set_alpha(spritesValue);
}

// ---- content from below ----------------------------------------------------

void PopupContentFromBelow::Awake() {
  // The resting place is kept before the drop: with y = 2 and the default Offset of 15 the content
  // starts at y = -13.
  toPosition = transform()->localPosition();
  transform()->set_localPosition({toPosition.x, toPosition.y - Offset, toPosition.z});
}

namespace {
engine::Routine RiseAfterDelay(PopupContentFromBelow* c) {
  co_await Yielders::Get(kSlideDelay);
  // Read after the delay, so that a change of x or z made meanwhile survives; only y goes back to
  // the resting place.
  engine::Vector3 p = c->transform()->localPosition();
  engine::Tweens::MoveLocal(c->transform(), {p.x, c->toPosition.y, p.z}, kSlideSeconds)
      .SetEase(engine::Ease::InOutSine);
}
}  // namespace

void PopupContentFromBelow::Start() { StartCoroutine(RiseAfterDelay(this)); }

void PopupContentFromBelow::Hide(std::function<void()> callback) {
  engine::Vector3 p = transform()->localPosition();
  auto t = engine::Tweens::MoveLocal(transform(), {p.x, p.y - Offset, p.z}, kSlideSeconds)
               .SetEase(engine::Ease::InOutSine);
  if (callback) t.OnComplete(std::move(callback));
}

// ---- overlay ---------------------------------------------------------------

void PopupBackground::Awake() { Handle(messages::kClicked, &PopupBackground::Clicked); }

void PopupBackground::Clicked() {
  // A popup in the canvas container is not closed by a tap on the overlay.
  if (!PopupsManager::Instance()->IsLastPopupCanvas() && allowClose)
    PopupsManager::Instance()->ClosePopup(nullptr, false);
}

namespace {
engine::Routine AllowCloseLater(PopupBackground* b) {
  co_await Yielders::Get(kOverlayCloseDelay);
  b->allowClose = true;
}
}  // namespace

void PopupBackground::EnableCollider() {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->set_enabled(true);
  if (gameObject()->activeInHierarchy()) StartCoroutine(AllowCloseLater(this));
}

void PopupBackground::DisableCollider() {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->set_enabled(false);
}

}  // namespace game
