#pragma once
// The city-cinema popup; for now what a watched film pays.
#include "engine/Behaviour.h"
#include "game/common/PreferenceKeys.h"

namespace game {

class MoviesManager : public engine::Behaviour, public MoviesKeys {
 public:
  // The open screen, or null.
  static MoviesManager* Instance();
  static constexpr const char* kVideoRewardScript = "get_video_reward.php";

  bool afterMovieShown = false;

  void Awake() override;
  // The film is used up; asks for its reward and shows the after-movie page.
  void ShowAfterMovie();
};

}  // namespace game
