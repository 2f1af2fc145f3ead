#pragma once
// Where a night is spent, as "sleep.php" is told in its "s" field.
#include <cstdint>

namespace game {

enum class SleepTypes : int32_t { Street = 1, Hotel1Star = 2, Hotel3Star = 3, Hotel5Star = 4 };

}  // namespace game
