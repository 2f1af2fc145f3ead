// The résumé popup's and the job popup's scenes, their rows, and the city
// menu's résumé button.
#include "game/jobs/ResumeContent.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityScene.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/BackpackResume.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/jobs/ResumePopup.h"
#include "game/jobs/ResumeSortButton.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PassportStarProgressBar.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// This one string names both the button's object and its sprite, so changing it changes the
// picture asked for as well.
constexpr const char* kMenuButton = "ResumeButton";
// Serves as the résumé popup's title and as the menu button's label, so the two read the same.
constexpr const char* kTitleTerm = "Resume/RESUME_TITLE";
// Left of the city menu's four buttons.
constexpr int kMenuSlot = 4;
constexpr engine::Vector2 kMenuButtonSize{0.9f, 0.9f};
// A pair of single jobs stands 1.6 * 0.875 = 1.4 left and right of the middle, 2.8 apart. Boxes
// 2.6 wide therefore leave a gap of 0.2; a wider box needs a larger kTemplateX, or the tap areas
// of a pair overlap.
constexpr engine::Vector2 kJobRowSize{2.6f, 2.0f};
constexpr engine::Vector2 kLevelSize{2.0f, 2.0f};
// Must stay above the level's width of 2.0, or neighbouring levels overlap; at 2.2 the gap is 0.2.
constexpr float kLevelSpacing = 2.2f;
// Pairs of single jobs stand 1.6 times this out, left and right.
constexpr float kTemplateX = 0.875f;
constexpr float kTemplateY = 2.0f;

using scene::Child;
using scene::Label;

engine::SpriteRenderer* Picture(const std::string& name, Transform* parent, Vector3 at) {
  return Child(name, parent, at)->AddComponent<engine::SpriteRenderer>();
}

// A tap area with a face, which takes the popup's draw order, so taps
// reach it above the stack's overlay.
GameObject* Button(const std::string& name, Transform* parent, Vector3 at, engine::Vector2 size) {
  // The button stands 0.5 lower in z than the caller asks: a level button passed z 0 ends up at
  // -0.5. The children hung on it are placed relative to that.
  GameObject* o = scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, size);
  o->AddComponent<engine::SpriteRenderer>()->size = size;
  return o;
}

// The handler holds a Ref to the popup's root and tests it before use, so a click with the root
// gone does nothing. Closing goes through the popup stack, which has to know what it still shows;
// the root is not destroyed directly here.
void CloseButton(GameObject* root, Transform* parent) {
  GameObject* close = Button("CloseButton", parent, {2.3f, 4.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::TextLabel>()->text = "Close";
  engine::Ref<GameObject> popup(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([popup] {
    if (popup) PopupsManager::Instance()->ClosePopup(popup.get());
  });
}

// Ties one ordering to one page: the button carries the order it stands for and the page it acts
// on. The caption is shown as passed, without a lookup of a translated term.
void SortButton(const char* name, const char* text, ResumePopupOrder order, float x,
                Transform* parent, BackpackResume* page) {
  GameObject* o = Button(name, parent, {x, 3.4f, 0}, {1.6f, 0.6f});
  o->AddComponent<engine::TextLabel>()->text = text;
  auto* button = o->AddComponent<ResumeSortButton>();
  button->Order = order;
  button->Page = page;
}

// Builds the list popup from the root down. The popup and the page go on the root first, because
// the parts made later are handed to them: texts, bar, scroll list and the two row templates.
void BuildResumeScene() {
  GameObject* root = GameObject::Create(ResumePopup::kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<ResumePopup>();
  // The page keeps a pointer to the popup on the same root as its list, so both must exist before
  // the sort buttons are wired up.
  root->AddComponent<BackpackResume>()->List = popup;
  CloseButton(root, root->transform());

  GameObject* content = Child("Content", root->transform());
  popup->Content = content;
  Transform* c = content->transform();
  Label("Title", c, {0, 4.4f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  popup->JobsCollectedText = Label("JobsCollectedText", c, {0, 4, 0}, "");
  GameObject* bar = Child("ProgressBar", c, {0, 3.9f, 0});
  popup->ProgressBar = bar;
  popup->ProgressBarGreen = Child("ProgressBarGreen", bar->transform(), {0, 0, -0.05f}, false);
  // The passport's star bar takes the share the popup sends it.
  bar->AddComponent<PassportStarProgressBar>()->Fill =
      popup->ProgressBarGreen->AddComponent<engine::SpriteRenderer>();

  // Finds the page added to the root above; moved ahead of that step, this would find none and the
  // sort buttons would have no page.
  auto* page = root->GetComponent<BackpackResume>();
  SortButton("SortByName", "Name", ResumePopupOrder::Name, -2, c, page);
  SortButton("SortByDiploma", "Diplomas", ResumePopupOrder::Diploma, 0, c, page);
  SortButton("SortByCrown", "Crowns", ResumePopupOrder::Crown, 2, c, page);

  GameObject* list = Child("JobsContainer", c);
  // The area is 7 wide so that it covers a whole chain row: three levels 2.0 wide at -2.2, 0 and
  // 2.2 reach from -3.2 to 3.2, which is 6.4.
  list->AddComponent<engine::BoxCollider2D>()->size = {7, 7};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // Built switched off, so the list does not scroll until something enables it.
  scroll->set_enabled(false);
  popup->JobsContainer = scroll;

  // Both templates are made inactive by Build and stay so here; they are patterns for rows, not
  // rows to be shown themselves. The single job's stands left of the middle, the chain's in the
  // middle, since a chain fills the width alone.
  ResumeJobScript* job = ResumeJobScript::Build(list->transform(), "JobTemplate");
  job->transform()->set_localPosition({-kTemplateX, kTemplateY, -0.1f});
  popup->JobTemplate = job->gameObject();
  ResumeChainJobScript* chain = ResumeChainJobScript::Build(list->transform(), "JobChainTemplate");
  chain->transform()->set_localPosition({0, kTemplateY, -0.1f});
  popup->JobChainTemplate = chain->gameObject();
}

// Builds the popup for one job. The texts start empty and the stamps get their state later, as the
// job's data comes from the parameter bundle and the backend once the popup runs.
void BuildResumeJobScene() {
  GameObject* root = GameObject::Create(ResumeJobPopup::kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<ResumeJobPopup>();
  // Must be set before the popup's Start, which picks the diploma picture from these sprites.
  popup->Diplomas = ResumeDiplomaSprites::Named();
  // Hangs from the root and not from Content: the popup hides Content until its locations arrive,
  // and the player must be able to close it even when they never do.
  CloseButton(root, root->transform());
  GameObject* content = Child("Content", root->transform());
  popup->Content = content;
  Transform* c = content->transform();
  popup->NameText = Label("JobName", c, {0, 3.6f, 0}, "");
  popup->Diploma = Picture("Diploma", c, {0, 2, -0.1f});
  // The stamps share one spot, so at most one may show; ResumeJobPopup::Start decides which, or
  // neither.
  popup->SuccessStamp = Child("SuccessStamp", c, {1, 1.4f, -0.2f}, false);
  popup->FailStamp = Child("FailStamp", c, {1, 1.4f, -0.2f}, false);
  popup->LocationsText = Label("LocationsText", c, {0, 0.6f, 0}, "");
  // Under the hidden content: it shows its panel once the content shows,
  // and loads when the popup allows it.
  GameObject* toplistHolder = Child("Toplist", c, {0, -2, 0});
  // The popup's Start gives this toplist its job id and level, and AllowToplist lets it load
  // later.
  popup->Toplist = JobToplistController::Build(toplistHolder);
  popup->Toplist->gameObject()->SetActive(true);
}

}  // namespace

// Makes an inactive row that the caller places and switches on. The collider and the sprite take
// the same size, so the tap area matches the face.
ResumeJobScript* ResumeJobScript::Build(Transform* parent, const std::string& name) {
  GameObject* row = Child(name, parent, {0, 0, 0}, false);
  row->AddComponent<engine::BoxCollider2D>()->size = kJobRowSize;
  row->AddComponent<engine::SpriteRenderer>()->size = kJobRowSize;
  auto* script = row->AddComponent<ResumeJobScript>();
  script->Alpha = row->AddComponent<AlphaScript>();
  script->Diplomas = ResumeDiplomaSprites::Named();
  GameObject* content = Child("Content", row->transform());
  script->Content = content;
  Transform* c = content->transform();
  script->CompleteBackground = Child("CompleteBackground", c, {0, 0, 0.1f}, false);
  script->IncompleteBackground = Child("IncompleteBackground", c, {0, 0, 0.1f}, false);
  script->Diploma = Picture("Diploma", c, {0, 0.2f, 0});
  script->NameText = Label("Name", c, {0, -0.8f, -0.05f}, "");
  script->Crown = Child("Crown", c, {0.9f, 0.8f, -0.05f}, false);
  // Both marks stand at the same point, so showing the two together would draw one over the other.
  script->SuccessMark = Child("SuccessMark", c, {0.8f, -0.2f, -0.05f}, false);
  script->FailMark = Child("FailMark", c, {0.8f, -0.2f, -0.05f}, false);
  return script;
}

// The row itself gets no collider, unlike a single job's: taps land on the three level buttons,
// each of which knows its row and its level.
ResumeChainJobScript* ResumeChainJobScript::Build(Transform* parent, const std::string& name) {
  GameObject* row = Child(name, parent, {0, 0, 0}, false);
  auto* script = row->AddComponent<ResumeChainJobScript>();
  script->Alpha = row->AddComponent<AlphaScript>();
  script->Diplomas = ResumeDiplomaSprites::Named();
  GameObject* content = Child("Content", row->transform());
  script->Content = content;
  Transform* c = content->transform();
  script->NameSuccessBackground = Child("NameSuccessBackground", c, {0, 1.1f, 0.1f}, false);
  script->NameFailedBackground = Child("NameFailedBackground", c, {0, 1.1f, 0.1f}, false);
  script->NameText = Label("Name", c, {0, 1.1f, -0.05f}, "");
  // Levels count from 1 while the array counts from 0. The middle level is the centre: n = 1, 2, 3
  // gives n - 2 = -1, 0, 1 and so x = -2.2, 0, 2.2.
  for (int n = 1; n <= 3; ++n) {
    ResumeChainLevel& level = script->Levels[static_cast<size_t>(n - 1)];
    const std::string suffix = std::to_string(n);
    GameObject* o = Button("Level" + suffix, c,
                           {kLevelSpacing * static_cast<float>(n - 2), -0.2f, 0}, kLevelSize);
    auto* tap = o->AddComponent<ResumeChainJobButtonScript>();
    // The tap script gets the level as 1 to 3, the numbering ResumeChainJob::Level expects, not
    // the array index.
    tap->Level = n;
    tap->Row = script;
    level.Root = o;
    level.Alpha = o->AddComponent<AlphaScript>();
    // The row has an AlphaScript of its own, so the level's is told to take its parent's into
    // account.
    level.Alpha->inheritParent = true;
    Transform* l = o->transform();
    level.SuccessBackground = Child("SuccessBackground" + suffix, l, {0, 0, 0.1f}, false);
    level.FailedBackground = Child("FailedBackground" + suffix, l, {0, 0, 0.1f}, false);
    level.Diploma = Picture("Diploma" + suffix, l, {0, 0, 0});
    level.Crown = Child("Crown" + suffix, l, {0.7f, 0.7f, -0.05f}, false);
    level.SuccessMark = Child("SuccessMark" + suffix, l, {0.6f, -0.4f, -0.05f}, false);
    level.FailMark = Child("FailMark" + suffix, l, {0.6f, -0.4f, -0.05f}, false);
  }
  return script;
}

void ResumePopup::BuildScene() { BuildResumeScene(); }
void ResumeJobPopup::BuildScene() { BuildResumeJobScene(); }

// Only hands over the builders; no object is made until a scene is asked for. The builders ignore
// the scene they are given and create their own root.
void RegisterResumeContent() {
  engine::SceneManager::Register(ResumePopup::kSceneName,
                                 [](engine::Scene&) { ResumePopup::BuildScene(); });
  engine::SceneManager::Register(ResumeJobPopup::kSceneName,
                                 [](engine::Scene&) { ResumeJobPopup::BuildScene(); });
}

// Looks at the root's direct children only, and the last one with the menu's name wins.
void BuildResumeMenuButton(GameObject* cityRoot) {
  Transform* menu = nullptr;
  for (Transform* child : cityRoot->transform()->children())
    if (child->gameObject()->name() == CityMenuItem::kMenuObject) menu = child;
  // A city without a menu gets no button, and nothing is logged.
  if (!menu) return;
  GameObject* o = Child(kMenuButton, menu, CityScene::MenuSlot(kMenuSlot));
  auto* face = o->AddComponent<engine::SpriteRenderer>();
  face->sprite = std::make_shared<engine::Sprite>(engine::Sprite{kMenuButton, nullptr});
  o->AddComponent<engine::BoxCollider2D>()->size = kMenuButtonSize;
  o->AddComponent<CityMenuItem>();
  o->AddComponent<engine::TextLabel>()->text = TrekvaleManager::GetTranslatedTerm(kTitleTerm);
  // Opens the popup by scene name, so RegisterResumeContent must have registered that name before
  // the button is tapped.
  o->AddComponent<OpenPopupButton>()->SceneToOpen = ResumePopup::kSceneName;
}

}  // namespace game
