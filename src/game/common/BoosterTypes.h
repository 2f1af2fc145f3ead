#pragma once
// The ids of the booster types, as the backend and the remote settings name
// them.

namespace game {

struct BoosterTypes {
  static constexpr const char* Booster5050 = "5050";
  static constexpr const char* BoosterFreeze = "freeze";
  static constexpr const char* BoosterBullseye = "bullseye";
  static constexpr const char* BoosterRespin = "respin";
  static constexpr const char* BoosterMagnet = "magnet";
  static constexpr const char* BoosterSwapJobs = "swap_jobs";
};

}  // namespace game
