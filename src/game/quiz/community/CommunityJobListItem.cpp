/*
 * Builds list rows in code and fills them with a job. Build makes the objects, CopyOf calls Build
 * again to make a row like a template, and SetJob then writes the name and arms the resume button.
 * Placing the row, filling its count label and showing it are left to the caller.
 */
#include "game/quiz/community/CommunityJobListItem.h"

#include "engine/SpriteRenderer.h"
#include "game/common/SceneKit.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityJob.h"
#include "game/quiz/community/CommunityListItemButton.h"
#include "game/quiz/community/CommunityPlayerText.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/quiz/community/CommunityScene.h"

namespace game {

using community_build::Button;
using community_build::HideAnimator;
using community_build::LiteralLabel;
using scene::Label;

// The writer is only stored on the resume button; a null writer still gives a complete row.
CommunityJobListItem* CommunityJobListItem::Build(const std::string& name,
                                                  engine::Transform* parent,
                                                  CommunityCreatingController* writer) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  auto* back = root->AddComponent<engine::SpriteRenderer>();
  back->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  back->size = {6, 1};
  auto* item = root->AddComponent<CommunityJobListItem>();
  item->JobName = LiteralLabel("JobName", root->transform(), {-1.4f, 0, -0.05f});
  item->FinishedQuestions = Label("FinishedQuestions", root->transform(), {1, 0, -0.05f}, "");
  engine::GameObject* button =
      Button("ContinueButton", root->transform(), {2.3f, 0, -0.1f}, "", {}, {1.4f, 0.8f});
  HideAnimator(button, CommunityResumeJobButton::kHideFlag);
  auto* resume = button->AddComponent<CommunityResumeJobButton>();
  resume->CreatingController = writer;
  item->ContinueButton = resume;
  auto* caption = button->AddComponent<CommunityListItemButton>();
  // The caption is the label on the button object itself, so the text set here replaces the empty
  // one the button was made with.
  caption->ButtonText = button->GetComponent<engine::TextLabel>();
  caption->ButtonText->text = kContinueCaption;
  return item;
}

// The row is built anew, not cloned: it takes over the template's name, writer and background
// colour. Other changes made to the template, such as its size or label texts, do not carry over.
// It has no parent until it is placed.
CommunityJobListItem* CommunityJobListItem::CopyOf(const CommunityJobListItem& pattern) {
  CommunityResumeJobButton* resume = pattern.ContinueButton.get();
  CommunityJobListItem* copy = Build(pattern.gameObject()->name() + "(Clone)", nullptr,
                                     resume ? resume->CreatingController.get() : nullptr);
  // It stays hidden until the layout shows all the rows together.
  copy->gameObject()->SetActive(false);
  const auto* back = pattern.gameObject()->GetComponent<engine::SpriteRenderer>();
  if (back) copy->gameObject()->GetComponent<engine::SpriteRenderer>()->set_color(back->color());
  return copy;
}

// A row without a resume button still shows its name. Activating the button does not show the row,
// which keeps its own active state.
void CommunityJobListItem::SetJob(const CommunityJob& job) {
  ShowPlayerText(JobName.get(), job.JobName);
  if (!ContinueButton) return;
  ContinueButton->SetButton(job.JobId, job.NumberOfQuestions, job.JobName);
  ContinueButton->gameObject()->SetActive(true);
}

}  // namespace game
