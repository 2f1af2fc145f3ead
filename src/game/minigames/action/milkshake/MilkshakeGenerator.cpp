/*
 * Chooses one pipe layout and hands out streams to its start pieces in rotation. SetRandomModule
 * has to run first, because StartPieces finds pieces of the active layout. StartPouring adds one
 * stream per call, and lastPieceIndex carries the rotation from call to call, even across a
 * StopPouring.
 */
#include "game/minigames/action/milkshake/MilkshakeGenerator.h"

#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/minigames/action/milkshake/MilkshakePiece.h"

namespace game {

void MilkshakeGenerator::SetRandomModule() {
  for (const auto& m : modules)
    if (m) m->SetActive(false);
  // With no layouts, size() - 1 below would wrap round to a huge index.
  if (modules.empty()) return;
  const size_t pick = std::uniform_int_distribution<size_t>(
      0, modules.size() - 1)(engine::World::Current().random());
  if (modules[pick]) modules[pick]->SetActive(true);
}

std::vector<MilkshakePiece*> MilkshakeGenerator::StartPieces() const {
  std::vector<MilkshakePiece*> out;
  for (MilkshakePiece* p : gameObject()->GetComponentsInChildren<MilkshakePiece>())
    if (p->type == MilkshakePiece::Type::Start) out.push_back(p);
  return out;
}

engine::Routine MilkshakeGenerator::StartPouring() {
  std::vector<engine::Ref<MilkshakePiece>> pieces;
  for (MilkshakePiece* p : StartPieces()) pieces.emplace_back(p);
  co_await engine::NextFrame{};
  if (pieces.empty()) {
    engine::Debug::LogWarning(kNoStartPieceLog);
    co_return;
  }
  // Starting from -1, three start pieces give 0, 1, 2, 0 and so on.
  lastPieceIndex = lastPieceIndex + 1 >= static_cast<int>(pieces.size()) ? 0 : lastPieceIndex + 1;
  if (MilkshakePiece* piece = pieces[static_cast<size_t>(lastPieceIndex)].get())
    piece->StartPouring(0);
}

void MilkshakeGenerator::StopPouring() { StopAllCoroutines(); }

}  // namespace game
