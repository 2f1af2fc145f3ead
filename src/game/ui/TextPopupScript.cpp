/*
 * Shows a message popup with one or two buttons. Show stores the texts and callbacks in a single
 * request and opens the popup scene, whose script reads that request in Start and on later frames.
 * The button components pass their clicks to the script, which runs the matching callback and
 * closes. As there is one request per World state, a second Show overwrites the first even while a
 * popup is open.
 */
#include "game/ui/TextPopupScript.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

struct TextPopupRequest {
  bool showing = false;
  std::string title, text, yesText;
  std::optional<std::string> noText;
  TextPopupScript::Callback yes, no;
};
// Every accessor below returns a reference into this state, so callers can change an open popup's
// request in place.
TextPopupRequest& R() { return engine::World::Current().State<TextPopupRequest>(); }

constexpr float kPopZ = -9;
constexpr float kPopScale = 1.05f;
constexpr float kPopSeconds = 0.1f;

}  // namespace

bool& TextPopupScript::Showing() { return R().showing; }
std::string& TextPopupScript::Title() { return R().title; }
std::string& TextPopupScript::Text() { return R().text; }
std::string& TextPopupScript::YesText() { return R().yesText; }
std::optional<std::string>& TextPopupScript::NoText() { return R().noText; }
TextPopupScript::Callback& TextPopupScript::YesCallback() { return R().yes; }
TextPopupScript::Callback& TextPopupScript::NoCallback() { return R().no; }

void TextPopupScript::Show(const std::string& title, const std::string& text,
                           const std::string& yesButton, Callback yesCallback,
                           std::optional<std::string> noButton, Callback noCallback,
                           bool usePopupManager) {
  // Filled before the scene is opened, because the popup's Start takes everything from here.
  auto& r = R();
  r.title = title;
  r.text = text;
  r.yesText = yesButton;
  r.yes = std::move(yesCallback);
  r.noText = std::move(noButton);
  r.no = std::move(noCallback);
  if (usePopupManager) {
    if (PopupsManager* m = PopupsManager::Instance()) m->ShowPopup(kSceneName);
  } else {
    engine::SceneManager::LoadScene(kSceneName, engine::LoadSceneMode::Additive);
  }
}

void TextPopupScript::FillLabels() {
  auto& r = R();
  if (TitleText) TitleText->text = r.title;
  if (MessageText) MessageText->text = r.text;
  if (YesButtonText) YesButtonText->text = r.yesText;
  // Both buttons get the yes text, whichever container is visible.
  if (OkButtonText) OkButtonText->text = r.yesText;
  if (r.noText && NoButtonText) NoButtonText->text = *r.noText;
}

void TextPopupScript::Start() {
  Showing() = true;
  PopupsManager* m = PopupsManager::Existing();
  int order = 200;
  // The popup goes 100 above the last one in the manager's list: an order of 300 there gives 400.
  // Without a list entry that has a SetSortingOrder, it stays at 200.
  if (m && !m->Popups.empty() && m->Popups.back())
    if (auto* s = m->Popups.back()->GetComponent<SetSortingOrder>()) order = s->sortingOrder + 100;
  gameObject()->AddComponent<SetSortingOrder>()->sortingOrder = order;
  engine::Vector3 p = transform()->position();
  transform()->set_position({p.x, p.y, kPopZ});
  FillLabels();
  // Decided once, in Start. An empty string still counts as a second button; only an absent noText
  // gives the single-button layout.
  bool two = R().noText.has_value();
  if (TwoButtonsContainer) TwoButtonsContainer->SetActive(two);
  if (OneButtonsContainer) OneButtonsContainer->SetActive(!two);
  if (Content) {
    Content->SetActive(true);
    // Set at once, so the content is already enlarged before the tween's first step.
    Content->transform()->set_localScale({kPopScale, kPopScale, 1});
    // The popup can close before the tween ends, so the callback holds a Ref and tests it.
    engine::Ref<engine::GameObject> content = Content;
    OrvexTween::Scale(Content.get(), {kPopScale, kPopScale, 1}, {1, 1, 1}, kPopSeconds,
                      OrvexTweenEase::EaseOut, [content] {
                        if (content) content->transform()->set_localScale({1, 1, 1});
                      });
  }
}

void TextPopupScript::Update() {
  // Escape counts as No, also when only the OK button is shown, and runs the no callback if there
  // is one.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    NoClicked();
    // The object has just been handed to Destroy, so nothing more is done with it in this frame.
    return;
  }
  // Keeps the popup level with the camera rig in x as the rig moves; y and z stay as they were.
  if (CameraHandler* rig = CameraHandler::Instance(gameObject())) {
    engine::Vector3 p = transform()->localPosition();
    transform()->set_localPosition({rig->transform()->localPosition().x, p.y, p.z});
  }
  // Repeated each frame so that changes made through the accessors reach the labels.
  FillLabels();
}

void TextPopupScript::YesClicked() {
  // The callback is copied out first: it may call Show, which replaces the stored function while
  // this one is still running. Close comes afterwards, so Showing is not yet cleared when the
  // callback starts.
  if (auto cb = R().yes) cb();
  Close();
}

void TextPopupScript::NoClicked() {
  if (auto cb = R().no) cb();
  Close();
}

// Runs neither callback, which is how the close button differs from No. The request's texts and
// callbacks stay stored until the next Show.
void TextPopupScript::Close() {
  Showing() = false;
  engine::Destroy(gameObject());
}

void TextPopupYesButton::Awake() { Handle(messages::kClicked, &TextPopupYesButton::Clicked); }
void TextPopupYesButton::Clicked() {
  if (TextPopupScript_) TextPopupScript_->YesClicked();
}
void TextPopupNoButton::Awake() { Handle(messages::kClicked, &TextPopupNoButton::Clicked); }
void TextPopupNoButton::Clicked() {
  if (TextPopupScript_) TextPopupScript_->NoClicked();
}
void TextPopupCloseButton::Awake() { Handle(messages::kClicked, &TextPopupCloseButton::Clicked); }
void TextPopupCloseButton::Clicked() {
  if (TextPopupScript_) TextPopupScript_->Close();
}

// Builds the popup's object tree and links its parts to the script. Both button containers are
// made here, and Start later shows one of them.
void TextPopupScript::BuildScene() {
  using namespace engine;
  GameObject* root = GameObject::Create(kSceneName);
  auto* script = root->AddComponent<TextPopupScript>();
  GameObject* content = GameObject::Create("Content", root->transform());
  auto label = [&](const char* name, Transform* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    return o->AddComponent<TextLabel>();
  };
  GameObject* backdrop = GameObject::Create("Backdrop", content->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  // Reaches 3 to each side and 2.5 up and down, so it spans the whole button row, whose outer
  // edges lie at x = -2.2 and 2.2.
  backdrop->AddComponent<BoxCollider2D>()->size = {6, 5};
  script->TitleText = label("Title", content->transform(), {0, 1.8f, 0});
  script->MessageText = label("Message", content->transform(), {0, 0.6f, 0});
  auto button = [&](const char* name, Transform* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    o->AddComponent<BoxCollider2D>()->size = {2, 0.8f};
    return o;
  };
  GameObject* one = GameObject::Create("OneButtonsContainer", content->transform());
  GameObject* ok = button("OkButton", one->transform(), {0, -1.5f, 0});
  // OK is a yes button as well, so the single-button popup runs the yes callback.
  ok->AddComponent<TextPopupYesButton>()->TextPopupScript_ = script;
  script->OkButtonText = ok->AddComponent<TextLabel>();
  GameObject* two = GameObject::Create("TwoButtonsContainer", content->transform());
  GameObject* yes = button("YesButton", two->transform(), {-1.2f, -1.5f, 0});
  yes->AddComponent<TextPopupYesButton>()->TextPopupScript_ = script;
  script->YesButtonText = yes->AddComponent<TextLabel>();
  GameObject* no = button("NoButton", two->transform(), {1.2f, -1.5f, 0});
  no->AddComponent<TextPopupNoButton>()->TextPopupScript_ = script;
  script->NoButtonText = no->AddComponent<TextLabel>();
  script->Content = content;
  script->OneButtonsContainer = one;
  script->TwoButtonsContainer = two;
}

}  // namespace game
