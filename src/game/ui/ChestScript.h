#pragma once
// The chest reveal's flag: set while a chest's rewards are revealed one per
// tap, when the back key and the early-access popup wait. The claim itself
// runs on the full-screen claim overlay, so nothing reveals here yet; the
// flag lives this low because the economy reads it.
namespace game {

struct ChestScript {
  static bool& Claiming();
};

}  // namespace game
