#pragma once
// The older newspaper's golden job slot: locked with a countdown and a
// ticket price to unlock it now, or unlocked as an ordinary ad that is
// always hired.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/DateTime.h"
#include "game/jobs/Job.h"

namespace game {

class JobNewsController;
class JobNewsJobPrefab;

class JobNewsGoldenJob : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockScript = "unlock_golden_job.php";
  static constexpr const char* kUnlocksInTerm = "Newspaper/NEWSPAPER_GOLDEN_JOB_UNLOCKS_IN";
  static constexpr const char* kReady = "Ready!";
  static constexpr const char* kHourTag = "<size=-0.5>H</size>";
  static constexpr const char* kMinuteTag = "<size=-0.5>M</size>";
  static constexpr const char* kSecondTag = "<size=-0.5>S</size>";
  static constexpr const char* kConfirmTitle = "Unlock double salary/UNLOCK_DOUBLE_SALARY_TITLE";
  static constexpr const char* kConfirmText = "Unlock double salary/UNLOCK_DOUBLE_SALARY_TEXT";
  static constexpr const char* kYesTerm = "Common texts/COMMON_YES";
  static constexpr const char* kNoTerm = "Common texts/COMMON_NO";
  static constexpr int64_t kFirstDay = 2;
  static constexpr double kFadeSeconds = 0.5;
  // The detail popup's place for the golden ad, beside the slot's x.
  static constexpr float kPopupY = -0.2885234f;
  static constexpr float kPopupZ = -2;

  engine::Ref<engine::GameObject> LockedContainer;
  engine::Ref<JobNewsJobPrefab> UnlockedContainer;
  DateTime UnlocksAt;
  engine::Ref<engine::TextLabel> CountdownText;
  engine::Ref<engine::TextLabel> UnlockNowPriceText;
  int64_t UnlockNowPrice = 0;

  // The remaining time as the countdown writes it: hours and minutes from
  // an hour on, else minutes (when any) and seconds; "Ready!" at zero.
  static std::string RemainingText(int64_t seconds);

  void SetJob(const Job& j, int64_t unlockSeconds, int64_t unlockPrice);
  void RefreshJob();
  // The unlock button: asks first, then pays on the backend.
  void Unlock();
  // After the confirmation.
  void UnlockConfirmed();

  static JobNewsGoldenJob* Build(engine::GameObject* parent, JobNewsController* controller);

  void OnEnable() override;

 private:
  engine::Routine Countdown();
  void Unlocked(const std::optional<Json>& reply);
  // The locked look is up; its countdown runs whenever the slot is on.
  bool counting_ = false;
  engine::Coroutine countdown_;
};

}  // namespace game
