#pragma once
// One of a city's five star goals on its passport page: the mission text
// with the progress and the goal filled in, the bar, and a grey star that
// turns gold once the goal is reached. Claiming happens in the Pad; the
// passport only shows whether the reached star was claimed.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/ui/PassportStarProgressBar.h"

namespace game {

class PassportStar : public engine::Behaviour {
 public:
  static constexpr const char* kCustomType = "CUSTOM";
  static constexpr const char* kCustomPrefix = "custom_star_";
  static constexpr const char* kUnreadableLog = "A passport star goal cannot be read: ";

  // The description with the goal filled in; none when the entry has none.
  std::optional<std::string> Description;
  engine::Ref<engine::GameObject> LocationPage;
  engine::Ref<engine::TextLabel> MissionText;
  engine::Ref<PassportStarProgressBar> ProgressBar;
  engine::Ref<engine::GameObject> Star;
  engine::Ref<engine::GameObject> GoldStar;
  bool Completed = false;
  bool Claimed = false;
  int64_t LocationId = 0;
  int32_t StarNo = 0;
  // The progress and goal last shown, for the text view.
  int64_t Progress = 0;
  int64_t Goal = 0;

  // The city key holding the progress of a goal of that type ("CUSTOM"
  // adds the goal's number as sent); none for a type outside the table,
  // whose progress is 0.
  static std::optional<std::string> ProgressKey(const std::string& type,
                                                const std::string& starNumber);

  // Fills the star from its entry and its city. A goal, progress or
  // claimed flag that is no whole number leaves the star as laid out,
  // with a warning; false then.
  bool SetStar(const Json& star, const Json& location);
};

// The tappable star: a reached, unclaimed one swings to be claimed.
class PassportStarButton : public engine::Behaviour {
 public:
  engine::Ref<PassportStar> Star;
  void Start() override;
};

class PassportStarInfoButton : public engine::Behaviour {
 public:
  static constexpr float kTooltipRise = 0.25f;
  engine::Ref<PassportStar> Star;
  void Awake() override;
  // The goal's description in a tooltip just above the button.
  void Clicked();
};

}  // namespace game
