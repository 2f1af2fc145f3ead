#pragma once
// Picks the pipe layout of a game and starts the streams, one start piece
// after the other.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class MilkshakePiece;

class MilkshakeGenerator : public engine::Behaviour {
 public:
  static constexpr const char* kNoStartPieceLog =
      "MilkshakeGenerator: the layout has no start piece; no milkshake pours";

  // Alternative pipe layouts; one is active in a game.
  std::vector<engine::Ref<engine::GameObject>> modules;
  // Of the start pieces, the one that started the last stream.
  int lastPieceIndex = -1;

  // Every layout off, then one of them on, drawn uniformly.
  void SetRandomModule();
  // One more stream, from the start piece after the last one.
  engine::Routine StartPouring();
  void StopPouring();
  // The active Start pieces under the generator, in hierarchy order.
  std::vector<MilkshakePiece*> StartPieces() const;
};

}  // namespace game
