#pragma once
// What a season-pass mission counts, stored as its number.
namespace game {

enum class UserPassMissionType {
  Jobs = 1,
  Questions = 2,
  Coins = 3,
  Hotel1 = 4,
  Hotel3 = 5,
  Hotel5 = 6,
  Street = 7,
  Travels = 8,
};

}  // namespace game
