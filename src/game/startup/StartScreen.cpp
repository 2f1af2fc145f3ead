/*
 * Builds the start screen's object tree in code: the splash, the jingle, the registration logic
 * and a panel with a registration and a restore view. BuildStartScreen hangs everything but the
 * jingle under root and hands start-up references to the parts it works with. The buttons reach
 * the shared RegistrationScript or the panel's RegistrationButtonsController through references
 * set here, so those two are created first. The panel's animator switches between the views on the
 * triggers named by that controller.
 */
#include "game/startup/StartScreen.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RegistrationFacebookButtonScript.h"
#include "game/startup/RegistrationQuickstartButtonScript.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/RestoreAccountButton.h"
#include "game/startup/RestoreInputField.h"
#include "game/startup/SplashLogosScript.h"
#include "game/startup/SplashSound.h"
#include "game/startup/StartScreenBackButton.h"
#include "game/startup/StartScreenLoginButton.h"
#include "game/startup/StartScreenSendPasswordButton.h"
#include "game/startup/StartupScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

using namespace engine;
using namespace start_screen;

constexpr const char* kMakerName = "ORVEX";
constexpr const char* kJingleClip = "SplashJingle";
constexpr double kJingleSeconds = 3;
constexpr const char* kSplashMixer = "SplashMixer";
constexpr const char* kMusicGroup = "Music";
constexpr const char* kEffectsGroup = "Effects";
// Panel states: the entry state the panel starts in whenever it is shown.
constexpr const char* kEntryState = "Hidden";
constexpr const char* kRegistrationState = "RegistrationView";
constexpr const char* kRestoreState = "RestoreView";
constexpr double kViewSeconds = 0.5;

constexpr Vector2 kButtonSize{3, 0.8f};
constexpr int kSplashOrder = 100;

using scene::Child;

TextLabel* Label(GameObject* o, const char* term) {
  auto* label = o->AddComponent<TextLabel>();
  label->text = TrekvaleManager::GetTranslatedTerm(term);
  return label;
}

// A tappable object showing its term.
GameObject* Button(const char* name, Transform* parent, Vector3 at, const char* term) {
  GameObject* o = scene::Button(name, parent, at, kButtonSize);
  // The label sits on the button object itself, which Field relies on when it looks up the
  // TextLabel.
  Label(o, term);
  return o;
}

std::shared_ptr<const AnimatorController> PanelAnimation() {
  auto c = std::make_shared<AnimatorController>();
  c->name = kPanel;
  c->AddState(kEntryState, kViewSeconds);
  // The event at time 0 reports a view when its state begins, not after the 0.5 s it lasts.
  c->AddState(kRegistrationState, kViewSeconds)
      .AddEvent(0, RegistrationButtonsController::kRegistrationViewShown);
  c->AddState(kRestoreState, kViewSeconds)
      .AddEvent(0, RegistrationButtonsController::kRestoreViewShown);
  c->defaultState = kEntryState;
  for (const char* t : {RegistrationButtonsController::kShowTrigger,
                        RegistrationButtonsController::kRestoreViewTrigger,
                        RegistrationButtonsController::kRegistrationViewTrigger})
    c->AddParameter(t, AnimatorParameterType::Trigger);
  using Mode = AnimatorCondition::Mode;
  // Hidden leads only to the registration view; from there the other two triggers go back and
  // forth between the views. No transition returns to Hidden.
  c->AddTransition(kEntryState, kRegistrationState)
      .When(Mode::If, RegistrationButtonsController::kShowTrigger);
  c->AddTransition(kRegistrationState, kRestoreState)
      .When(Mode::If, RegistrationButtonsController::kRestoreViewTrigger);
  c->AddTransition(kRestoreState, kRegistrationState)
      .When(Mode::If, RegistrationButtonsController::kRegistrationViewTrigger);
  return c;
}

SplashLogosScript* BuildSplash(Transform* root) {
  GameObject* splash = Child(kSplash, root, {0, 0, -1});
  auto* script = splash->AddComponent<SplashLogosScript>();
  GameObject* background = Child("Background", splash->transform(), {0, 0, 0.1f});
  auto* sprite = background->AddComponent<SpriteRenderer>();
  sprite->set_color(Color(1, 1, 1, 1));
  sprite->sortingOrder = kSplashOrder;
  sprite->drawMode = SpriteRenderer::DrawMode::Sliced;
  sprite->size = {12, 12};
  // Background and logo get an AlphaScript each, so PlayLogo can fade the name first and Hiding
  // the white background later.
  script->Background = background->AddComponent<AlphaScript>();
  GameObject* logo = Child("OrvexLogo", splash->transform(), {0, 0, 0});
  TextLabel* name = logo->AddComponent<TextLabel>();
  name->text = kMakerName;
  // At 101, one above the background's 100, so the name is drawn over it.
  name->sortingOrder = kSplashOrder + 1;
  script->Orvex = logo->AddComponent<AlphaScript>();
  return script;
}

void BuildJingle() {
  // SplashSound::Start sets levels on this mixer under the music and effects names, so both groups
  // are made with them, though the jingle plays through the music group only.
  auto mixer = AudioMixer::Create(kSplashMixer, AudioHandler::kMasterVolume);
  auto music = mixer->AddGroup(kMusicGroup, AudioHandler::kMusicVolume);
  mixer->AddGroup(kEffectsGroup, AudioHandler::kEffectsVolume);
  // Created without a parent, so removing root does not take the jingle with it.
  GameObject* o = GameObject::Create(kSplashSound);
  auto* source = o->AddComponent<AudioSource>();
  // SplashSound::Start plays the clip itself, after it has set the levels.
  source->playOnAwake = false;
  source->clip = AudioClip::Create(kJingleClip, kJingleSeconds);
  source->outputAudioMixerGroup = music;
  o->AddComponent<SplashSound>()->audioSource = source;
}

RestoreInputField* Field(const char* name, Transform* parent, Vector3 at, const char* term,
                         bool password) {
  // A field is a button with a text field script on it: the button's label doubles as the field's
  // text and shows the term as a prompt until the field is selected. NextTextField stays unset, so
  // Tab ends the entry without moving on.
  GameObject* o = Button(name, parent, at, term);
  auto* field = o->AddComponent<RestoreInputField>();
  field->tmp = o->GetComponent<TextLabel>();
  field->Password = password;
  field->KeybordType =
      password ? platform::KeyboardLayout::Default : platform::KeyboardLayout::EmailAddress;
  GameObject* error = Child("ErrorBackground", o->transform(), {0, 0, 0.1f});
  auto* sprite = error->AddComponent<SpriteRenderer>();
  sprite->set_color(Color(1, 0, 0, 1));
  sprite->drawMode = SpriteRenderer::DrawMode::Sliced;
  sprite->size = kButtonSize;
  // RestoreInputField::ShowError turns this on, and a tap on the field turns it off again.
  error->SetActive(false);
  field->ErrorBackground = error;
  return field;
}

}  // namespace

void BuildStartScreen(StartupScript& startup, Transform* root) {
  engine::BuildScope scope;

  startup.SplashLogos = BuildSplash(root);
  BuildJingle();

  // Sits beside the panel and not in it, so hiding the panel does not deactivate the login logic.
  GameObject* registrationObject = Child(kRegistration, root, {0, 0, 0});
  auto* registration = registrationObject->AddComponent<RegistrationScript>();
  registration->startup = &startup;
  startup.Registration = registration;

  GameObject* panel = Child(kPanel, root, {0, 0, 0});
  panel->SetActive(false);
  auto* controller = panel->AddComponent<RegistrationButtonsController>();
  controller->StartUpController = &startup;
  panel->AddComponent<Animator>()->set_controller(PanelAnimation());
  // Belongs to the panel and not to the restore view's back button, so it does not depend on which
  // view is active.
  auto* back = panel->AddComponent<StartScreenBackButton>();
  back->ButtonsController = controller;
  startup.ButtonsController = controller;

  // The registration view.
  GameObject* view = Child(kRegistrationView, panel->transform(), {0, 0, 0});
  controller->RegistrationView = view;
  Button(kQuickstartButton, view->transform(), {0, -1, 0}, kQuickstartTerm)
      ->AddComponent<RegistrationQuickstartButtonScript>()
      ->registration = registration;
  GameObject* holder = Child("FacebookButtonHolder", view->transform(), {0, -2.2f, 0});
  Button(kFacebookButton, holder->transform(), {0, 0, 0}, kFacebookTerm)
      ->AddComponent<RegistrationFacebookButtonScript>()
      ->registration = registration;
  // Takes the same place as the single Facebook button's holder, so the two are alternatives; this
  // one starts hidden.
  GameObject* options = Child(kOptionButtons, view->transform(), {0, -2.2f, 0});
  options->SetActive(false);
  registration->OptionButtons = options;
  auto* facebookOption =
      Button(kFacebookOptionButton, options->transform(), {-1.2f, 0, 0}, kFacebookTerm)
          ->AddComponent<RegistrationFacebookButtonScript>();
  facebookOption->registration = registration;
  // The option buttons use the same script as the single button; a flag marks which login each
  // stands for, and the single button sets neither here.
  facebookOption->Facebook = true;
  auto* appleOption = Button(kAppleOptionButton, options->transform(), {1.2f, 0, 0}, kAppleTerm)
                          ->AddComponent<RegistrationFacebookButtonScript>();
  appleOption->registration = registration;
  appleOption->Apple = true;
  GameObject* icon = Child(kFacebookIcon, view->transform(), {-1.2f, -3.1f, 0});
  icon->AddComponent<SpriteRenderer>();
  startup.facebookIconObject = icon;
  GameObject* saveProgress = Child(kSaveProgressText, view->transform(), {0.4f, -3.1f, 0});
  Label(saveProgress, kSaveProgressTerm);
  startup.saveProgressText = saveProgress;
  Button(kRestoreAccountButton, view->transform(), {0, -4.2f, 0}, kRestoreAccountTerm)
      ->AddComponent<RestoreAccountButton>()
      ->ButtonsController = controller;

  // The restore view, shown once switched to.
  GameObject* restore = Child(kRestoreView, panel->transform(), {0, 0, 0});
  restore->SetActive(false);
  controller->RestoreView = restore;
  // The first four rows stand 1.1 apart, at 0.6, -0.5, -1.6 and -2.7; with buttons 0.8 high that
  // leaves gaps of 0.3 between them.
  RestoreInputField* email =
      Field(kEmailField, restore->transform(), {0, 0.6f, 0}, kEmailTerm, false);
  RestoreInputField* password =
      Field(kPasswordField, restore->transform(), {0, -0.5f, 0}, kPasswordTerm, true);
  auto* login = Button(kLoginButton, restore->transform(), {0, -1.6f, 0}, kLoginTerm)
                    ->AddComponent<StartScreenLoginButton>();
  login->Controller = controller;
  login->EmailInputField = email;
  login->PasswordInputField = password;
  auto* send = Button(kSendPasswordButton, restore->transform(), {0, -2.7f, 0}, kSendPasswordTerm)
                   ->AddComponent<StartScreenSendPasswordButton>();
  send->Controller = controller;
  // The login button holds the same e-mail field, so an address typed once serves both buttons.
  send->InputField = email;
  // The back key is the panel's; this button only forwards its tap.
  engine::Ref<StartScreenBackButton> backRef(back);
  Button(kBackButton, restore->transform(), {0, -3.9f, 0}, kBackTerm)
      ->AddComponent<OnClickEvent>()
      ->Receiver.push_back([backRef] {
        // The receiver holds a Ref and tests it at each tap, because a captured raw pointer would
        // dangle if the panel's script were gone by then.
        if (backRef) backRef->Clicked();
      });
}

}  // namespace game
