/*
 * Builds and runs one row of the reports popup. Build makes the row through BuildRow and wires it
 * to the popup, and SetUpItem fills in a question. A tap on a send button goes to SendQuestion,
 * which posts the report once and tells the popup when the request ends, so the popup can count
 * down its open rows. The picture's zoom works apart from this, with its own state for turning
 * round halfway.
 */
#include "game/quiz/ReportedQuestionListObject.h"

#include <string>

#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionImageZoomScript.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"

namespace game {
namespace {

using scene::Child;
using scene::Label;

// A tappable plate: a sprite (which gives the collider the popup's draw
// order) under a box collider.
engine::GameObject* Plate(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                          engine::Vector2 size) {
  engine::GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<engine::BoxCollider2D>()->size = size;
  return o;
}

engine::GameObject* BuildRow(const engine::Ref<ReportQuestionsPopup>& popup) {
  using engine::GameObject;
  GameObject* go = GameObject::Create(ReportedQuestionListObject::kObjectName);
  auto* row = go->AddComponent<ReportedQuestionListObject>();
  row->ReportQuestionsController = popup;
  engine::Transform* t = go->transform();
  row->QuestionText = Label("QuestionText", t, {0.9f, 0.9f, -0.1f});

  // The loader fits the picture inside the zooming object, so a zoom and a
  // fit never fight over one scale.
  GameObject* picture = Plate("QuestionImage", t, {-2.6f, 0.2f, -0.1f}, {1.6f, 1.2f});
  auto* loader = picture->AddComponent<AsyncImageScript>();
  loader->Image = Child("Image", picture->transform())->AddComponent<engine::SpriteRenderer>();
  auto* frame = Child("QuestionImageFrame", picture->transform(), {0, 0, 0.01f})
                    ->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  // The same 1.6 by 1.2 as the plate's collider, so the area measured for the picture and the area
  // that takes taps agree. Change both together.
  frame->size = {1.6f, 1.2f};
  loader->MeasureImage = frame;
  row->QuestionImage = loader;
  picture->AddComponent<ReportQuesitonImageZoom>();

  GameObject* field = Plate("ReportQuestionInputField", t, {0.9f, 0.1f, -0.1f}, {4.2f, 0.6f});
  auto* input = field->AddComponent<GeneralInputTextField>();
  auto* description = field->AddComponent<engine::TextLabel>();
  // One label serves as both hint and typed text: the input writes to it and the row keeps it as
  // UserDescription.
  description->text = ReportedQuestionListObject::kDescriptionHint;
  input->tmp = description;
  input->maxChars = ReportedQuestionListObject::kDescriptionChars;
  row->UserDescription = description;
  row->DescriptionField = input;

  GameObject* buttons = Child("Buttons", t, {0.9f, -0.8f, -0.1f});
  row->Buttons = buttons;
  const struct {
    const char* name;
    const char* text;
    float x;
    bool malformed;
  } sends[] = {{"MalformedButton", ReportedQuestionListObject::kMalformedText, -1.1f, true},
               {"OtherFaultButton", ReportedQuestionListObject::kOtherFaultText, 1.1f, false}};
  // The buttons differ only in text, place and the malformed flag. At x -1.1 and 1.1 with a width
  // of 2 they cover -2.1 to -0.1 and 0.1 to 2.1, which leaves a gap of 0.2 between their
  // colliders.
  for (const auto& s : sends) {
    GameObject* b = Plate(s.name, buttons->transform(), {s.x, 0, 0}, {2, 0.6f});
    b->AddComponent<engine::TextLabel>()->text = s.text;
    auto* send = b->AddComponent<ReportQuestionListButton>();
    send->QuestionListObject = row;
    send->isMissSpelled = s.malformed;
  }
  // Sits at the same spot as the buttons, since SendQuestion shows it in their place.
  GameObject* sent =
      Label("SentConfirm", t, {0.9f, -0.8f, -0.1f}, ReportedQuestionListObject::kSentText)
          ->gameObject();
  sent->SetActive(false);
  row->SentConfirm = sent;
  return go;
}

}  // namespace

ReportedQuestionListObject* ReportedQuestionListObject::Build(engine::Transform* parent,
                                                              ReportQuestionsPopup* controller,
                                                              engine::GameObject* zoomContainer) {
  engine::Ref<ReportQuestionsPopup> popup(controller);
  engine::GameObject* go =
      engine::Instantiate(engine::Prefab(kObjectName, [popup] { return BuildRow(popup); }), parent);
  if (!go) return nullptr;
  go->set_name(kObjectName);
  // Setting the container after Instantiate is early enough, because it is read only when a zoom
  // in starts.
  if (auto* zoom = go->GetComponentInChildren<ReportQuesitonImageZoom>(true))
    zoom->Container = zoomContainer;
  return go->GetComponent<ReportedQuestionListObject>();
}

void ReportedQuestionListObject::SetUpItem(const Question& currentQuestion) {
  if (QuestionText) QuestionText->text = currentQuestion.question;
  // Has to be a copy: the popup clears its question list as soon as the rows are made, while the
  // id is needed when the player sends.
  ThisQuestion = currentQuestion;
  if (!QuestionImage) return;
  // Without a picture the whole plate is switched off, its zoom included.
  if (!currentQuestion.imageUrl) {
    QuestionImage->gameObject()->SetActive(false);
    return;
  }
  // The load runs half a second later, when the question passed in may be gone, so the lambda
  // keeps its own copy of the address and a Ref to the loader.
  engine::Ref<AsyncImageScript> image = QuestionImage;
  const std::string url = *currentQuestion.imageUrl;
  Invoke(
      "LoadImage",
      [image, url] {
        if (image) image->LoadImage(url, {}, 1);
      },
      kImageDelaySeconds);
}

void ReportedQuestionListObject::SendQuestion(bool malFormed) {
  if (sent_) return;
  // Set before the request goes out, so a second tap on either button neither posts again nor
  // takes the row off the popup's count twice.
  sent_ = true;
  // The typed text: a field never tapped still shows its hint.
  const std::string description = DescriptionField  ? DescriptionField->GetText()
                                  : UserDescription ? UserDescription->text
                                                    : std::string();
  // The reply needs only the popup, so the callback holds that and not the row. With three rows,
  // the third finished request brings the count to 0 and closes the popup.
  engine::Ref<ReportQuestionsPopup> popup = ReportQuestionsController;
  WwwManager::DoPost(WwwManager::API_URL() + ReportQuestion::kScript,
                     FormFields{{"q", std::to_string(ThisQuestion.id)},
                                {"r", description},
                                {"rt", malFormed ? "1" : "0"}},
                     [popup](const std::optional<std::string>&) {
                       // Sent or not, the row is done.
                       if (popup) popup->RemoveAQuestion();
                     });
  // The swap does not depend on the reply; the row changes with the tap.
  if (Buttons) Buttons->SetActive(false);
  if (SentConfirm) SentConfirm->SetActive(true);
}

void ReportQuestionListButton::Awake() {
  Handle(messages::kClicked, &ReportQuestionListButton::Clicked);
}

void ReportQuestionListButton::Clicked() {
  if (QuestionListObject) QuestionListObject->SendQuestion(isMissSpelled);
}

void ReportQuesitonImageZoom::Awake() {
  Handle(messages::kClicked, &ReportQuesitonImageZoom::Clicked);
}

void ReportQuesitonImageZoom::Clicked() {
  // A tap during a zoom turns it round, so the picture always returns to
  // where it was first found.
  if (running_.running()) StopCoroutine(running_);
  // zoomed tells which way the last zoom was started, not whether it finished. A tap halfway
  // through a zoom in therefore finds it true and starts ZoomOut.
  running_ = StartCoroutine(zoomed ? ZoomOut() : ZoomIn());
  zoomed = !zoomed;
}

// Scales both sides: a factor of 2 turns 1.6 by 1.2 into 3.2 by 2.4, and 0.5 turns it back.
void ReportQuesitonImageZoom::ScaleCollider(float factor) {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->size *= factor;
}

engine::Routine ReportQuesitonImageZoom::ZoomIn() {
  engine::Transform* t = transform();
  // Only a finished ZoomOut sets atRest_ again. A zoom in that interrupts a zoom out would
  // otherwise record a halfway place and scale as the original, and the picture would drift with
  // each such tap.
  if (atRest_) {
    originalPosition = t->localPosition();
    originalScale = t->localScale();
  }
  atRest_ = false;
  // The target is in world space: x 0 at the container's height, or at the picture's own height
  // when there is no container.
  const float y = Container ? Container->transform()->position().y : t->position().y;
  co_await ZoomPicture(t, {0, y, kZoomInZ}, {kZoomInScale, kZoomInScale, 1}, kZoomSeconds,
                       /*worldPosition=*/true);
  // Reached only when the zoom runs to its end. A zoom stopped earlier leaves the collider and the
  // flag alone, so ZoomOut knows whether there is anything to halve.
  if (!colliderDoubled_) ScaleCollider(2);
  colliderDoubled_ = true;
}

engine::Routine ReportQuesitonImageZoom::ZoomOut() {
  // Done before the first wait, so the collider is back to its normal size even if this zoom is
  // stopped halfway.
  if (colliderDoubled_) ScaleCollider(0.5f);
  colliderDoubled_ = false;
  co_await ZoomPicture(transform(), originalPosition, originalScale, kZoomSeconds);
  atRest_ = true;
}

}  // namespace game
