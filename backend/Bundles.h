#pragma once
// The content-bundle server and the picture files, served by GET from the
// seed folders, and the "get_asset_bundle.php" answer that names a scene's
// bundle.
//
// Bundles live below a root folder ("assetbundles_19"): every folder under
// the root that holds a "bundle.json" is a bundle, named by its path below
// the root ("popups/shop.hd" is the "hd" variant of "popups/shop"). The
// manifest of a root lists every bundle with a hash and its files' SHA-256
// digests; it is built from the folder on each request, so the files and
// their digests always agree.
//
//   GET /bundles/<root>/manifest.json
//   GET /bundles/<root>/<bundle>/<file>
//   GET /images/<file>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace backend {

class Bundles {
 public:
  using Wait = std::function<void(std::chrono::milliseconds)>;

  static constexpr const char* kScript = "get_asset_bundle.php";
  // Scenes that ship inside the app; their answer tells the client to load
  // them itself.
  static constexpr int kLocalSceneCode = 2;
  static constexpr int kUnknownSceneCode = 1;

  // bundles_dir holds the roots and "local_scenes.json"; wait sleeps for a
  // fault's delay unless the server stops first.
  Bundles(std::filesystem::path bundles_dir, std::filesystem::path images_dir, Wait wait);

  // Adds the GET routes. The static mount answers first, so these folders
  // must not exist below the static folder.
  void Install(httplib::Server& http);

  // The reply of "get_asset_bundle.php" ("s" = scene name). server_url is
  // the backend's base address; bundles are under its "bundles/".
  Reply AssetBundleReply(const ScriptCall& call, const std::string& server_url) const;

  // The manifest of a root, none when the root does not exist.
  std::optional<nlohmann::ordered_json> Manifest(const std::string& root) const;
  // The bundle (without its variant) that holds the scene.
  std::optional<std::string> BundleOfScene(const std::string& scene) const;

  // The next GETs of path ("bundles/assetbundles_19/manifest.json",
  // "images/red.png"; no leading "/", no query) get the fault: `times`
  // calls, or every call until cleared.
  void InjectFault(const std::string& path, Fault fault, std::optional<int> times = std::nullopt);
  void ClearFaults();
  // Paths of the GETs received, in arrival order, faulted ones included.
  std::vector<std::string> Requested() const;
  std::size_t CountRequested(const std::string& path) const;
  void ClearRequested();
  // A file below the images folder ("red.png"); 404 when there is none.
  Reply ServeImage(const std::string& relative) const;

 private:
  struct PendingFault {
    Fault fault;
    std::optional<int> remaining;
  };

  // The served file for a path below a folder; none when it is not a plain
  // file there.
  std::optional<std::filesystem::path> FileBelow(const std::filesystem::path& folder,
                                                 const std::string& relative) const;
  Reply ServeBundlePath(const std::string& relative) const;
  std::optional<Fault> TakeFault(const std::string& path);
  void Record(const std::string& path);

  std::filesystem::path bundles_dir_;
  std::filesystem::path images_dir_;
  Wait wait_;

  std::mutex faults_mutex_;
  std::map<std::string, std::deque<PendingFault>> faults_;
  mutable std::mutex requested_mutex_;
  std::vector<std::string> requested_;
};

}  // namespace backend
