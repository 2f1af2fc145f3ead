#pragma once
// The job-name view: a name of at least 3 characters creates the job on the
// backend and opens the writer on it.
#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityCreatingController;
class GeneralInputTextField;

class CommunityCreateJob : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "post_new_job.php";
  static constexpr const char* kNameField = "jn";
  static constexpr const char* kHideFlag = "hide";
  static constexpr size_t kMinimumNameLength = 3;
  static constexpr const char* kRefusedLog = "The job was not created: ";

  engine::Ref<CommunityCreatingController> CreatingController;
  engine::Ref<GeneralInputTextField> JobNameField;
  engine::Ref<engine::TextLabel> NameError;

  void Awake() override;
  void Clicked();

 private:
  // A job is being created: a second tap before the reply would create
  // another one.
  bool creating_ = false;
};

}  // namespace game
