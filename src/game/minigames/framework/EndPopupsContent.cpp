// The end popups of the job mini games and their continue offers, with
// every element their components drive.
#include "game/minigames/framework/EndPopupsContent.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/LoadingCover.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;

// With active false the text's object starts hidden, and the component that holds it has to switch
// it on.
engine::TextLabel* Label(const char* name, Transform* parent, Vector3 at, const char* text,
                         bool active = true) {
  auto* label = Child(name, parent, at, active)->AddComponent<engine::TextLabel>();
  label->text = text;
  return label;
}

// A tappable area in front of the popup's backdrop, with its own text.
GameObject* Button(const char* name, Transform* parent, Vector3 at, const char* text) {
  // A smaller z lies nearer the front. A button placed at z 0 ends up at -0.5, ahead of the
  // backdrop at 0.5 and still behind the loading cover at -1.
  GameObject* o = scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, {2.4f, 0.8f});
  o->AddComponent<engine::TextLabel>()->text = text;
  return o;
}

// The sprite gets a name only; its second member stays null.
std::shared_ptr<engine::Sprite> Sprite(const char* name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

// The popup's root: the stack finds it by the scene's name. The backdrop
// takes the taps that miss the buttons, so they do not reach the overlay.
GameObject* Root(const char* sceneName, bool closable) {
  GameObject* root = GameObject::Create(sceneName);
  // The flag is turned round: the two offers pass true and may be closed, while the two end popups
  // pass false and stay until their own code takes them away.
  root->AddComponent<Popup>()->DisableClosing = !closable;
  GameObject* backdrop = Child("Backdrop", root->transform(), {0, 0, 0.5f});
  backdrop->AddComponent<engine::SpriteRenderer>()->size = {7, 6};
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {7, 6};
  return root;
}

// One Bool drives both states: setting it leads from Shown to Closing, and clearing it leads back,
// so the same cover can be used again after it has closed.
std::shared_ptr<engine::AnimatorController> CoverController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "LoadingCover";
  controller->AddParameter(LoadingCover::kCloseParameter, engine::AnimatorParameterType::Bool);
  controller->AddState("Shown", 1, true);
  // The length comes from the component's own constant, so a change to the closing time reaches
  // both the animation state and LoadingCover.
  controller->AddState("Closing", LoadingCover::kCloseSeconds, false);
  controller->AddTransition("Shown", "Closing")
      .When(engine::AnimatorCondition::Mode::If, LoadingCover::kCloseParameter);
  controller->AddTransition("Closing", "Shown")
      .When(engine::AnimatorCondition::Mode::IfNot, LoadingCover::kCloseParameter);
  return controller;
}

// In front of everything else of its popup, taking every tap while shown.
GameObject* Cover(Transform* parent) {
  // Starts hidden, so its collider takes no taps until the offer shows it. At z -1 it lies ahead
  // of the buttons at -0.5 and of the price texts on them at -0.6.
  GameObject* cover = Child("LoadingContainer", parent, {0, 0, -1}, false);
  cover->AddComponent<engine::Animator>()->set_controller(CoverController());
  cover->AddComponent<LoadingCover>();
  // As large as the backdrop, so no part of the popup can be tapped beside the cover.
  cover->AddComponent<engine::BoxCollider2D>()->size = {7, 6};
  Label("LoadingText", cover->transform(), {0, 0, -0.1f}, "Loading...");
  return cover;
}

// The missed diploma of a failure, one sprite per job level; the popup
// shows it with a failure layout.
template <class P>
void FailDiplomas(P* popup, Transform* parent) {
  // The diploma hangs beside the layouts and not inside one, so showing a failure layout does not
  // show it. ShowEnded switches its object, and ShowFailDiploma picks the sprite.
  GameObject* diploma = Child("FailGameDiploma", parent, {0, 0.5f, -0.1f}, false);
  popup->FailGameDiploma = diploma->AddComponent<engine::SpriteRenderer>();
  popup->FailGameDiploma->size = {2, 1.5f};
  // The three sprites match the choice in ShowFailDiploma: level 3 takes the third, level 2 the
  // second, and every other level, 0 included, the first.
  popup->FailDiploma1 = Sprite("FailDiploma1");
  popup->FailDiploma2 = Sprite("FailDiploma2");
  popup->FailDiploma3 = Sprite("FailDiploma3");
}

constexpr const char* kFinishText = "Finish";
constexpr const char* kEndedText = "The job is done";
constexpr const char* kFailedText = "No diploma this time";
// The [0] has to stay in these texts and in the offers' descriptions: it marks where the amount
// goes, and without it the number has no place.
constexpr const char* kSecondsText = "+[0] seconds";
constexpr const char* kLivesText = "+[0] lives";

// Builds the titles, the ended layout, both failure layouts and the diploma hidden. Until the
// popup's component chooses among them, only the backdrop is there.
void BuildMiniGameEndedScene() {
  engine::BuildScope scope;
  GameObject* root = Root(MiniGameEndedPopup::kSceneName, false);
  auto* popup = root->AddComponent<MiniGameEndedPopup>();
  Transform* r = root->transform();
  // The three titles stand at the same place, so showing two at once would draw one over the
  // other.
  popup->TitleGameTime = Label("TitleGameTime", r, {0, 2.3f, 0}, "Time's up!", false)->gameObject();
  popup->TitleGameLives =
      Label("TitleGameLives", r, {0, 2.3f, 0}, "Out of lives!", false)->gameObject();
  popup->TitleQuiz = Label("TitleQuiz", r, {0, 2.3f, 0}, "Quiz over", false)->gameObject();

  GameObject* ended = Child("EndedContainer", r, {0, 0, 0}, false);
  Label("EndedText", ended->transform(), {0, 0.8f, 0}, kEndedText);
  // The button's component holds the popup it belongs to, which is how a tap gets from the button
  // to the popup's methods. Every button that is built here needs such a link.
  Button("FinishButton", ended->transform(), {0, -1.8f, 0}, kFinishText)
      ->AddComponent<MiniGameEndedFinishButtonScript>()
      ->MiniGameEnded = popup;
  popup->EndedContainer = ended;

  // Builds one failure layout with its own continue and finish buttons. The two layouts differ
  // only in name, in the continue text and in isTime, so a change made here reaches both.
  auto failLayout = [&](const char* name, bool isTime, const char* continueText) {
    GameObject* layout = Child(name, r, {0, 0, 0}, false);
    Transform* l = layout->transform();
    Label("FailText", l, {0, 1.5f, 0}, kFailedText);
    // The two buttons are 2.4 wide and centred at -1.3 and 1.3, so they reach from -2.5 to -0.1
    // and from 0.1 to 2.5. A wider button would overlap its neighbour and compete for its taps.
    GameObject* buy = Button("ContinueButton", l, {-1.3f, -1.8f, 0}, continueText);
    auto* script = buy->AddComponent<MiniGameEndedBuyContinueButtonScript>();
    script->MiniGameEnded = popup;
    // The text sits on the button's own object, where Button added it, so the script can change
    // the amount on the very label the player taps.
    script->buttonText = buy->GetComponent<engine::TextLabel>();
    script->isTime = isTime;
    Button("FinishButton", l, {1.3f, -1.8f, 0}, kFinishText)
        ->AddComponent<MiniGameEndedFinishButtonScript>()
        ->MiniGameEnded = popup;
    return layout;
  };
  popup->GameTimeFailContainer = failLayout("GameTimeFailContainer", true, kSecondsText);
  popup->GameLivesFailContainer = failLayout("GameLivesFailContainer", false, kLivesText);
  // Called once for both failure layouts, which therefore share a single diploma.
  FailDiplomas(popup, r);
}

// Follows the same plan as the mini game's end popup, but with a single failure layout, whose
// continue is worded in seconds.
void BuildJobEndedScene() {
  engine::BuildScope scope;
  GameObject* root = Root(JobEndedPopup::kSceneName, false);
  auto* popup = root->AddComponent<JobEndedPopup>();
  Transform* r = root->transform();
  popup->TitleGame = Label("TitleGame", r, {0, 2.3f, 0}, "Time's up!", false)->gameObject();
  popup->TitleQuiz = Label("TitleQuiz", r, {0, 2.3f, 0}, "Quiz over", false)->gameObject();

  GameObject* ended = Child("EndedContainer", r, {0, 0, 0}, false);
  Label("EndedText", ended->transform(), {0, 0.8f, 0}, kEndedText);
  Button("FinishButton", ended->transform(), {0, -1.8f, 0}, kFinishText)
      ->AddComponent<JobEndedFinishButtonScript>()
      ->JobEnded = popup;
  popup->EndedContainer = ended;

  GameObject* fail = Child("GameFailContainer", r, {0, 0, 0}, false);
  Transform* f = fail->transform();
  Label("FailText", f, {0, 1.5f, 0}, kFailedText);
  // The parent is the root and not the failure layout, so the diploma keeps its own visibility
  // here too.
  FailDiplomas(popup, r);
  GameObject* buy = Button("ContinueButton", f, {-1.3f, -1.8f, 0}, kSecondsText);
  auto* script = buy->AddComponent<JobEndedBuyContinueButtonScript>();
  script->JobEnded = popup;
  script->buttonText = buy->GetComponent<engine::TextLabel>();
  Button("FinishButton", f, {1.3f, -1.8f, 0}, kFinishText)
      ->AddComponent<JobEndedFinishButtonScript>()
      ->JobEnded = popup;
  popup->GameFailContainer = fail;
}

// Offers a continue for tickets or for a video. The root is closable, so the player can leave the
// offer without taking either.
void BuildTryAgainScene() {
  engine::BuildScope scope;
  GameObject* root = Root(TryAgainScript::kSceneName, true);
  auto* offer = root->AddComponent<TryAgainScript>();
  Transform* r = root->transform();
  Label("Title", r, {0, 2.3f, 0}, "Keep going?");
  // The time and lives parts share one place and both start hidden; the offer has to show the one
  // that fits. Their labels are active inside them, so switching the part is enough.
  offer->timeObject = Child("TimeObject", r, {0, 0.8f, 0}, false);
  offer->timeDescription = Label("TimeDescription", offer->timeObject->transform(), {0, 0, 0},
                                 "Continue with [0] more seconds");
  offer->livesObject = Child("LivesObject", r, {0, 0.8f, 0}, false);
  offer->livesDescription = Label("LivesDescription", offer->livesObject->transform(), {0, 0, 0},
                                  "Continue with [0] more lives");

  GameObject* tickets = Button("TicketsButton", r, {-1.3f, -1.5f, 0}, "Pay tickets");
  tickets->AddComponent<TryAgainBuyButton>()->tryAgainScript = offer;
  offer->TicketsButton = tickets;
  // Starts empty because the price comes from the backend after the offer opens. As a child of the
  // button it moves and hides with it.
  offer->ticketCostText = Label("TicketCost", tickets->transform(), {0, -0.6f, -0.1f}, "");
  GameObject* ad = Button("AdButton", r, {1.3f, -1.5f, 0}, "Watch a video");
  ad->AddComponent<TryAgainWatchAdButton>()->tryAgainScript = offer;
  offer->AdButton = ad;
  offer->LoadingContainer = Cover(r);
}

// The plainer offer: one description, worded in seconds, and one button that pays tickets, with no
// video and no lives part.
void BuildBuyContinueScene() {
  engine::BuildScope scope;
  GameObject* root = Root(BuyContinueScript::kSceneName, true);
  auto* offer = root->AddComponent<BuyContinueScript>();
  Transform* r = root->transform();
  Label("Title", r, {0, 2.3f, 0}, "Keep going?");
  offer->ItemDescription =
      Label("ItemDescription", r, {0, 0.8f, 0}, "Continue with [0] more seconds");
  GameObject* buy = Button("BuyButton", r, {0, -1.5f, 0}, "Pay tickets");
  buy->AddComponent<BuyContinueButtonScript>()->BuyContinue = offer;
  offer->ContinuePriceText = Label("ContinuePrice", buy->transform(), {0, -0.6f, -0.1f}, "");
  offer->LoadingContainer = Cover(r);
}

}  // namespace

// The builders are local to this file, so these two methods are the way to them from elsewhere.
void MiniGameEndedPopup::BuildScene() { BuildMiniGameEndedScene(); }
void JobEndedPopup::BuildScene() { BuildJobEndedScene(); }

// Each scene is registered under the same constant that names its root object. The two must stay
// equal, because the popup stack finds the root by the scene's name.
void RegisterEndPopupsContent() {
  engine::SceneManager::Register(MiniGameEndedPopup::kSceneName,
                                 [](engine::Scene&) { MiniGameEndedPopup::BuildScene(); });
  engine::SceneManager::Register(JobEndedPopup::kSceneName,
                                 [](engine::Scene&) { JobEndedPopup::BuildScene(); });
  engine::SceneManager::Register(TryAgainScript::kSceneName,
                                 [](engine::Scene&) { BuildTryAgainScene(); });
  engine::SceneManager::Register(BuyContinueScript::kSceneName,
                                 [](engine::Scene&) { BuildBuyContinueScene(); });
}

}  // namespace game
