/*
 * Builds a message popup in code and shows at most one at a time. BuildTemplate assembles the
 * blocker, backdrop, texts and two buttons, and ShowSimplePopup instantiates that template, stores
 * the texts, registers the copy in the instance slot and picks which button is active. Start then
 * copies the stored texts into the labels, and LateUpdate keeps the popup centred on the main
 * camera. What a click does comes from hooks, which are read while the template is being built.
 */
#include "game/net/SimplePopupHandler.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "game/common/SceneKit.h"

namespace game {
namespace {

using scene::Label;

// The blocker, the backdrop, then the texts and buttons on top.
constexpr int kBlockerOrder = SimplePopupHandler::kSortingOrder;
constexpr int kBackgroundOrder = kBlockerOrder + 1;
// Shared by the texts and both buttons, two above the blocker and one above the backdrop.
constexpr int kContentOrder = kBlockerOrder + 2;
constexpr float kFontSize = 36;

// Eats the taps that miss the popup, both those the scene's colliders would
// take and those an interface canvas would.
engine::GameObject* BuildBlocker(engine::Transform* root) {
  using namespace engine;
  GameObject* blocker = GameObject::Create(SimplePopupHandler::kBlockerName, root);
  // Depth 2 puts it behind the backdrop at 1 and the texts and buttons at 0, so it gets only what
  // they leave.
  blocker->transform()->set_localPosition({0, 0, 2});
  auto* shade = blocker->AddComponent<SpriteRenderer>();
  shade->sortingOrder = kBlockerOrder;
  // Invisible only; the collider added below is what takes the taps.
  shade->set_alpha(0);
  blocker->AddComponent<BoxCollider2D>()->size = {SimplePopupHandler::kBlockerSize,
                                                  SimplePopupHandler::kBlockerSize};

  // The collider covers scene taps only. Interface taps need a canvas of their own, with an image
  // as the target.
  GameObject* canvas = GameObject::Create("BlockerCanvas", blocker->transform());
  auto* c = canvas->AddComponent<Canvas>();
  c->sortingOrder = kBlockerOrder;
  GameObject* cover = GameObject::Create("BlockerImage", canvas->transform());
  auto* rect = cover->AddComponent<RectTransform>();
  rect->set_sizeDelta({SimplePopupHandler::kBlockerSize, SimplePopupHandler::kBlockerSize});
  auto* image = cover->AddComponent<UIImage>();
  image->set_alpha(0);
  // Keeps the fully transparent image a target for interface taps.
  image->raycastTarget = true;
  return blocker;
}

// With no hook set the button gets no click behaviour here. A hook set after the template is built
// doesn't reach that template.
void CloseOnClick(engine::GameObject* button, engine::GameObject* popup) {
  if (auto& close = SimplePopupHandler::hooks().closeOnClick) close(button, popup);
}

}  // namespace

SimplePopupHandler::Hooks& SimplePopupHandler::hooks() {
  // One set for the whole program, created on first use and returned by reference so that callers
  // can fill it in.
  static Hooks h;
  return h;
}

SimplePopupHandler* SimplePopupHandler::SimplePopupInstance() {
  return engine::InstanceSlot<SimplePopupHandler>().get();
}

// Title and text stay empty here, since each shown copy fills them in Start.
engine::GameObject* SimplePopupHandler::BuildTemplate() {
  using namespace engine;
  GameObject* root = GameObject::Create("SimplePopup");
  auto* h = root->AddComponent<SimplePopupHandler>();

  GameObject* blocker = BuildBlocker(root->transform());

  GameObject* bg = GameObject::Create("Background", root->transform());
  bg->transform()->set_localPosition({0, 0, 1});
  bg->AddComponent<SpriteRenderer>()->sortingOrder = kBackgroundOrder;
  bg->AddComponent<BoxCollider2D>()->size = {40, 40};
  // A tap on the backdrop closes the popup just as the OK button does.
  CloseOnClick(bg, root);

  GameObject* title =
      Label("Title", root->transform(), {0, 2, 0}, "", kFontSize, kContentOrder)->gameObject();
  GameObject* text =
      Label("Text", root->transform(), {0, 0.5f, 0}, "", kFontSize, kContentOrder)->gameObject();

  GameObject* ok =
      Label("OkeyButton", root->transform(), {0, -2, 0}, "OK", kFontSize, kContentOrder)
          ->gameObject();
  ok->AddComponent<BoxCollider2D>()->size = {3, 1};
  CloseOnClick(ok, root);

  // Sits at the same place as the OK button, so only one of the two may be active. It starts
  // hidden, and ShowSimplePopup makes the choice for each copy.
  GameObject* restart =
      Label("RestartButton", root->transform(), {0, -2, 0}, "Restart", kFontSize, kContentOrder)
          ->gameObject();
  restart->AddComponent<BoxCollider2D>()->size = {3, 1};
  if (auto& restartOnClick = hooks().restartOnClick) restartOnClick(restart, root);
  restart->SetActive(false);

  h->OkeyButton = ok;
  h->RestartButton = restart;
  h->titleTextMesh = title;
  h->textTextMesh = text;
  h->Background = bg;
  h->Blocker = blocker;
  return root;
}

bool SimplePopupHandler::ShowSimplePopup(const std::string& title, const std::string& text,
                                         const std::string& /*buttonText*/, bool restartApp) {
  // While one popup is registered a further request is dropped, not queued, and the caller learns
  // of it from the false result.
  if (SimplePopupInstance()) return false;
  engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  if (!obj) return false;  // Instantiate has logged the missing template
  obj->set_name("SimplePopupHandler (" + title + ")");
  auto* h = obj->GetComponent<SimplePopupHandler>();
  if (!h) return false;
  // Only stored here; Start writes them into the labels.
  h->title = title;
  h->text = text;
  // Registered only once the handler is found, so a failed attempt doesn't block later popups.
  engine::InstanceSlot<SimplePopupHandler>() = h;
  // A restart popup must not be dismissed: the OK button is hidden and the backdrop's collider
  // disabled, which leaves the restart button as the one control that responds.
  if (restartApp) {
    if (h->OkeyButton) h->OkeyButton->SetActive(false);
    if (h->RestartButton) h->RestartButton->SetActive(true);
    if (h->Background)
      if (auto* box = h->Background->GetComponent<engine::BoxCollider2D>()) box->set_enabled(false);
  } else {
    if (h->OkeyButton) h->OkeyButton->SetActive(true);
    if (h->RestartButton) h->RestartButton->SetActive(false);
  }
  // Places the popup at the camera at once instead of leaving it at the template's position until
  // the next late update.
  h->LateUpdate();
  return true;
}

// Keeps the popup up through a scene change; LateUpdate then follows whichever camera is main.
void SimplePopupHandler::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SimplePopupHandler::Start() {
  // The label objects and their TextLabel components are both optional; a missing one is skipped.
  if (titleTextMesh)
    if (auto* l = titleTextMesh->GetComponent<engine::TextLabel>()) l->text = title;
  if (textTextMesh)
    if (auto* l = textTextMesh->GetComponent<engine::TextLabel>()) l->text = text;
}

void SimplePopupHandler::LateUpdate() {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera, as may happen between scenes, the popup stays where it is.
  if (!camera) return;
  const engine::Vector3 at = camera->transform()->position();
  const engine::Vector3 own = transform()->position();
  // Takes x and y from the camera but keeps its own depth: a camera at (3, 5, -10) and a popup at
  // z -2 give (3, 5, -2).
  transform()->set_position({at.x, at.y, own.z});
}

}  // namespace game
