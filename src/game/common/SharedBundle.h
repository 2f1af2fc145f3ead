#pragma once
// The content bundle that holds what every part of the game shares: the
// language source and the common templates.

namespace game {

inline constexpr const char* kSharedBundle = "assets/common-assets";

}  // namespace game
