/*
 * Shows one shared popup with the details of whichever ad opened it and passes an application back
 * to that ad. Show fills the labels, remembers the ad in JobItem and starts the fade in. Hide
 * fades out and lets the animator finish, whose end event reaches Hidden and turns the object off.
 * Applying hides the popup first and then calls the ad, with the clicked flag holding off repeated
 * taps.
 */
#include "game/jobs/JobNewsJobPopup.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/jobs/JobNewsJobDiplomas.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/SingleAlphaScript.h"
#include "game/ui/TutorialScript.h"

namespace game {

namespace {

// Open while "Hide" is off; the hide animation ends in "Hidden".
std::shared_ptr<const engine::AnimatorController> PopupController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "JobNewsJobPopup";
  c->AddState("Shown", 1, true);
  // The event sits at the very end of the state, so the popup is switched off only after the full
  // 0.5 seconds of hiding.
  c->AddState("Hiding", JobNewsJobPopup::kHideSeconds)
      .AddEvent(JobNewsJobPopup::kHideSeconds, JobNewsJobPopup::kHiddenMessage);
  c->AddParameter(JobNewsJobPopup::kHideParameter, engine::AnimatorParameterType::Bool);
  // One bool drives both directions: on leads to Hiding and off leads to Shown, from whichever
  // state is current.
  c->AddAnyStateTransition("Hiding").When(Mode::If, JobNewsJobPopup::kHideParameter);
  c->AddAnyStateTransition("Shown").When(Mode::IfNot, JobNewsJobPopup::kHideParameter);
  return c;
}

}  // namespace

std::string JobNewsJobPopup::PressureSprite(int searchPressure) {
  if (searchPressure < 1 || searchPressure > kPressures) return "";
  return "Pressure " + std::to_string(searchPressure);
}

std::string JobNewsJobPopup::PressureBgSprite(int searchPressure) {
  if (searchPressure < 1 || searchPressure > kPressures) return "";
  return "Pressure background " + std::to_string(searchPressure);
}

// Ties the message of the animation's end event to Hidden; without it the popup would finish
// hiding but stay active.
void JobNewsJobPopup::Awake() { Handle(kHiddenMessage, &JobNewsJobPopup::Hidden); }

void JobNewsJobPopup::Show(const Job& j, JobNewsJobPrefab* jobItem) {
  // Written before the tutorial refresh below. The ad reads this key before it calls Show, to tell
  // a first opening from later ones.
  engine::PlayerPrefs::SetInt(kShownPref, 1);
  engine::PlayerPrefs::Save();
  // The city's tutorial, which reads the popup's key.
  if (auto* tutorial = engine::FindObjectOfType<TutorialScript>()) tutorial->Refresh();
  JobItem = jobItem;
  if (JobName) JobName->text = j.getName();
  if (JobDescription) JobDescription->text = j.DescriptionShort;
  // These two labels carry picture names, not text for the reader.
  if (JobPreassureBg) JobPreassureBg->text = PressureBgSprite(j.SearchPreassure);
  if (JobPreassure) JobPreassure->text = PressureSprite(j.SearchPreassure);
  // Passes false for applied, so a job that was played shows its result marks here.
  JobNewsJobPrefab::SetDiplomas(Diplomas.get(), j, false);
  // A popup opened again accepts a tap at once, even if the last block has not run out.
  clicked = false;
  gameObject()->SetActive(true);
  if (DarkOverlay) DarkOverlay->Animate(0, 1, static_cast<float>(kOverlaySeconds));
  // Hide leaves the bool on, so it is cleared here to bring the animator back to Shown.
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kHideParameter, false);
}

void JobNewsJobPopup::Hide() {
  if (!gameObject()->activeInHierarchy()) return;
  if (DarkOverlay) DarkOverlay->Animate(1, 0, static_cast<float>(kOverlaySeconds));
  auto* animator = GetComponent<engine::Animator>();
  // Without a running animator no end event would come, so the popup is turned off directly.
  if (!animator || !animator->isActiveAndEnabled()) {
    Hidden();
    return;
  }
  animator->SetBool(kHideParameter, true);
}

void JobNewsJobPopup::Hidden() { gameObject()->SetActive(false); }

void JobNewsJobPopup::Apply() {
  Hide();
  if (JobItem) JobItem->Apply(false);
}

void JobNewsJobPopup::ApplyClicked() {
  if (clicked) return;
  // The twin newspaper keeps its own key, so a tap in one paper does not mark the other. With no
  // ad the ordinary key is used.
  engine::PlayerPrefs::SetInt(JobItem && JobItem->Twin ? kTwinApplyFingerPref : kApplyFingerPref,
                              1);
  // Set before Apply so that a second tap during the hide animation is ignored. Without an ad no
  // routine clears it, and it stays set until the next Show.
  clicked = true;
  // The popup hides at once; the ad's routine keeps the guard's timing.
  if (JobItem) JobItem->StartCoroutine(Unblock());
  Apply();
}

engine::Routine JobNewsJobPopup::Unblock() {
  co_await engine::WaitForSeconds(kApplyBlockSeconds);
  clicked = false;
}

JobNewsJobPopup* JobNewsJobPopup::Build(engine::GameObject* parent) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("JobNewsJobPopup", parent->transform());
  auto* popup = root->AddComponent<JobNewsJobPopup>();
  engine::Ref<JobNewsJobPopup> self(popup);
  // A tap on the popup outside its button closes it.
  root->AddComponent<engine::BoxCollider2D>()->size = {5, 4};
  root->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  root->AddComponent<engine::Animator>()->set_controller(PopupController());
  GameObject* overlay = GameObject::Create("DarkOverlay", root->transform());
  overlay->transform()->set_localPosition({0, 0, 0.05f});
  overlay->AddComponent<engine::SpriteRenderer>();
  popup->DarkOverlay = overlay->AddComponent<SingleAlphaScript>();
  popup->JobPreassureBg =
      GameObject::Create("JobPreassureBg", root->transform())->AddComponent<engine::TextLabel>();
  popup->JobName =
      GameObject::Create("JobName", root->transform())->AddComponent<engine::TextLabel>();
  popup->JobDescription =
      GameObject::Create("JobDescription", root->transform())->AddComponent<engine::TextLabel>();
  popup->JobPreassure =
      GameObject::Create("JobPreassure", root->transform())->AddComponent<engine::TextLabel>();
  popup->Diplomas = JobNewsJobDiplomas::Build(root);
  GameObject* apply = GameObject::Create("ApplyButton", root->transform());
  // The button lies inside the popup's own tap area, which closes it: its box spans y -1.7 to -1.1
  // within -2 to 2. Its separate z keeps the two apart.
  apply->transform()->set_localPosition({0, -1.4f, -0.1f});
  apply->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 0.6f};
  apply->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->ApplyClicked();
  });
  // Starts switched off; Show turns it on.
  root->SetActive(false);
  return popup;
}

}  // namespace game
