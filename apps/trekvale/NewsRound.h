#pragma once
// Autoplay's older newspaper, after the résumé: a push message's route
// opens it, its first open ad is tapped and applied for from its details,
// the call is sped up with a tap and its outcome told. Hired by day, a quiz
// job (the kind autoplay plays from a place) is played from its place in
// the city: the pre-job screen's start, every question's right answer, the
// results the backend saved and the tap to continue; another job's place
// is told and left. A paper with no open ad, a rejection, or a city at
// night, where job places do not show, is told and ends the round.
#include <cstdint>
#include <ostream>
#include <string>

#include "JobRound.h"
#include "engine/GameObject.h"

namespace trekvale {

class NewsRound : public JobRound {
 public:
  static constexpr const char* kPrefix = "News: ";
  static constexpr const char* kRoute = "OPEN_POPUP_SCENE;JobNewsPopup";
  // Game seconds for the paper to come with its ads, its details to open,
  // the call to end (about 4.6 s sped up) and the held job's place to
  // show.
  static constexpr double kPaperSeconds = 20;
  static constexpr double kDetailsSeconds = 5;
  static constexpr double kCallSeconds = 30;
  static constexpr double kPlaceSeconds = 15;
  // Game seconds the city has to open the held job's pre-job screen before
  // the round closes what is open.
  static constexpr double kPreJobSeconds = 2;

  explicit NewsRound(std::ostream& out) : JobRound(out, kPrefix) {}

  // ok(): the paper opened and an ad was applied for and its call told,
  // the held job played when hired by day; or no ad to play was told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  // The city's shown place of the held job, or null.
  engine::GameObject* HeldPlace() const;

  int64_t jobId_ = 0;
  std::string outcome_;
  bool quiz_ = false;
  int64_t salary_ = -1;
};

}  // namespace trekvale
