#pragma once
// Watches the connection to the game backend for the whole run: fetches a
// small static page over and over, keeps a running average of how long a
// fetch takes, and shows a pulsing warning sign while the connection is
// bad. It never holds up a backend request; it only tells the player.
//
// One fetch is pending at any time and each finished fetch schedules the
// next: the first 5 s after the probe's first frame, then every 7 s; 2 s
// after a slow fetch, 1 s after a transport error, 4 s after a fetch that
// was faster than the average while the connection was bad. A fetch is
// bounded by the request time-out, so a backend that never answers counts
// as a transport error instead of stopping the probe.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class ConnectionTester : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ConnectionTester";
  static constexpr const char* kWarningName = "ConnectionWarning";
  static constexpr const char* kWarningLabelName = "ConnectionWarningLabel";
  // What the sign says, so that a reader of the screen's texts sees it.
  static constexpr const char* kWarningText = "Bad connection";
  // Beside the backend's scripts.
  static constexpr const char* kTestPage = "connection-test.html";

  static constexpr float kFirstFetchDelay = 5;
  static constexpr float kGoodInterval = 7;
  static constexpr float kSlowInterval = 2;
  static constexpr float kErrorInterval = 1;
  static constexpr float kImprovedInterval = 4;
  // A fetch is slow when it takes more than this many times the average,
  // or more than kSlowMilliseconds.
  static constexpr float kSlowFactor = 20;
  static constexpr float kSlowMilliseconds = 5000;

  static constexpr const char* kErrorLog = "Connection error: ";
  static constexpr const char* kBadLog = "Connection test found bad connection: ";
  static constexpr const char* kImprovedLog = "Connection test improved from bad. ";

  // The warning sign (it carries a ConnectionTesterWarning); may be unset.
  engine::Ref<engine::GameObject> Warning;
  // Running average fetch time in milliseconds, and the fetches in it.
  float AvgNetworkSpeed = 0;
  int NetworkChecks = 0;
  // Seconds until the next fetch, counted from the end of the last one.
  float NetworkCheckInterval = kGoodInterval;
  bool badConnection = false;

  // The probe, or null before one is made.
  static ConnectionTester* Instance();
  // A probe object that survives scene changes, with its warning sign
  // (hidden), unparented.
  static engine::GameObject* Build();

  // Marks the connection bad: the sign shown, statistics cleared, the next
  // fetch after 1 s.
  void SetBadConnection();
  // Forgets the average, so that the next fetch counts as the first.
  void ResetStatistics();

  // What the routine does with a finished fetch: one that failed with the
  // transport's error text, or one that took that many milliseconds.
  void FetchFailed(const std::string& error);
  void FetchSucceeded(float milliseconds);

  // Fetches finished so far, failed ones included, and whether one runs.
  int FetchesFinished() const { return fetchesFinished_; }
  bool Fetching() const { return fetching_; }
  // "good", "bad" or "improved" (faster again, the sign still up), as the
  // player sees it.
  std::string StateName() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Probe();
  void ShowWarning(bool shown);
  bool WarningShown() const;

  int fetchesFinished_ = 0;
  bool fetching_ = false;
};

}  // namespace game
