#pragma once
// One row of the job lists: the job's name, its question count and the
// resume button that opens the writer on it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityResumeJobButton;
class CommunityCreatingController;
struct CommunityJob;

class CommunityJobListItem : public engine::Behaviour {
 public:
  static constexpr const char* kContinueCaption = "Continue";

  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::TextLabel> FinishedQuestions;
  engine::Ref<CommunityResumeJobButton> ContinueButton;

  // A row with its name and count labels and its resume button, whose
  // taps go to the writer.
  static CommunityJobListItem* Build(const std::string& name, engine::Transform* parent,
                                     CommunityCreatingController* writer);
  // A row like the template, named after it with "(Clone)".
  static CommunityJobListItem* CopyOf(const CommunityJobListItem& pattern);

  void SetJob(const CommunityJob& job);
};

}  // namespace game
