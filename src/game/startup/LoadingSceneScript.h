#pragma once
// The loading scene's component. Its statics hold the once-per-run
// initialisation of the content-bundle loader that scene loading, the
// language source and content-bundle popups share.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace game {

class LoadingSceneScript : public engine::Behaviour {
 public:
  // Appended to the bundle server's address.
  static constexpr const char* ASSET_BUNDLE_SERVER_PATH = "assetbundles_19/";

  // The loader has its server address and manifest.
  static bool& AssetBundlesInitiated();

  // Initialises the loader with the server unless that has happened in this
  // run; await it from a routine.
  static engine::Routine InitAssetBundles(std::string assetBundleServer);
  // Gives the loader the address and waits for its manifest without looking
  // at the flag; sets the flag once the manifest is there.
  static engine::Routine InitializeLoader(std::string assetBundleServer);
};

}  // namespace game
