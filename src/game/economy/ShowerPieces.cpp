/*
 * Turns an amount into a number of shower pieces and builds one piece by copying chosen values
 * from a template object.
 */
#include "game/economy/ShowerPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/SpriteRenderer.h"

namespace game {
namespace {
constexpr int kFewestPieces = 5;
constexpr int kMorePieces = 15;
}  // namespace

int ShowerPieceCount(int64_t amount, int64_t fullAmount) {
  if (amount < 0) return kFewestPieces;
  // Amounts above fullAmount count as a full share, which caps the result at 20. An amount of 25
  // out of 100 gives 5 + 3.75 = 8.75, rounded to 9.
  const double share = std::min(static_cast<double>(amount) / static_cast<double>(fullAmount), 1.0);
  return static_cast<int>(std::nearbyint(kFewestPieces + kMorePieces * share));
}

engine::GameObject* MakeShowerPiece(const engine::GameObject& look, engine::Transform* parent,
                                    const std::string& name) {
  engine::GameObject* piece = engine::GameObject::Create(name, parent);
  piece->transform()->set_localScale(look.transform()->localScale());
  piece->transform()->set_localPosition(look.transform()->localPosition());
  // A template without a sprite gives a piece without one.
  if (const auto* sprite = look.GetComponent<engine::SpriteRenderer>()) {
    auto* copy = piece->AddComponent<engine::SpriteRenderer>();
    copy->sprite = sprite->sprite;
    copy->sortingOrder = sprite->sortingOrder;
  }
  return piece;
}

}  // namespace game
