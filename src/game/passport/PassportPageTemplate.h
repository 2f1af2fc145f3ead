#pragma once
// The city page the passport copies once per city.
#include "engine/Transform.h"
#include "game/passport/PassportLocationPage.h"

namespace game {

inline constexpr const char* kPassportLocationPageTemplate =
    "GlobalResources/Passport/PassportLocationPage";

// Builds a city page under parent (none: at the root), its halves resting.
PassportLocationPage* BuildPassportLocationPage(engine::Transform* parent);

}  // namespace game
