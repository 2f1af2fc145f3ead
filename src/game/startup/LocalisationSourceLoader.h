#pragma once
// Loads the game's texts at start-up: the language-source template from the
// shared content bundle, added to the localisation library so that later
// term lookups see the downloaded texts.
#include <string>

#include "engine/Behaviour.h"
#include "game/common/SharedBundle.h"

namespace game {

class LocalisationSourceLoader : public engine::Behaviour {
 public:
  static constexpr const char* kBundleName = kSharedBundle;
  static constexpr const char* kObjectName = "LocalisationSourceLoader";
  static constexpr const char* kLoadedLog = "Language source loaded from ";
  static constexpr const char* kNotLoadedLog = "Language source could not be loaded from ";

  // The bundle server's base address, from the current-scene reply.
  std::string AssetBundleServer;

  // A loader on an object of its own that survives scene changes; it runs on
  // its first frame. The caller does not wait for it.
  static LocalisationSourceLoader* Load(const std::string& assetBundleServer);

  void Start() override;

 private:
  engine::Routine Run();
};

}  // namespace game
