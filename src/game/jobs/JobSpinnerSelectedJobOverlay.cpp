#include "game/jobs/JobSpinnerSelectedJobOverlay.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"

namespace game {

JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Instance() {
  return engine::InstanceSlot<JobSpinnerSelectedJobOverlay>().get();
}

JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Create(engine::GameObject* parent,
                                                                   JobsController* controller,
                                                                   NewspaperPopup* newspaper) {
  engine::GameObject* go = engine::GameObject::Create("SelectedJobOverlay");
  if (parent) go->transform()->SetParent(parent->transform(), false);
  auto* card = go->AddComponent<JobSpinnerSelectedJobOverlay>();
  card->Controller = controller;
  card->Newspaper = newspaper;
  go->SetActive(false);
  return card;
}

void JobSpinnerSelectedJobOverlay::Awake() {
  engine::InstanceSlot<JobSpinnerSelectedJobOverlay>() = this;
}

void JobSpinnerSelectedJobOverlay::SetCategory(int64_t /*categoryId*/) {}
void JobSpinnerSelectedJobOverlay::SetJob(std::optional<JobModel> job, bool /*showBg*/) {
  Job = std::move(job);
}
void JobSpinnerSelectedJobOverlay::Play() {}
void JobSpinnerSelectedJobOverlay::Skip() {}

void JobSpinnerSelectedJobOverlay::GrantRespin() { engine::Destroy(gameObject()); }

void JobSpinnerSelectedJobOverlay::VideoEarnMoreEarned() {
  PostJobController::VideoExtraBoost() = true;
  videoEarned = true;
}

}  // namespace game
