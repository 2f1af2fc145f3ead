#include "game/jobs/JobNewsJobPopup.h"

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/jobs/JobNewsJobDiplomas.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/ui/OnClickEvent.h"

namespace game {

std::string JobNewsJobPopup::PressureSprite(int searchPressure) {
  if (searchPressure < 1 || searchPressure > kPressures) return "";
  return "Pressure " + std::to_string(searchPressure);
}

void JobNewsJobPopup::Show(const Job& j, JobNewsJobPrefab* jobItem) {
  engine::PlayerPrefs::SetInt(kShownPref, 1);
  engine::PlayerPrefs::Save();
  JobItem = jobItem;
  if (JobName) JobName->text = j.getName();
  if (JobDescription) JobDescription->text = j.DescriptionShort;
  if (JobPreassure) JobPreassure->text = PressureSprite(j.SearchPreassure);
  JobNewsJobPrefab::SetDiplomas(Diplomas.get(), j, false);
  clicked = false;
  gameObject()->SetActive(true);
}

void JobNewsJobPopup::Hide() { gameObject()->SetActive(false); }

void JobNewsJobPopup::Apply() {
  Hide();
  if (JobItem) JobItem->Apply(false);
}

void JobNewsJobPopup::ApplyClicked() {
  if (clicked) return;
  engine::PlayerPrefs::SetInt(JobItem && JobItem->Twin ? kTwinApplyFingerPref : kApplyFingerPref,
                              1);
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
    if (self) self->Hide();
  });
  popup->JobName =
      GameObject::Create("JobName", root->transform())->AddComponent<engine::TextLabel>();
  popup->JobDescription =
      GameObject::Create("JobDescription", root->transform())->AddComponent<engine::TextLabel>();
  popup->JobPreassure =
      GameObject::Create("JobPreassure", root->transform())->AddComponent<engine::TextLabel>();
  popup->Diplomas = JobNewsJobDiplomas::Build(root);
  GameObject* apply = GameObject::Create("ApplyButton", root->transform());
  apply->transform()->set_localPosition({0, -1.4f, -0.1f});
  apply->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 0.6f};
  apply->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->ApplyClicked();
  });
  root->SetActive(false);
  return popup;
}

}  // namespace game
