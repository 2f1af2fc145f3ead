/*
 * Reads popup parameters with a default for missing ones, fills the numbered marks of translated
 * texts, and builds the slider and picture layouts with their parts already linked.
 */
#include "game/passport/AskForCoinsParts.h"

#include <charconv>

#include "engine/SpriteRenderer.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/passport/ProfileImageScript.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace game::ask_for_coins {

std::string Text(const std::optional<Bundle>& bundle, const char* key, std::string fallback) {
  if (!bundle) return fallback;
  const auto it = bundle->find(key);
  return it == bundle->end() ? fallback : it->second;
}

int64_t Whole(const std::optional<Bundle>& bundle, const char* key, int64_t fallback) {
  if (!bundle) return fallback;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return fallback;
  int64_t value = 0;
  const char* end = it->second.data() + it->second.size();
  // The number must take up the whole text: "250" gives 250, while "250x", "+250", an empty text
  // and a value too large for int64_t give 0.
  const auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

std::string Term(const char* key, const std::string& first, const std::string& second) {
  std::string text = TrekvaleManager::GetTranslatedTerm(key);
  // Replaces the first occurrence of each mark and leaves a text without marks as it is. With
  // "Ann" and "300", "[0] has [1]" becomes "Ann has 300".
  if (const size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, first);
  if (const size_t at = text.find("[1]"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

SliderScript* BuildSlider(engine::Transform* parent, engine::Vector3 at) {
  engine::GameObject* track = scene::Child("Slider", parent, at);
  scene::Sprite(track, "SliderTrack")->size = {4, 0.3f};
  engine::GameObject* knob =
      scene::Button("SliderButton", track->transform(), {0, 0, -0.01f}, {0.6f, 0.6f});
  auto* slider = track->AddComponent<SliderScript>();
  auto* knobScript = knob->AddComponent<SliderButtonScript>();
  // Knob and slider point at each other, so both components must exist before either link is set.
  knobScript->Slider = slider;
  slider->SliderButton = knobScript;
  // The track is 4 wide around its own centre, so a travel from -2 to 2 covers all of it. A change
  // to the track's width needs these two limits changed with it.
  slider->LeftMost = -2;
  slider->RightMost = 2;
  slider->ValueText = scene::Label("AmountText", track->transform(), {0, -0.6f, -0.01f});
  return slider;
}

ProfileImageScript* BuildPicture(const std::string& name, engine::Transform* parent,
                                 engine::Vector3 at) {
  engine::GameObject* picture = scene::Child(name, parent, at);
  auto* image = picture->AddComponent<ProfileImageScript>();
  image->Image =
      scene::Child("Image", picture->transform())->AddComponent<engine::SpriteRenderer>();
  image->MeasureImage = scene::Sprite(scene::Child("Frame", picture->transform()), "FriendFrame");
  return image;
}

}  // namespace game::ask_for_coins
