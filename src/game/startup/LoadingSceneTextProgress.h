#pragma once
// The loading screen's texts, which the backend may send per language.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class LoadingSceneTextProgress : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultText = "Loading...";

  std::vector<std::string> Texts{kDefaultText};
  engine::Ref<engine::TextLabel> Text;

  // Replaces the texts; an empty list gives the single default text.
  void SetTexts(const std::vector<std::string>& texts);

  void Start() override;

 private:
  void Show();
};

}  // namespace game
