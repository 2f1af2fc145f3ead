#pragma once
// The passport book popup "PassportNew": the front page, the achievements
// page, the statistics page when the game has one, the profile page and
// one page per city, with its arrows, ribbons and close button.
#include "engine/GameObject.h"

namespace game {

class Passport;

// The statistics page's template; the book lays it out after the
// achievements page when one is registered.
inline constexpr const char* kPassportStatisticsPageTemplate =
    "GlobalResources/Passport/StatisticsPage";

Passport* BuildPassportBook();

}  // namespace game
