/*
 * Shows a single job, or a chain of up to three job levels, on one backpack tile. SetChainJob
 * stores the data, clears the tile through ResetParts and then switches on the parts the data
 * calls for, in either the single or the chain group. A tap on a single job opens it through
 * JobClicked; on a chain the tile's body only pulses, and each BackpackJobLevelButton hands its
 * Order to JobChainClicked. Levels count from 1 while the part arrays count from 0, and
 * BuildTemplate wires both to match.
 */
#include "game/items/BackpackJobItem.h"

#include <string>

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/ui/CleanButton.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using scene::Child;

constexpr engine::Vector2 kTileSize{2.8f, 2.6f};
constexpr engine::Vector2 kLevelSize{0.85f, 1.2f};
// Wider than a level's 0.85, so neighbouring levels stand 0.05 apart.
constexpr float kLevelStep = 0.9f;

void Show(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void BackpackJobItem::Awake() { Handle(messages::kClicked, &BackpackJobItem::JobClicked); }

void BackpackJobItem::Update() {
  if (!Content) return;
  const float y = transform()->position().y;
  // Both limits belong to the band. The tile itself stays active, so this check goes on while
  // Content is hidden.
  Content->SetActive(y <= kBandTop && y >= kBandBottom);
}

// The two diploma groups are left out here because SetChainJob sets both of them in either branch.
void BackpackJobItem::ResetParts() {
  for (const auto* group : {&JobFailDiplomas, &JobSuccessDiplomas, &JobChainSuccessDiplomas,
                            &ChainSuccessStamps, &ChainFailStamps})
    for (const engine::Ref<GameObject>& go : *group) Show(go, false);
  for (const auto* go :
       {&JobCrown, &JobChainCrown1, &JobChainCrown2, &JobChainCrown3, &SuccessStamp, &FailStamp})
    Show(*go, false);
}

void BackpackJobItem::SetChainJob(const ResumeChainJob& chainJob) {
  ChainJob = chainJob;
  // The code below mostly switches parts on, so without this a tile given new data would keep
  // stamps and crowns of the old.
  ResetParts();
  if (chainJob.IsChain) {
    // Drops the single job that an earlier call may have left.
    Job.reset();
    if (JobName) JobName->text = chainJob.Name;
    Show(JobDiplomas, false);
    Show(JobChainDiplomas, true);
    const engine::Ref<GameObject>* crowns[] = {&JobChainCrown1, &JobChainCrown2, &JobChainCrown3};
    for (int k = 1; k <= 3; ++k) {
      const auto at = static_cast<size_t>(k - 1);
      // A level the chain lacks is neither earned, played nor crowned.
      const ResumeJob* job = chainJob.Level(k);
      if (!job) continue;
      Show(JobChainSuccessDiplomas[at], job->Earned);
      Show(ChainSuccessStamps[at], job->Earned);
      // A level never played gets no stamp at all: with Earned and Played both false, only its
      // bare place in the chain shows.
      Show(ChainFailStamps[at], !job->Earned && job->Played());
      Show(*crowns[at], job->Crown);
    }
    return;
  }
  // Only single jobs need this component, and the check keeps a repeated call from adding a second
  // one.
  if (!GetComponent<CleanButton>()) gameObject()->AddComponent<CleanButton>();
  Job = chainJob.Job1;
  if (JobName) JobName->text = Job ? Job->Name : "";
  Show(JobChainDiplomas, false);
  Show(JobDiplomas, true);
  if (!Job) return;
  // Only levels 1 to 3 have a diploma to show.
  if (Job->JobLevel >= 1 && Job->JobLevel <= 3) {
    const auto at = static_cast<size_t>(Job->JobLevel - 1);
    // Shown for an earned job too: the success diploma is built at z -0.01, in front of this one.
    // Level 2 uses index 1 in both arrays.
    Show(JobFailDiplomas[at], true);
    Show(JobSuccessDiplomas[at], Job->Earned);
  }
  Show(SuccessStamp, Job->Earned);
  Show(FailStamp, !Job->Earned && Job->Played());
  Show(JobCrown, Job->Crown);
}

void BackpackJobItem::JobClicked() {
  // Until SetChainJob has run there is nothing to open, so the tap is ignored.
  if (!ChainJob) return;
  if (ChainJob->IsChain) {
    // The body of a chain opens nothing: its diplomas answer the tap.
    if (!JobChainDiplomas) return;
    Transform* group = JobChainDiplomas->transform();
    const engine::Vector3 base = group->localScale();
    engine::Tweens::Scale(group, {base.x * kPulseScale, base.y * kPulseScale, base.z},
                          kPulseSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLoops(4, engine::LoopType::Yoyo);
    return;
  }
  if (Job) OpenResumeJob(*Job);
}

void BackpackJobItem::JobChainClicked(int order) {
  // Refuses orders outside the three levels before Level is asked; a level the chain lacks then
  // opens nothing.
  if (!ChainJob || order < 1 || order > 3) return;
  if (const ResumeJob* job = ChainJob->Level(order)) OpenResumeJob(*job);
}

void BackpackJobLevelButton::Awake() {
  Handle(messages::kClicked, &BackpackJobLevelButton::Clicked);
}

void BackpackJobLevelButton::Clicked() {
  if (Tile) Tile->JobChainClicked(Order);
}

BackpackJobItem* BackpackJobItem::BuildTemplate(Transform* parent) {
  // The tile is created inactive, and Content active inside it, so switching on the tile is enough
  // to show both.
  GameObject* tile = Child("BackpackJobItem", parent, {0, 0, 0}, false);
  tile->AddComponent<engine::BoxCollider2D>()->size = kTileSize;
  tile->AddComponent<engine::SpriteRenderer>()->size = kTileSize;
  auto* item = tile->AddComponent<BackpackJobItem>();
  GameObject* content = Child("Content", tile->transform());
  item->Content = content;
  Transform* c = content->transform();
  item->JobName = scene::Label("JobName", c, {0, -1.0f, -0.05f});

  GameObject* single = Child("JobDiplomas", c, {0, 0.2f, -0.05f}, false);
  item->JobDiplomas = single;
  for (size_t k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    item->JobFailDiplomas[k] = Child("JobFailDiploma" + n, single->transform(), {0, 0, 0}, false);
    item->JobSuccessDiplomas[k] =
        Child("JobSuccessDiploma" + n, single->transform(), {0, 0, -0.01f}, false);
  }
  item->SuccessStamp = Child("SuccessStamp", c, {0.9f, -0.3f, -0.1f}, false);
  // Both stamps share one place, which works because the fail stamp requires Earned to be false
  // and the success stamp requires it to be true.
  item->FailStamp = Child("FailStamp", c, {0.9f, -0.3f, -0.1f}, false);
  item->JobCrown = Child("JobCrown", c, {1.0f, 1.0f, -0.1f}, false);

  GameObject* chain = Child("JobChainDiplomas", c, {0, 0.2f, -0.05f}, false);
  item->JobChainDiplomas = chain;
  // Pointers to the three separate crown fields, so that the loop can fill them by index like the
  // arrays.
  engine::Ref<GameObject>* crowns[] = {&item->JobChainCrown1, &item->JobChainCrown2,
                                       &item->JobChainCrown3};
  for (size_t k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // The levels stand around the middle: k 0, 1 and 2 give x -0.9, 0 and 0.9.
    GameObject* level =
        scene::Button("JobChainLevel" + n, chain->transform(),
                      {kLevelStep * (static_cast<float>(k) - 1), 0, -0.1f}, kLevelSize);
    level->AddComponent<engine::SpriteRenderer>()->size = kLevelSize;
    auto* button = level->AddComponent<BackpackJobLevelButton>();
    // Counted from 1, as JobChainClicked and Level expect.
    button->Order = static_cast<int>(k) + 1;
    button->Tile = item;
    Transform* l = level->transform();
    item->JobChainSuccessDiplomas[k] =
        Child("JobChainSuccessDiploma" + n, l, {0, 0, -0.01f}, false);
    item->ChainSuccessStamps[k] = Child("ChainSuccessStamp" + n, l, {0.3f, -0.4f, -0.02f}, false);
    item->ChainFailStamps[k] = Child("ChainFailStamp" + n, l, {0.3f, -0.4f, -0.02f}, false);
    *crowns[k] = Child("JobChainCrown" + n, l, {0.3f, 0.5f, -0.02f}, false);
  }
  return item;
}

}  // namespace game
