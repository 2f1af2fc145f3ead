#pragma once
// A walking person of the city. It takes a random look, male or female, from
// its appearance templates when it starts; a walker without a usable look
// goes. The city binds a social-network friend who plays to a free walker;
// the walker then carries a pinpoint with the friend's picture, which opens
// the friend popup. One walker may carry the social pinpoint instead. The
// walking itself is the scene's crowd's (engine::PathCrowd).
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class WalkingPersonScript : public engine::Behaviour {
 public:
  static constexpr const char* kNamePrefix = "Person - ";
  static constexpr const char* kSocialName = "Person - Social";
  // The friend's picture on the pinpoint.
  static constexpr int kPictureSize = 20;
  // Draws 0..9: this or more gives a male look.
  static constexpr int kLookDraws = 10;
  static constexpr int kMaleFrom = 5;

  // A walker's pinpoint is being pressed; the city drag waits while it is
  // set. The city's places set and clear it too.
  static bool& MouseDown();

  // A friend is bound to this person.
  bool AssignedFacebook = false;
  // Appearance templates; empty entries are skipped.
  std::vector<engine::Prefab> AvailableMales;
  std::vector<engine::Prefab> AvailableFemales;
  engine::Ref<engine::Transform> PersonContainer;
  // The look cloned under PersonContainer.
  engine::Ref<engine::GameObject> Person;
  // Carries the picture (AsyncImageScript) and WalkingPersonPinpointScript;
  // hidden until the friend's picture is shown.
  engine::Ref<engine::GameObject> Pinpoint;
  // Carries WalkingPersonSocialPinpointScript.
  engine::Ref<engine::GameObject> SocialPinpoint;
  std::string FacebookId;
  std::string FacebookName;

  // Binds a friend: names the walker after him and shows his pinpoint once
  // his picture is in.
  void SetFacebookFriend(const std::string& facebookId, const std::string& name);
  // Makes this walker the one with the social pinpoint.
  void SetSocialPinpoint();

  void Awake() override;
  void Start() override;

 private:
  // The first non-empty template of the list in a random order; empty when
  // there is none.
  static engine::Prefab DrawLook(const std::vector<engine::Prefab>& looks);
};

}  // namespace game
