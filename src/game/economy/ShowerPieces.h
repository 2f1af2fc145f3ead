#pragma once
// What the coin and the ticket showers share: how many pieces an amount
// gets, and a piece made from the shower's hidden template.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"

namespace game {

// 5 pieces, and 15 more in step with the amount up to fullAmount; a negative
// amount gets 5. Halves go to the even neighbour: 12.5 pieces are 12.
int ShowerPieceCount(int64_t amount, int64_t fullAmount);

// A new piece under parent with the template's local scale and position,
// picture and draw order (the engine has no object clone).
engine::GameObject* MakeShowerPiece(const engine::GameObject& look, engine::Transform* parent,
                                    const std::string& name);

}  // namespace game
