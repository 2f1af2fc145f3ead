#pragma once
// Autoplay's city diploma, once the street question is done: it opens the
// diploma from its place in the city, tells the three levels as the popup
// shows them, taps level 1's play button and, when the run is paid for,
// answers the run right until the level's streak is reached (then wrong,
// which ends the run sooner), then tells the streak and the
// level's state as the popup shows them when the city opens it again. A
// level he cannot pay for is told with its price and not played.
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/GameObject.h"

namespace game {
class CityDiplomaPopup;
}

namespace trekvale {

class DiplomaRound {
 public:
  static constexpr const char* kPrefix = "Diploma: ";
  static constexpr double kDwellSeconds = 0.5;
  // Game seconds the city has to show the place and the popup to come up
  // with its levels, and the run to start once paid for.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kOpenSeconds = 8;
  static constexpr int kLevel = 1;

  explicit DiplomaRound(std::ostream& out) : out_(out) {}

  bool Update();
  // Level 1 was played and the popup told its state after the run, or it
  // was told why it could not be paid for.
  bool ok() const { return step_ == Step::Done; }
  std::string Summary() const;
  std::string StepName() const;
  void Fail(const std::string& why);

  // The city's diploma place that a tap opens now, or null.
  static engine::GameObject* Place();
  // The three levels as the open popup shows them, for a line.
  static std::string Levels(const game::CityDiplomaPopup& popup);

 private:
  enum class Step { TapPlace, Levels, Start, Run, Back, Close, Done, Failed };
  void Say(const std::string& line);
  void Next(Step step);
  bool TapWhenSeen(engine::GameObject* target);
  bool PlayQuestion();

  std::ostream& out_;
  Step step_ = Step::TapPlace;
  double seenAt_ = -1;
  double stepAt_ = -1;
  int64_t coinsBefore_ = 0;
  int64_t ticketsBefore_ = 0;
  bool opened_ = false;
  int taps_ = 0;
  // The run's streak reached the level's requirement.
  bool reached_ = false;
  int answered_ = -1;
  int right_ = 0;
  std::string played_;
  std::string state_;
  std::string why_;
};

}  // namespace trekvale
