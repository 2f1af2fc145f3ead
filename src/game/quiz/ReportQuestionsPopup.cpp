#include "game/quiz/ReportQuestionsPopup.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/common/Yielders.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportedQuestionListObject.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kTitleText = "Report questions";
const engine::Vector3 kFirstRow{0, 2.2f, -0.1f};

struct ReportQuestionsPopupState {
  ReportQuestionsPopup::Callback closeCallback;
};

using scene::Child;

}  // namespace

ReportQuestionsPopup::Callback& ReportQuestionsPopup::closeCallback() {
  return engine::World::Current().State<ReportQuestionsPopupState>().closeCallback;
}

void ReportQuestionsPopup::ShowPopup(Callback callback) {
  PopupsManager* stack = PopupsManager::Instance();
  // The stack drops a popup opened right after another; the screen waiting
  // for the close must not wait for ever.
  if (!stack || stack->blockClicks) {
    engine::Debug::LogWarning(kNotOpenedLog);
    if (callback) callback();
    return;
  }
  closeCallback() = std::move(callback);
  stack->ShowPopup(kSceneName, true, true, false, false);
}

void ReportQuestionsPopup::Awake() { Handle(Popup::kClosing, &ReportQuestionsPopup::Closing); }

void ReportQuestionsPopup::Start() {
  std::vector<Question>& questions = ReportQuestion::QuestionsToReport();
  engine::Vector3 at = kFirstRow;
  engine::Vector3 scale{1, 1, 1};
  if (ReportedQuestionTemplate) {
    at = ReportedQuestionTemplate->transform()->localPosition();
    scale = ReportedQuestionTemplate->transform()->localScale();
  }
  float y = at.y;
  int rows = 0;
  if (QuestionsList) {
    for (const Question& q : questions) {
      ReportedQuestionListObject* row =
          ReportedQuestionListObject::Build(QuestionsList->transform(), this, gameObject());
      if (!row) continue;
      row->transform()->set_localScale(scale);
      row->transform()->set_localPosition({at.x, y, at.z});
      row->gameObject()->SetActive(true);
      row->SetUpItem(q);
      y -= kRowStep;
      ++rows;
    }
  }
  // Counted and taken off the list at once: a row sent, or the popup
  // closed, within the first second still counts.
  numberOfQuestions = rows;
  questions.clear();
  if (rows > kRowsWithoutScroll) StartCoroutine(EnableScroll(y));
}

engine::Routine ReportQuestionsPopup::EnableScroll(float belowLastRow) {
  co_await Yielders::Get(kScrollDelaySeconds);
  if (!QuestionsList) co_return;
  auto* scroller = QuestionsList->GetComponent<ListScrollScript>();
  if (!scroller) co_return;
  scroller->set_enabled(true);
  const float s = QuestionsList->transform()->lossyScale().y;
  // The range counts from where the list rests.
  scroller->MaxScroll = scroller->OrigScroll - kVisibleHeight * s - belowLastRow * s;
}

void ReportQuestionsPopup::RemoveAQuestion() {
  --numberOfQuestions;
  if (numberOfQuestions == 0 && CloseButton) CloseButton->Clicked();
}

void ReportQuestionsPopup::Closing() {
  Callback callback = std::exchange(closeCallback(), nullptr);
  if (callback) callback();
}

void ReportQuestionsPopup::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<ReportQuestionsPopup>();
  GameObject* content = Child("Content", root->transform());
  engine::Transform* c = content->transform();
  GameObject* backdrop = Child("Backdrop", c, {0, 0, 1});
  // Sprites under the colliders give them the popup's draw order, so taps
  // reach them over the stack's overlay.
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {10, 9};
  Child("Title", c, {0, 3.9f, -0.1f})->AddComponent<engine::TextLabel>()->text = kTitleText;

  GameObject* list = Child("QuestionsList", c, {0, 0, -0.1f});
  // The drag area covers every row shown, so a drag may start on any.
  list->AddComponent<engine::BoxCollider2D>()->size = {9, 7};
  auto* scroller = list->AddComponent<ListScrollScript>();
  scroller->scrollY = true;
  // Switched on once the rows are laid out, and only for a long list.
  scroller->set_enabled(false);
  popup->QuestionsList = list;
  ReportedQuestionListObject* pattern =
      ReportedQuestionListObject::Build(list->transform(), popup, root);
  pattern->gameObject()->set_name("ReportedQuestionTemplate");
  pattern->transform()->set_localPosition(kFirstRow);
  pattern->gameObject()->SetActive(false);
  popup->ReportedQuestionTemplate = pattern->gameObject();

  GameObject* close = Child("CloseButton", c, {4.4f, 3.9f, -0.2f});
  close->AddComponent<engine::SpriteRenderer>();
  close->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  auto* closer = close->AddComponent<DestroyOnClick>();
  closer->objectToDestroy = root;
  popup->CloseButton = closer;
}

}  // namespace game
