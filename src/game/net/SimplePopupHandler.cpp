#include "game/net/SimplePopupHandler.h"

#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/common/SceneKit.h"

namespace game {
namespace {

using scene::Label;

void CloseOnClick(engine::GameObject* button, engine::GameObject* popup) {
  if (auto& close = SimplePopupHandler::hooks().closeOnClick) close(button, popup);
}

}  // namespace

SimplePopupHandler::Hooks& SimplePopupHandler::hooks() {
  static Hooks h;
  return h;
}

SimplePopupHandler* SimplePopupHandler::SimplePopupInstance() {
  return engine::InstanceSlot<SimplePopupHandler>().get();
}

engine::GameObject* SimplePopupHandler::BuildTemplate() {
  using namespace engine;
  GameObject* root = GameObject::Create("SimplePopup");
  auto* h = root->AddComponent<SimplePopupHandler>();

  GameObject* bg = GameObject::Create("Background", root->transform());
  bg->transform()->set_localPosition({0, 0, 1});
  bg->AddComponent<BoxCollider2D>()->size = {40, 40};
  CloseOnClick(bg, root);

  GameObject* title = Label("Title", root->transform(), {0, 2, 0}, "")->gameObject();
  GameObject* text = Label("Text", root->transform(), {0, 0.5f, 0}, "")->gameObject();

  GameObject* ok = Label("OkeyButton", root->transform(), {0, -2, 0}, "OK")->gameObject();
  ok->AddComponent<BoxCollider2D>()->size = {3, 1};
  CloseOnClick(ok, root);

  GameObject* restart =
      Label("RestartButton", root->transform(), {0, -2, 0}, "Restart")->gameObject();
  restart->AddComponent<BoxCollider2D>()->size = {3, 1};
  if (auto& restartOnClick = hooks().restartOnClick) restartOnClick(restart, root);
  restart->SetActive(false);

  h->OkeyButton = ok;
  h->RestartButton = restart;
  h->titleTextMesh = title;
  h->textTextMesh = text;
  h->Background = bg;
  return root;
}

void SimplePopupHandler::ShowSimplePopup(const std::string& title, const std::string& text,
                                         const std::string& /*buttonText*/, bool restartApp) {
  if (SimplePopupInstance()) return;
  engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  if (!obj) return;  // Instantiate has logged the missing template
  obj->set_name("SimplePopupHandler (" + title + ")");
  auto* h = obj->GetComponent<SimplePopupHandler>();
  if (!h) return;
  h->title = title;
  h->text = text;
  engine::InstanceSlot<SimplePopupHandler>() = h;
  if (restartApp) {
    if (h->OkeyButton) h->OkeyButton->SetActive(false);
    if (h->RestartButton) h->RestartButton->SetActive(true);
    if (h->Background)
      if (auto* box = h->Background->GetComponent<engine::BoxCollider2D>()) box->set_enabled(false);
  } else {
    if (h->OkeyButton) h->OkeyButton->SetActive(true);
    if (h->RestartButton) h->RestartButton->SetActive(false);
  }
}

void SimplePopupHandler::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SimplePopupHandler::Start() {
  if (titleTextMesh)
    if (auto* l = titleTextMesh->GetComponent<engine::TextLabel>()) l->text = title;
  if (textTextMesh)
    if (auto* l = textTextMesh->GetComponent<engine::TextLabel>()) l->text = text;
}

}  // namespace game
