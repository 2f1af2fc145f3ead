#pragma once
// The recycling job's scene, registered under the job's scene name: four
// bins along the top (paper, plastic, glass and the general one), a floor
// the thrown pieces land on, and the templates of the pieces.
#include "engine/Transform.h"

namespace game {

struct RecycleScene {
  static constexpr const char* kSceneName = "RecycleGame";
  static constexpr int kRoundSeconds = 60;
  static constexpr int kExtraSeconds = 10;
  static constexpr float kBinsY = 2.3f;
  static constexpr engine::Vector2 kBinSize{1.2f, 1.4f};
  static constexpr float kFloorY = -3;
  static constexpr float kPieceZ = -1;
  static constexpr float kThrowX = 2.2f;
  static constexpr float kThrowY = 4.5f;
  // Bins, left to right: name, kind.
  static constexpr const char* kBins[][2] = {{"PaperBin", "paper"},
                                             {"PlasticBin", "plastic"},
                                             {"GlassBin", "glass"},
                                             {"TrashBin", "trash"}};
  static constexpr float kBinsX[] = {-2.1f, -0.7f, 0.7f, 2.1f};

  static void Build();
};

void RegisterRecycleContent();

}  // namespace game
