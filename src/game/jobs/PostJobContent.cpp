// The result popup's scene and the exit question's scene, with every
// element their controllers drive.
#include <memory>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/jobs/JobsContent.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PostJobDiploma.h"
#include "game/jobs/SelectedJobToplist.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AnimatedSkewText.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;
using scene::Label;

// A tappable area in front of the popup's own tap area.
GameObject* Button(const char* name, Transform* parent, Vector3 at, bool active) {
  // Smaller z lies nearer the camera, so a button placed at z 0 ends at -0.5 and gets the tap
  // before the large collider on the popup's root.
  return scene::Button(name, parent, {at.x, at.y, at.z - 0.5f}, {2.4f, 0.8f}, active);
}

// One of the three diplomas: its face, the stamp above it, the two marks
// the stamp can leave and the earned mark.
GameObject* Diploma(int n, Transform* parent, engine::Ref<GameObject>& earned) {
  // Both tables are indexed by n without a check, so n must be 0, 1 or 2.
  static const char* const kNames[] = {"Diploma1", "Diploma2", "Diploma3"};
  static const char* const kEarned[] = {"Diploma1Earned", "Diploma2Earned", "Diploma3Earned"};
  // Starts inactive: the reveal shrinks the chosen diploma to nothing before it activates it.
  GameObject* diploma = Child(kNames[n], parent, {0, 0.4f, -0.2f}, false);
  diploma->AddComponent<engine::SpriteRenderer>()->size = {3, 2.2f};
  diploma->AddComponent<AlphaScript>();
  auto* stamping = diploma->AddComponent<PostJobDiploma>();
  GameObject* face = Child("ActiveAward", diploma->transform());
  face->AddComponent<engine::SpriteRenderer>();
  GameObject* stamp = Child("Stamp", diploma->transform(), {1.4f, 1.4f, -0.3f}, false);
  stamp->transform()->set_localScale({1.6f, 1.6f, 1});
  stamp->AddComponent<engine::SpriteRenderer>();
  stamp->AddComponent<engine::AudioSource>();
  stamp->AddComponent<AlphaScript>();
  stamping->stamp = stamp;
  stamping->successStamp = Child("SuccessStamp", diploma->transform(), {0, 0, -0.1f}, false);
  stamping->failStamp = Child("FailStamp", diploma->transform(), {0, 0, -0.1f}, false);
  stamping->activeAward = face;
  // Handed back through the reference so the controller can switch it on by itself. As a child of
  // the diploma it shows only while the diploma does.
  earned = Child(kEarned[n], diploma->transform(), {1, -0.8f, -0.1f}, false);
  return diploma;
}

void BuildPostJobScene() {
  GameObject* root = GameObject::Create(PostJobController::kSceneName);
  // The controller looks this component up on its own object to forbid closing during the reveal
  // and allow it again afterwards.
  root->AddComponent<Popup>();
  // The whole popup takes taps: the first one speeds the reveal up.
  root->AddComponent<engine::BoxCollider2D>()->size = {12, 10};
  GameObject* content = Child("Content", root->transform());
  auto* popup = root->AddComponent<PostJobController>();
  popup->Content = content;
  Transform* c = content->transform();

  popup->Toplist = Child("Toplist", c, {4.5f, 0, 0}, false);
  SelectedJobToplist::Build(popup->Toplist.get(), nullptr, popup);

  // The box and the label inside it are separate because they move separately: the reveal scales
  // the box, while the closing tween moves the label.
  GameObject* nameBox = Child("JobNameContainer", c);
  popup->JobNameContainer = nameBox;
  // This position repeats kJobNameUp in the controller, where the closing tween starts; if only
  // one of them changes, the name jumps when the popup closes.
  popup->JobName = Label("JobName", nameBox->transform(), {0, 2.7f, -0.1f}, "");
  auto* skew = popup->JobName->gameObject()->AddComponent<AnimatedSkewText>();
  skew->AnimationType = AnimatedSkewTextTypes::Static;
  // The closing tween computes the shear as 0.5 + 3 * v, so it starts from this same value.
  skew->ShearAmount = 0.5f;
  // Switched on by the reveal in the step that shows the job name.
  skew->set_enabled(false);
  popup->JobNameSkew = skew;

  // The three lie on the same spot because the reveal activates just one of them, picked by the
  // job level.
  popup->Diploma1 = Diploma(0, c, popup->Diploma1Earned);
  popup->Diploma2 = Diploma(1, c, popup->Diploma2Earned);
  popup->Diploma3 = Diploma(2, c, popup->Diploma3Earned);
  popup->DiplomaHalo = Child("DiplomaHalo", c, {0, 0.4f, -0.1f}, false);

  // Starts below the view at the same place as kEarningsLow, from which the reveal raises it to y
  // -2.7 with the wallet and the video boost as children.
  GameObject* earnings = Child("EarningsContainer", c, {0, -10, -0.1f});
  earnings->AddComponent<AlphaScript>();
  popup->EarningsContainer = earnings;
  Transform* e = earnings->transform();
  popup->JobEarnings = Label("JobEarnings", e, {0, 0, 0}, "0");

  GameObject* wallet = Child("WalletContainer", e, {2.2f, 0, 0}, false);
  wallet->AddComponent<AlphaScript>();
  popup->WalletContainer = wallet;
  GameObject* walletImage = Child("WalletImage", wallet->transform(), {-0.7f, 0, 0});
  auto* image = walletImage->AddComponent<AsyncImageScript>();
  // The image script draws into a renderer on its own object. The wallet container above it starts
  // inactive, so it has to be activated before a picture is loaded.
  image->Image = walletImage->AddComponent<engine::SpriteRenderer>();
  popup->WalletImage = image;
  popup->WalletAmount = Label("WalletAmount", wallet->transform(), {0.3f, 0, 0}, "0");

  // Two levels on purpose: the inner box is active from the start, and this outer line decides
  // whether it is visible. The controller tests the inner box with activeInHierarchy, so hiding
  // the line alone is enough to leave it out of the merge.
  GameObject* boostLine = Child("VideoBoostEarnings", e, {-2.2f, 0, 0}, false);
  popup->VideoBoostEarnings = boostLine;
  GameObject* boostBox = Child("VideoBoostContainer", boostLine->transform());
  boostBox->AddComponent<AlphaScript>();
  popup->VideoBoostContainer = boostBox;
  popup->VideoBoostAmount = Label("VideoBoostAmount", boostBox->transform(), {0, 0, 0}, "0");

  // The click handlers hold an engine reference and test it before use, so a click that arrives
  // after the popup is destroyed does nothing.
  engine::Ref<PostJobController> self(popup);
  GameObject* video = Button("VideoBoostButton", e, {0, -1.2f, 0}, false);
  video->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->WatchVideo();
  });
  popup->VideoBoostButton = video;

  // Shown a second after the reveal ends; TappedToContinue then hides it again.
  GameObject* tap = Button("TapToContinue", c, {0, -4, 0}, false);
  tap->AddComponent<engine::TextLabel>()->text = "Tap to continue";
  tap->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->TappedToContinue();
  });
  popup->TapToContinue = tap;

  // A pattern that the controller leaves inactive: the flying coins copy its sprite, colour, place
  // and scale.
  GameObject* coin = Child("SingleCoin", c, {0, -2.7f, -0.3f}, false);
  coin->AddComponent<engine::SpriteRenderer>()->size = {0.5f, 0.5f};
  popup->SingleCoin = coin;
  GameObject* particles = Child("ParticleSystems", c, {0, 0.4f, 0.5f});
  // The reveal changes the speed of the first entry alone, while stopping goes through the whole
  // list.
  popup->ParticleSystems.emplace_back(particles->AddComponent<engine::ParticleSystem>());
}

// Open is the state entered by default, and the close parameter leads to Close. The parameter name
// and the length of Close come from the popup's own constants, so the script and the animation
// cannot drift apart.
std::shared_ptr<engine::AnimatorController> ExitContentController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "ExitGamePopupContent";
  controller->AddParameter(ExitGamePopupScript::kCloseParameter,
                           engine::AnimatorParameterType::Bool);
  controller->AddState("Open", 1, true);
  controller->AddState("Close", ExitGamePopupScript::kCloseSeconds, false);
  controller->AddTransition("Open", "Close")
      .When(engine::AnimatorCondition::Mode::If, ExitGamePopupScript::kCloseParameter);
  return controller;
}

}  // namespace

void PostJobController::BuildScene() { BuildPostJobScene(); }

void ExitGamePopupScript::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  auto* popup = root->AddComponent<ExitGamePopupScript>();
  // Built inactive, so nothing of the question is visible until the content is activated.
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  auto* animator = content->AddComponent<engine::Animator>();
  animator->set_controller(ExitContentController());
  popup->Content = content;
  popup->ContentAnimator = animator;
  Transform* c = content->transform();
  // Lies at z 1, behind the buttons at -0.5, so its collider takes the taps that miss them without
  // covering them.
  GameObject* backdrop = Child("Backdrop", c, {0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6, 5};
  popup->TitleText = Label("Title", c, {0, 1.8f, 0}, "Leave the job?");
  popup->MessageText = Label("Message", c, {0, 0.6f, 0}, "You keep what you have earned so far.");

  GameObject* one = Child("OneButtonContainer", c);
  GameObject* ok = Button("OkButton", one->transform(), {0, -1.5f, 0}, true);
  // The single OK button carries the same component as No, so both answers take the same path.
  ok->AddComponent<ExitGamePopupNoButton>()->Popup = popup;
  popup->OneButtonContainer = one;

  GameObject* two = Child("TwoButtonsContainer", c);
  GameObject* yes = Button("YesButton", two->transform(), {-1.3f, -1.5f, 0}, true);
  yes->AddComponent<ExitGamePopupYesButton>()->Popup = popup;
  popup->YesButtonText = yes->AddComponent<engine::TextLabel>();
  popup->YesButtonText->text = "Yes";
  GameObject* no = Button("NoButton", two->transform(), {1.3f, -1.5f, 0}, true);
  no->AddComponent<ExitGamePopupNoButton>()->Popup = popup;
  popup->NoButtonText = no->AddComponent<engine::TextLabel>();
  popup->NoButtonText->text = "No";
  popup->TwoButtonsContainer = two;

  GameObject* close = Button("CloseButton", c, {2.6f, 2.1f, 0}, true);
  // Shrinks the collider that scene::Button made for the usual 2.4 by 0.8 area; the helper must go
  // on adding a BoxCollider2D, since the pointer is used unchecked.
  close->GetComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  close->AddComponent<ExitGamePopupCloseButton>()->Popup = popup;
}

// Each scene name is tied to its builder here, so both controllers can be opened by scene name
// once this has run.
void RegisterPostJobContent() {
  engine::SceneManager::Register(PostJobController::kSceneName,
                                 [](engine::Scene&) { PostJobController::BuildScene(); });
  engine::SceneManager::Register(ExitGamePopupScript::kSceneName,
                                 [](engine::Scene&) { ExitGamePopupScript::BuildScene(); });
}

}  // namespace game
