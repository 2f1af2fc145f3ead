/*
 * Shows how far a player got with an ad's job, as one diploma or as three chain steps. Build
 * creates both groups under one root, and Set switches one on and the other off, then sets the
 * marks from the flags it is given. The objects are held as references that are checked before use
 * in Set, so an absent one is skipped.
 */
#include "game/jobs/JobNewsJobDiplomas.h"

#include <memory>

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

std::string JobNewsJobDiplomas::DiplomaSprite(int jobLevel, bool success) {
  if (jobLevel < 1 || jobLevel > kLevels) return "";
  return "Diploma " + std::to_string(jobLevel) + (success ? "" : " failed");
}

// The numbered flags matter only for a chain; a single job uses jobPlayed and jobSuccess. In both
// cases jobLevel picks the picture or the step to stress.
void JobNewsJobDiplomas::Set(int jobLevel, bool jobPlayed, bool jobSuccess, bool isJobChain,
                             bool job1Played, bool job2Played, bool job3Played, bool job1Success,
                             bool job2Success, bool job3Success, bool jobApplied) {
  if (!isJobChain) {
    SetActive(JobChainDiplomas.get(), false);
    SetActive(JobDiplomas.get(), true);
    // Both marks are cleared first, so a result from an earlier call does not stay beside the new
    // one.
    SetActive(JobSuccess.get(), false);
    SetActive(JobFailed.get(), false);
    if (JobDiploma) {
      const std::string name = DiplomaSprite(jobLevel, jobSuccess);
      // A level without a picture shows none.
      JobDiploma->sprite =
          name.empty() ? nullptr : std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
    }
    // An unplayed or applied job shows neither mark, only its diploma picture.
    if (!jobApplied && jobPlayed) SetActive((jobSuccess ? JobSuccess : JobFailed).get(), true);
    return;
  }
  SetActive(JobDiplomas.get(), false);
  SetActive(JobChainDiplomas.get(), true);
  const std::array<bool, kLevels> played{job1Played, job2Played, job3Played};
  const std::array<bool, kLevels> passed{job1Success, job2Success, job3Success};
  for (int i = 0; i < kLevels; ++i) {
    Step& step = Steps[i];
    // The two diploma looks are opposites, so a step that was never played shows the failed look.
    SetActive(step.DiplomaSuccess.get(), passed[i]);
    // With level 2 applied and not yet played, the step at index 1 is skipped here, while steps 1
    // and 3 are still updated.
    SetActive(step.DiplomaFailed.get(), !passed[i]);
    // The applied step keeps its marks until it is played.
    if (i + 1 == jobLevel && jobApplied && !jobPlayed) continue;
    // Needs played as well as the result, so an unplayed step gets neither mark.
    SetActive(step.Success.get(), played[i] && passed[i]);
    SetActive(step.Failed.get(), played[i] && !passed[i]);
  }
  // A level outside 1 to 3 has no current step, so the marks above are set but nothing is enlarged
  // or dimmed.
  if (jobLevel < 1 || jobLevel > kLevels) return;
  for (int i = 0; i < kLevels; ++i) {
    engine::SpriteRenderer* diploma = Steps[i].Diploma.get();
    if (!diploma) continue;
    if (i + 1 == jobLevel) {
      engine::Transform* t = diploma->transform();
      const engine::Vector3 at = t->localPosition();
      // Grows the step from the 0.16 given in Build to 0.22 and moves it from y 0.1 to 0, keeping
      // its x and z.
      t->set_localScale({kCurrentScale, kCurrentScale, 1});
      t->set_localPosition({at.x, 0, at.z});
    } else if (!played[i]) {
      // Only the alpha changes, so the sprite keeps its colour. Other steps that were played are
      // not dimmed.
      engine::Color c = diploma->color();
      c.a = kOtherAlpha;
      diploma->set_color(c);
    }
  }
}

JobNewsJobDiplomas* JobNewsJobDiplomas::Build(engine::GameObject* parent) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("Diplomas", parent->transform());
  auto* marks = root->AddComponent<JobNewsJobDiplomas>();
  const auto hidden = [](const std::string& name, GameObject* under) {
    GameObject* object = GameObject::Create(name, under->transform());
    object->SetActive(false);
    return object;
  };
  marks->JobDiplomas = GameObject::Create("JobDiplomas", root->transform());
  marks->JobDiploma = GameObject::Create("JobDiploma", marks->JobDiplomas->transform())
                          ->AddComponent<engine::SpriteRenderer>();
  marks->JobSuccess = hidden("JobSuccess", marks->JobDiplomas.get());
  marks->JobFailed = hidden("JobFailed", marks->JobDiplomas.get());
  marks->JobChainDiplomas = hidden("JobChainDiplomas", root);
  for (int i = 0; i < kLevels; ++i) {
    const std::string n = "Job" + std::to_string(i + 1);
    GameObject* diploma = GameObject::Create(n + "Diploma", marks->JobChainDiplomas->transform());
    // Spreads the steps evenly around the centre, at x -0.6, 0 and 0.6.
    diploma->transform()->set_localPosition({-0.6f + 0.6f * static_cast<float>(i), 0.1f, 0});
    diploma->transform()->set_localScale({0.16f, 0.16f, 1});
    Step& step = marks->Steps[i];
    step.Diploma = diploma->AddComponent<engine::SpriteRenderer>();
    step.DiplomaSuccess = hidden(n + "DiplomaSuccess", diploma);
    step.DiplomaFailed = hidden(n + "DiplomaFailed", diploma);
    step.Success = hidden(n + "Success", diploma);
    step.Failed = hidden(n + "Failed", diploma);
  }
  return marks;
}

}  // namespace game
