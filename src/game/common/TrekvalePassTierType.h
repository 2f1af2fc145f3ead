#pragma once
// The season pass's tiers, stored as their numbers.
namespace game {

enum class TrekvalePassTierType { Free = 1, Gold = 2, Diamond = 3 };

}  // namespace game
