#pragma once
// The resume button of a job row: fetches the job's stored questions and
// opens the writer on it, the declined questions last.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityJob.h"

namespace game {

class CommunityCreatingController;

class CommunityResumeJobButton : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "resume_job.php";
  static constexpr const char* kHideFlag = "hide";
  static constexpr const char* kRefusedLog = "The job was not resumed: ";

  engine::Ref<CommunityCreatingController> CreatingController;
  int32_t JobId = 0;
  int32_t NumberOfQuestions = 0;
  std::string JobName;
  bool isClicked = false;

  void Awake() override;
  void SetButton(int32_t jobId, int32_t numberOfQuestions, const std::string& jobName);
  void Clicked();

  // The job a resume reply describes, declined questions last; none when
  // the reply is not usable.
  static std::optional<CommunityJob> ReadResumed(const std::optional<Json>& reply, int32_t jobId,
                                                 const std::string& jobName,
                                                 int32_t numberOfQuestions);
};

}  // namespace game
