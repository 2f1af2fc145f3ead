#include "backend/Bundles.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "backend/HttpReplies.h"
#include "backend/Signature.h"

namespace backend {
namespace {

constexpr const char* kDescriptionFile = "bundle.json";
constexpr const char* kManifestFile = "manifest.json";
constexpr const char* kLocalScenesFile = "local_scenes.json";
constexpr const char* kBundlesPrefix = "bundles/";
constexpr const char* kImagesPrefix = "images/";

// Plain names only: no dot files, no "..", nothing a path could climb with.
bool SafeSegment(const std::string& s) {
  if (s.empty() || s.front() == '.') return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    out.push_back(
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return out;
    start = slash + 1;
  }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsPlainFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

bool IsPlainFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() ==
         std::filesystem::file_type::directory;
}

std::string ContentType(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".json") return kJsonType;
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".txt") return "text/plain";
  return "application/octet-stream";
}

Reply NotFound() { return Reply::Text("Not Found", "text/plain", 404); }

// A bundle's name without its variant: "popups/shop.hd" -> "popups/shop".
std::string WithoutVariant(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

// Every bundle below a root: its name and folder, sorted by name.
std::map<std::string, std::filesystem::path> BundlesBelow(const std::filesystem::path& root) {
  std::map<std::string, std::filesystem::path> out;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename() != kDescriptionFile || !IsPlainFile(it->path())) continue;
    const auto folder = it->path().parent_path();
    const std::string name = std::filesystem::relative(folder, root, error).generic_string();
    const auto parts = Split(name);
    if (error || !std::all_of(parts.begin(), parts.end(), SafeSegment)) continue;
    out.emplace(name, folder);
  }
  return out;
}

}  // namespace

Bundles::Bundles(std::filesystem::path bundles_dir, std::filesystem::path images_dir, Wait wait)
    : bundles_dir_(std::move(bundles_dir)),
      images_dir_(std::move(images_dir)),
      wait_(std::move(wait)) {}

void Bundles::Install(httplib::Server& http) {
  auto route = [this](const std::string& prefix,
                      Reply (Bundles::*serve)(const std::string&) const) {
    return [this, prefix, serve](const httplib::Request& request, httplib::Response& response) {
      const std::string relative = request.matches[1];
      const std::string path = prefix + relative;
      Record(path);
      if (const auto fault = TakeFault(path)) {
        if (fault->delay.count() > 0 && wait_) wait_(fault->delay);
        if (fault->kind == Fault::Kind::Drop) return Drop(response, "application/octet-stream");
        if (fault->reply) return Send(*fault->reply, response);
      }
      Send((this->*serve)(relative), response);
    };
  };
  http.Get(R"(/bundles/(.+))", route(kBundlesPrefix, &Bundles::ServeBundlePath));
  http.Get(R"(/images/(.+))", route(kImagesPrefix, &Bundles::ServeImage));
}

Reply Bundles::AssetBundleReply(const ScriptCall& call, const std::string& server_url) const {
  const std::string scene = call.Field("s").value_or("");
  if (scene.empty()) {
    return Reply::Json(Envelope({{"message", "no scene name"}}, false, kUnknownSceneCode));
  }
  if (const auto bundle = BundleOfScene(scene)) {
    nlohmann::ordered_json data;
    data["asset_bundle_name"] = *bundle;
    data["asset_bundle_server"] = server_url + kBundlesPrefix;
    return Reply::Json(Envelope(data));
  }
  const auto local = ReadFile(bundles_dir_ / kLocalScenesFile);
  const auto names = nlohmann::json::parse(local.value_or("[]"), nullptr, false);
  if (names.is_array() && std::find(names.begin(), names.end(), scene) != names.end()) {
    return Reply::Json(Envelope(nlohmann::ordered_json::object(), true, kLocalSceneCode));
  }
  return Reply::Json(Envelope({{"message", "unknown scene"}}, false, kUnknownSceneCode));
}

std::optional<nlohmann::ordered_json> Bundles::Manifest(const std::string& root) const {
  if (!SafeSegment(root) || !IsPlainFolder(bundles_dir_ / root)) return std::nullopt;
  nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
  for (const auto& [name, folder] : BundlesBelow(bundles_dir_ / root)) {
    std::map<std::string, std::string> digests;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string file = entry.path().filename().string();
      if (!SafeSegment(file) || !IsPlainFile(entry.path())) continue;
      if (const auto bytes = ReadFile(entry.path())) digests[file] = Sha256Hex(*bytes);
    }
    std::string listing;
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (const auto& [file, digest] : digests) {
      listing.append(file).append(":").append(digest).append("\n");
      files[file] = digest;
    }
    bundles[name] = {{"hash", Sha256Hex(listing)}, {"files", files}};
  }
  return nlohmann::ordered_json{{"bundles", bundles}};
}

std::optional<std::string> Bundles::BundleOfScene(const std::string& scene) const {
  std::error_code error;
  for (const auto& root : std::filesystem::directory_iterator(bundles_dir_, error)) {
    if (!IsPlainFolder(root.path())) continue;
    for (const auto& [name, folder] : BundlesBelow(root.path())) {
      const auto json =
          nlohmann::json::parse(ReadFile(folder / kDescriptionFile).value_or(""), nullptr, false);
      if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) continue;
      const auto& scenes = json["scenes"];
      if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end())
        return WithoutVariant(name);
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Bundles::FileBelow(const std::filesystem::path& folder,
                                                        const std::string& relative) const {
  std::filesystem::path path = folder;
  for (const auto& part : Split(relative)) {
    if (!SafeSegment(part)) return std::nullopt;
    path /= part;
  }
  if (!IsPlainFile(path)) return std::nullopt;
  return path;
}

Reply Bundles::ServeBundlePath(const std::string& relative) const {
  const auto parts = Split(relative);
  if (parts.size() == 2 && parts[1] == kManifestFile) {
    const auto manifest = Manifest(parts[0]);
    return manifest ? Reply::Json(*manifest) : NotFound();
  }
  // Only files of a bundle folder: root, at least one name segment, file.
  if (parts.size() < 3) return NotFound();
  const auto path = FileBelow(bundles_dir_, relative);
  if (!path || !IsPlainFile(path->parent_path() / kDescriptionFile)) return NotFound();
  const auto bytes = ReadFile(*path);
  return bytes ? Reply{200, *bytes, ContentType(*path)} : NotFound();
}

Reply Bundles::ServeImage(const std::string& relative) const {
  const auto path = FileBelow(images_dir_, relative);
  if (!path) return NotFound();
  const auto bytes = ReadFile(*path);
  return bytes ? Reply{200, *bytes, ContentType(*path)} : NotFound();
}

void Bundles::InjectFault(const std::string& path, Fault fault, std::optional<int> times) {
  if (times && *times <= 0) throw std::invalid_argument("a fault needs at least one call");
  std::lock_guard lock(faults_mutex_);
  faults_[path].push_back({std::move(fault), times});
}

void Bundles::ClearFaults() {
  std::lock_guard lock(faults_mutex_);
  faults_.clear();
}

std::optional<Fault> Bundles::TakeFault(const std::string& path) {
  std::lock_guard lock(faults_mutex_);
  const auto it = faults_.find(path);
  if (it == faults_.end() || it->second.empty()) return std::nullopt;
  auto& pending = it->second.front();
  Fault fault = pending.fault;
  if (pending.remaining && --*pending.remaining == 0) it->second.pop_front();
  return fault;
}

void Bundles::Record(const std::string& path) {
  std::lock_guard lock(requested_mutex_);
  requested_.push_back(path);
}

std::vector<std::string> Bundles::Requested() const {
  std::lock_guard lock(requested_mutex_);
  return requested_;
}

std::size_t Bundles::CountRequested(const std::string& path) const {
  std::lock_guard lock(requested_mutex_);
  return static_cast<std::size_t>(std::count(requested_.begin(), requested_.end(), path));
}

void Bundles::ClearRequested() {
  std::lock_guard lock(requested_mutex_);
  requested_.clear();
}

}  // namespace backend
