#pragma once
// The city timeline as the backend sends it: the player's stars and, per
// city, its place on the strip, its souvenirs and its quest marks.
namespace game {

struct TimelineModel {};

}  // namespace game
