/*
 * Builds the community scene in code and registers it under the hub's scene name. Shared helpers
 * make labels, buttons, entry fields and question fields, and the builders below combine them into
 * views and store them on the hub. Order matters, because later builders read what earlier ones
 * stored: the overlay, the start view and the writer have to be there before the reviewer and the
 * lists. Many parts share a place and start inactive, so the controllers decide what is seen.
 */
#include "game/quiz/community/CommunityScene.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityListViews.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityReadCommentsButton.h"
#include "game/quiz/community/CommunityReviewView.h"
#include "game/quiz/community/CommunityUnfinishedJobsButton.h"
#include "game/ui/GeneralInputTextField.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/RaycastHandler.h"

namespace game {
namespace community_build {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using scene::Child;
using scene::Label;

// The text starts empty and markup is off from the start, so whatever is written later is shown
// literally. Use it for text that comes from players.
engine::TextLabel* LiteralLabel(const std::string& name, Transform* parent, Vector3 at) {
  auto* label = Label(name, parent, at, "");
  label->richText = false;
  return label;
}

GameObject* Button(const std::string& name, Transform* parent, Vector3 at,
                   const std::string& caption, std::function<void()> action, engine::Vector2 size) {
  GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::BoxCollider2D>()->size = size;
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<engine::TextLabel>()->text = caption;
  // An empty action adds no click handler. Callers leave it out when they attach a component of
  // their own that reacts to the tap.
  if (action) o->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(action));
  return o;
}

// Gives a view a one-way hide: setting the flag leads from Shown to Hiding, and the end of Hiding
// leads to Hidden. No transition leads back, so clearing the flag does not undo a finished hide.
void HideAnimator(GameObject* view, const std::string& flag) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = view->name();
  controller->AddParameter(flag, engine::AnimatorParameterType::Bool);
  controller->AddState("Shown", 1, true);
  // The event time equals the state's length of 0.5, so listeners hear of it when the hiding is
  // over and not when it starts.
  controller->AddState("Hiding", 0.5, false).AddEvent(0.5, CommunityIntro::kHiddenEvent);
  controller->AddState("Hidden", 1, true);
  controller->AddTransition("Shown", "Hiding").When(engine::AnimatorCondition::Mode::If, flag);
  controller->AddTransition("Hiding", "Hidden").ExitTime(1);
  // A fresh controller is made for each view, so changing one view's states leaves the others
  // alone.
  view->AddComponent<engine::Animator>()->set_controller(std::move(controller));
}

namespace {

// An entry field whose label shows what the player typed, or what another
// player wrote: never as markup.
GeneralInputTextField* EntryField(const std::string& name, Transform* parent, Vector3 at,
                                  GameObject* controller, int maxChars) {
  GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::BoxCollider2D>()->size = {5, 0.8f};
  auto* label = o->AddComponent<engine::TextLabel>();
  label->richText = false;
  auto* field = o->AddComponent<GeneralInputTextField>();
  field->tmp = label;
  field->maxChars = maxChars;
  // May be null: the job name field has no controller, while the writer's fields get the writer's
  // object.
  field->OptionalController = controller;
  return field;
}

}  // namespace

// Builds an answer for one of two uses. In control mode it is a tappable text and returns early,
// without InputField, Pen or Lock; otherwise it is an entry field. Code that handles both kinds
// has to allow for the missing parts.
CommunityAnswer* AnswerField(const std::string& name, Transform* parent, Vector3 at,
                             CommunityController* hub, bool controlMode) {
  GameObject* o = Child(name, parent, at);
  auto* answer = o->AddComponent<CommunityAnswer>();
  answer->Controller = hub;
  answer->ControlMode = controlMode;
  // The three backgrounds lie at z 0.1, behind the text, and share one place. The standard one
  // stays active and the other two are switched off below, so a new answer shows a single
  // background.
  answer->StandardSprite = Child("StandardSprite", o->transform(), {0, 0, 0.1f});
  answer->CorrectSprite = Child("CorrectSprite", o->transform(), {0, 0, 0.1f});
  answer->WrongSprite = Child("WrongSprite", o->transform(), {0, 0, 0.1f});
  for (GameObject* look :
       {answer->CorrectSprite.get(), answer->WrongSprite.get(), answer->StandardSprite.get()})
    look->AddComponent<engine::SpriteRenderer>();
  answer->CorrectSprite->SetActive(false);
  answer->WrongSprite->SetActive(false);
  if (controlMode) {
    // In review the whole answer takes the tap and shows the text as sent.
    o->AddComponent<engine::BoxCollider2D>()->size = {5, 0.8f};
    answer->QuestionText = LiteralLabel("AnswerText", o->transform());
    return answer;
  }
  // Climbs from the parent until an object carries the writer component. Here the parent is the
  // writer's object itself, so the search ends at once; with no writer above, the result is null
  // and the field gets no controller.
  GameObject* writer = parent->gameObject();
  while (writer && !writer->GetComponent<CommunityCreatingController>())
    writer = writer->transform()->parent() ? writer->transform()->parent()->gameObject() : nullptr;
  answer->InputField = EntryField("InputField", o->transform(), {0, 0, -0.05f}, writer, 80);
  answer->InputAlphaScript = answer->InputField->gameObject()->AddComponent<AlphaScript>();
  // The field's own tap selects it; the answer hears of it too.
  answer->InputField->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back(
      Call(answer, &CommunityAnswer::InputFieldClicked));
  // Pen and lock take the same spot, so the lock starts hidden and should replace the pen, not
  // join it.
  answer->Pen = Label("Pen", o->transform(), {2.8f, 0, -0.05f}, "pen")->gameObject();
  answer->Lock = Label("Lock", o->transform(), {2.8f, 0, -0.05f}, "lock")->gameObject();
  answer->Lock->SetActive(false);
  return answer;
}

// Leaves InputField unset: the reviewer needs just the text, and BuildWriter adds an entry field
// for the writer afterwards.
CommunityQuestionObject* QuestionField(const std::string& name, Transform* parent, Vector3 at) {
  GameObject* o = Child(name, parent, at);
  auto* question = o->AddComponent<CommunityQuestionObject>();
  question->QuestionText = LiteralLabel("QuestionText", o->transform());
  question->HighlightFinger =
      Label("HighlightFinger", o->transform(), {2.5f, -0.5f, -0.1f}, "finger")->gameObject();
  // The three status colours share the spot at x -3, so at most one should be active at a time.
  // The lock has its own place at x 3.
  question->RedIcon = Label("RedIcon", o->transform(), {-3, 0, -0.05f}, "red")->gameObject();
  question->OrangeIcon =
      Label("OrangeIcon", o->transform(), {-3, 0, -0.05f}, "orange")->gameObject();
  question->GreenIcon = Label("GreenIcon", o->transform(), {-3, 0, -0.05f}, "green")->gameObject();
  question->LockIcon = Label("LockIcon", o->transform(), {3, 0, -0.05f}, "lock")->gameObject();
  for (auto* icon :
       {question->HighlightFinger.get(), question->RedIcon.get(), question->OrangeIcon.get(),
        question->GreenIcon.get(), question->LockIcon.get()})
    icon->SetActive(false);
  // The finger and the icons are off at this point, so the owner has to switch on what applies.
  return question;
}

}  // namespace community_build

namespace {

using namespace community_build;
using engine::GameObject;
using engine::Transform;

CommunityIntro* BuildIntro(CommunityController* hub, Transform* root) {
  // At z -3 the overlay lies in front of the start view at 0 and the reviewer at -1.
  GameObject* o = Child("CommunityIntro", root, {0, 0, -3});
  HideAnimator(o, CommunityIntro::kHideFlag);
  auto* intro = o->AddComponent<CommunityIntro>();
  intro->IntroTitle = Label("IntroTitle", o->transform(), {0, 3, -0.05f}, "Question community");
  intro->IntroText = Label("IntroText", o->transform(), {0, 2, -0.05f},
                           "Write quiz jobs for other players and review theirs.");
  intro->CloseButton = Button("CloseButton", o->transform(), {0, -4, -0.1f}, "Close",
                              Call(intro, &CommunityIntro::Close));
  // This message and the next share the overlay's middle. Both start hidden, and the one that fits
  // the moment has to be switched on.
  hub->NewJobCreated =
      Label("NewJobCreated", o->transform(), {0, 0, -0.05f}, "Your job is complete!")->gameObject();
  hub->NoQuestionsToControl = Label("NoQuestionsToControl", o->transform(), {0, 0, -0.05f},
                                    "There is nothing to review right now.")
                                  ->gameObject();
  hub->NewJobCreated->SetActive(false);
  hub->NoQuestionsToControl->SetActive(false);
  return intro;
}

// Stores the view on the hub, where the review builder looks for it to add a button at y 1. The
// rows here use y 2, 0 and -1 and leave that place free.
void BuildStartView(CommunityController* hub, Transform* root) {
  GameObject* view = Child("StartView", root);
  hub->StartView = view;
  Transform* t = view->transform();
  Button("CreateButton", t, {0, 2, 0}, "Create a job",
         Call(hub, &CommunityController::CreateButtonClicked));
  // Built without an action, because the badge component on the same object takes the tap.
  GameObject* unfinished = Button("UnfinishedJobsButton", t, {0, 0, 0}, "Unfinished jobs");
  auto* badge = unfinished->AddComponent<CommunityUnfinishedJobsButton>();
  badge->Controller = hub;
  // The number is a child of this container, so switching the container covers both. It stays
  // hidden until there is a count to show.
  badge->UnfishedJobsNumberContainer =
      Child("UnfishedJobsNumberContainer", unfinished->transform(), {1.6f, 0.3f, -0.05f});
  badge->UnfishedJobsNumber = Label(
      "UnfishedJobsNumber", badge->UnfishedJobsNumberContainer->transform(), {0, 0, -0.05f}, "0");
  badge->UnfishedJobsNumberContainer->SetActive(false);
  hub->UnfinishedJobsButton = badge;
  Button("FinishedJobsButton", t, {0, -1, 0}, "Finished jobs",
         Call(hub, &CommunityController::ShowFinishedJobs));
}

// Builds two steps: a view with a button that leads to naming a job, and the naming view itself.
// Both start inactive, and the hub keeps them to show in turn.
void BuildCreateViews(CommunityController* hub, Transform* root,
                      CommunityCreatingController* writer) {
  GameObject* create = Child("CreateView", root);
  hub->CreateView = create;
  Button("CreateJobButton", create->transform(), {0, 0, 0}, "Name a new job",
         Call(hub, &CommunityController::CreateJobButtonClicked));
  create->SetActive(false);

  GameObject* naming = Child("CreateJobView", root);
  hub->CreateJobView = naming;
  HideAnimator(naming, CommunityCreateJob::kHideFlag);
  Transform* t = naming->transform();
  Label("CreateJobTitle", t, {0, 2, -0.05f}, "Name your job");
  // The naming component sits on this button and not on the view, so the tap on Create reaches it
  // directly.
  GameObject* button = Button("CreateNewJobButton", t, {0, -1.5f, 0}, "Create");
  auto* namer = button->AddComponent<CommunityCreateJob>();
  namer->CreatingController = writer;
  namer->JobNameField = EntryField("JobNameField", t, {0, 0.5f, 0}, nullptr, 40);
  // The prompt is ordinary text in the field's own label, not a separate hint.
  namer->JobNameField->tmp->text = "Job name";
  namer->NameError =
      Label("NameError", t, {0, -0.4f, -0.05f}, "The name needs at least 3 characters.");
  namer->NameError->gameObject()->SetActive(false);
  naming->SetActive(false);
}

CommunityNextQuestionButton* NavigationButton(const char* name, Transform* parent,
                                              engine::Vector3 at, const char* caption,
                                              CommunityCreatingController* writer) {
  // The empty action leaves the tap to the navigation component added below, which picks the
  // writer's method from its flags.
  GameObject* o = Button(name, parent, at, caption, {}, {2, 0.8f});
  // The button keeps its own look while the writer fades.
  o->set_tag(AlphaScript::kIgnoreTag);
  auto* button = o->AddComponent<CommunityNextQuestionButton>();
  button->CreatingController = writer;
  return button;
}

// The object must carry the writer component already, since the result of the lookup is used
// without a test. The scene builder adds it first.
void BuildWriter(CommunityController* hub, GameObject* o) {
  auto* writer = o->GetComponent<CommunityCreatingController>();
  writer->CommunityController = hub;
  // The list builders read this to connect their job rows, so it has to be set before they run.
  hub->ContentCreating = writer;
  o->AddComponent<AlphaScript>();
  Transform* t = o->transform();
  writer->NameTitle = LiteralLabel("NameTitle", t, {-0.8f, 3.8f, -0.05f});
  writer->CounterText = Label("CounterText", t, {2, 3.8f, -0.05f}, "");
  writer->Question = QuestionField("Question", t, {0, 3, 0});
  // The entry field is parented to the question, so the question has to be built first. It lies at
  // z -0.05, just in front of the question's own text.
  writer->Question->InputField =
      EntryField("InputField", writer->Question->transform(), {0, 0, -0.05f}, o, 200);
  writer->Question->InputField->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back(
      Call(writer->Question.get(), &CommunityQuestionObject::InputFieldClicked));
  // Same places as in the reviewer, from y 1.8 down to -1.5, but built as entry fields.
  for (int i = 0; i < 4; ++i)
    writer->Answers[static_cast<size_t>(i)] = AnswerField(
        "Answer" + std::to_string(i), t, {0, 1.8f - 1.1f * static_cast<float>(i), 0}, hub, false);
  GameObject* status = Child("StatusContainer", t, {0, -2.8f, 0});
  writer->StatusContainer = status;
  writer->StatusText = Label("StatusText", status->transform(), {0, 0, -0.05f}, "");
  status->SetActive(false);
  // Starts hidden; its comments have to be filled in on the component before a tap can show them.
  GameObject* comments =
      Button("ReadCommentsButton", t, {1.75f, -3.5f, 0}, "Read comments", {}, {2, 0.8f});
  auto* read = comments->AddComponent<CommunityReadCommentsButton>();
  read->Controller = hub;
  writer->ReadCommentsButton = read;
  comments->SetActive(false);
  writer->PreviousQuestionButton =
      NavigationButton("PreviousQuestionButton", t, {-1.75f, -4.4f, 0}, "Back", writer);
  writer->PreviousQuestionButton->IsBackButton = true;
  // Next has no flag set, so a tap saves the question and moves on without finishing the job.
  writer->NextButton = NavigationButton("NextButton", t, {1.75f, -4.4f, 0}, "Next", writer);
  // Finish and Update share one place, so the writer should show one of them at a time.
  writer->FinishButtons = NavigationButton("FinishButton", t, {-1.75f, -3.5f, 0}, "Finish", writer);
  writer->FinishButtons->IsFinishButton = true;
  writer->UpdateQuestionButton =
      NavigationButton("UpdateQuestionButton", t, {-1.75f, -3.5f, 0}, "Update", writer);
  writer->UpdateQuestionButton->IsUpdateButton = true;
}

}  // namespace

// Builds the scene from the camera rig down to the lists. The calls depend on each other, so check
// what a builder reads from the hub before moving its call.
void BuildCommunityScene() {
  // The cameras and the tap dispatcher every scene of taps has.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(CommunityController::kSceneName);
  Transform* t = root->transform();
  auto* hub = root->AddComponent<CommunityController>();
  // The writer's component exists before its fields, so that the answer
  // fields find it as their controller.
  GameObject* writerObject = Child("ContentCreating", t);
  // The component goes on now and its fields follow in BuildWriter, so it must not be used in
  // between.
  writerObject->AddComponent<CommunityCreatingController>();
  writerObject->SetActive(false);

  // Built before the lists, which put the comments inside this overlay when it is set.
  hub->IntroContainer = BuildIntro(hub, t);
  // A portrait screen shows x within about 2.8 of the middle and y within 5:
  // the buttons keep their whole size inside that.
  hub->CityButton = Button("CityButton", t, {-1.75f, 4.5f, -4}, "City",
                           Call(hub, &CommunityController::GoBackToGame), {2, 0.8f});
  // City and Menu share a corner, so the hub has to show one at a time. At z -4 they stay in front
  // of the overlay at -3. Half of 2 added to 1.75 gives 2.75, just inside the visible 2.8, and 4.5
  // plus 0.4 gives 4.9 of 5.
  hub->MenuButton = Button("MenuButton", t, {-1.75f, 4.5f, -4}, "Menu",
                           Call(hub, &CommunityController::ShowStartMenu), {2, 0.8f});
  hub->GoToStartViewButton = Button("GoToStartViewButton", t, {1.75f, 4.5f, -4}, "Back",
                                    Call(hub, &CommunityController::ShowStartMenu), {2, 0.8f});
  // Comes before the review view, which skips its button when the hub has no start view.
  BuildStartView(hub, t);
  // Comes before the lists, whose templates take the writer from the hub while they are built.
  BuildWriter(hub, writerObject);
  BuildCreateViews(hub, t, writerObject->GetComponent<CommunityCreatingController>());
  BuildCommunityReviewView(hub, t);
  BuildCommunityListViews(hub, t);
}

void RegisterCommunityContent() {
  // Stores just the builder: the objects are made when the scene manager runs it, not at
  // registration. The scene argument is not used, as the builder creates its own root.
  engine::SceneManager::Register(CommunityController::kSceneName,
                                 [](engine::Scene&) { BuildCommunityScene(); });
}

}  // namespace game
