#include "game/startup/LoadingSceneScript.h"

#include "engine/ContentBundles.h"
#include "engine/World.h"

namespace game {
namespace {
struct LoaderInitState {
  bool initiated = false;
};
}  // namespace

bool& LoadingSceneScript::AssetBundlesInitiated() {
  return engine::World::Current().State<LoaderInitState>().initiated;
}

engine::Routine LoadingSceneScript::InitAssetBundles(std::string assetBundleServer) {
  if (AssetBundlesInitiated()) co_return;
  co_await InitializeLoader(std::move(assetBundleServer));
}

// The flag is set only when the manifest arrived: after a failed fetch the
// next user of a bundle tries again instead of every bundle failing for the
// rest of the run. A fetch already running is shared, not repeated.
engine::Routine LoadingSceneScript::InitializeLoader(std::string assetBundleServer) {
  engine::ContentBundles::SetBaseAddress(assetBundleServer + ASSET_BUNDLE_SERVER_PATH);
  auto manifest = engine::ContentBundles::Initialize();
  co_await manifest;
  if (manifest->succeeded()) AssetBundlesInitiated() = true;
}

}  // namespace game
