#pragma once
// The job résumé: every job the player can hold a diploma for, job chains
// on lines of their own and single jobs two to a line, with the diplomas
// earned, the crowns and a diploma total. The sort buttons re-order it with
// a slide out and in; a tap on a job opens its popup.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class ListScrollScript;
class ResumeJobScript;
class ResumeChainJobScript;

class ResumePopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ResumePopup";
  static constexpr const char* kResumeScript = "get_resume.php";
  static constexpr const char* kTotalTerm = "Resume/RESUME_TOTAL_DIPLOMAS";
  // The star bar's fill, sent to the bar's object with the share earned.
  static constexpr const char* kUnusableLog =
      "The résumé's reply could not be read; it stays empty.";
  static constexpr float kRowStep = 2.4f;
  static constexpr float kShowRowsSeconds = 1;
  static constexpr float kSlideOutX = -20;
  static constexpr float kSlideOutSeconds = 0.2f;
  static constexpr float kSlideInSeconds = 0.2f;
  static constexpr float kScrollBackSeconds = 0.2f;
  // Single jobs stand this many times the template's x out, left and right.
  static constexpr float kPairSpread = 1.6f;

  // Opens the résumé through the popup stack.
  static void Show();

  std::vector<ResumeJob> Jobs;
  std::vector<ResumeChainJob> JobChains;
  ResumePopupOrder SortOrder = ResumePopupOrder::Diploma;
  bool loaded = false;
  // The first layout has run.
  bool initiated = false;
  int i = 0;
  float diffY = kRowStep;
  float currentY = 0;
  float scrollToY = 0;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> JobTemplate;
  engine::Ref<engine::GameObject> JobChainTemplate;
  engine::Ref<ListScrollScript> JobsContainer;
  engine::Ref<engine::GameObject> ProgressBarGreen;
  engine::Ref<engine::GameObject> ProgressBar;
  engine::Ref<engine::TextLabel> JobsCollectedText;
  // The share of diplomas earned the bar was last filled to.
  float ProgressFill = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Re-sorts by the order; the diploma order asked again reverses it.
  void SetSortOrder(ResumePopupOrder order);
  // A popup above has closed.
  void RefreshPopup();
  // The drawn rows, templates left out, in the order they were made.
  std::vector<engine::GameObject*> Rows() const;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void Replied(const std::optional<std::string>& reply);
  engine::Routine Render();
  void RemoveRows();
  void AddChainRow(const ResumeChainJob& chain, float& y);
  void AddJobRows(const std::vector<ResumeJob>& jobs, float& y);
  void ShowRows();
};

}  // namespace game
