#pragma once
// The city's walking people as scene data: the "WalkingPeople" object on
// the city picture with its controller and crowd, the walk paths, and the
// walkers with their looks, their friend pinpoint (hidden until a friend is
// bound) and, on one of them, the social pinpoint.
#include "engine/GameObject.h"

namespace game {

class WalkingPeople {
 public:
  static constexpr const char* kObject = "WalkingPeople";
  static constexpr const char* kStreetPath = "WalkPath Street";
  static constexpr const char* kSquarePath = "WalkPath Square";
  static constexpr const char* kWalkerPrefix = "Person ";
  static constexpr const char* kPersonContainer = "PersonContainer";
  static constexpr const char* kPinpointContainer = "Pinpoints";
  static constexpr const char* kPinpoint = "Pinpoint";
  static constexpr const char* kSocialPinpoint = "SocialPinpoint";
  static constexpr const char* kExclamationMark = "ExclamationMark";
  static constexpr int kWalkers = 6;
  // The walker who carries the social pinpoint (counted from 1).
  static constexpr int kSocialWalker = 3;

  // Builds the walking people on the city picture under the scene's root.
  static void Build(engine::GameObject* root);
};

}  // namespace game
