/*
 * Fetches a server manifest, downloads the bundles it lists and turns their contents into scenes,
 * templates, texts and sprites. A bundle load resolves the asked name to a variant, starts a job
 * that takes each file from disk or network after a digest check, then builds the bundle from its
 * description and finishes the operation. The scene, template, text and sprite loads chain onto
 * that operation through OnDone. All of them share one state object kept by the current World,
 * which callbacks look up again when they run. The manifest must have arrived before a bundle not
 * yet loaded can be requested.
 */
#include "engine/ContentBundles.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/WebRequest.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr const char* kManifestFile = "manifest.json";
constexpr const char* kDescriptionFile = "bundle.json";
constexpr const char* kCacheFolder = "bundles";
constexpr double kDefaultTimeout = 30;
// A bundle's files (scenes' images, sounds) run larger than a reply.
constexpr size_t kFileMaxBytes = size_t{256} << 20;

// One bundle as the manifest lists it. The hash may be empty, since ParseManifest does not insist
// on it; here it only helps name the cache folder and is passed on to the bundle. The files hold
// at least the description file, or the entry would have been skipped.
struct ManifestEntry {
  std::string hash;
  std::map<std::string, std::string> files;  // file name -> SHA-256, lower-case hex
};

using Manifest = std::map<std::string, ManifestEntry>;

}  // namespace

// The loader's whole state. Bundles move from `loading` to `loaded` when assembled, and leave
// `loading` without a trace in `loaded` when they fail, so a failed name can be asked for again.
struct BundleLoader {
  std::vector<std::string> activeVariants;
  std::string base;
  // Unset until a fetch succeeds; a later successful fetch replaces it as a whole.
  std::optional<Manifest> manifest;
  std::shared_ptr<ManifestOperation> manifestFetch;  // while running
  double timeout = kDefaultTimeout;
  std::map<std::string, ContentBundles::SceneBuilderFromBundle> sceneBuilders;
  std::map<std::string, ContentBundles::TemplateBuilderFromBundle> templateBuilders;
  // Keyed by the name asked for, not the full name. A bundle loaded as "popups/shop" therefore
  // stays the same one after the active variants or the manifest change, and asking for
  // "popups/shop.hd" as well loads a second copy.
  std::map<std::string, std::shared_ptr<const ContentBundle>> loaded;
  // Keyed like `loaded`; lets a second request for the same name join the running download.
  std::map<std::string, std::shared_ptr<BundleLoadOperation>> loading;
  // Scenes made loadable by a loaded bundle, and that bundle.
  std::map<std::string, std::shared_ptr<const ContentBundle>> sceneSources;
  // Set once the scene system has been given the lookup, so it is handed over once per state
  // object.
  bool fallbackInstalled = false;

  static BundleLoader& Get() { return World::Current().State<BundleLoader>(); }
  // The bundle from its files; null with the reason when its description
  // is unusable.
  static std::shared_ptr<ContentBundle> Make(std::string name, std::string fullName,
                                             std::string variant, std::string hash,
                                             std::map<std::string, std::string> files,
                                             std::string& why);
};

namespace {

// The digest as lower-case hex, high half of each byte first: 0xAF gives "af". On failure the
// result is empty, which can't equal a 64-digit digest from the manifest, so callers comparing
// digests see a mismatch.
std::string Sha256Hex(std::string_view data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

// One path segment of letters, digits, dot, underscore and hyphen. "." and ".." pass the character
// test, so they are refused by name; a slash or an empty string is refused too.
bool SafeSegment(std::string_view s) {
  if (s.empty() || s == "." || s == "..") return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

// Names go into addresses; only plain path segments are taken.
bool SafeBundleName(const std::string& name) {
  // Checks each piece between slashes: "popups/shop.hd" is tested as "popups" and then "shop.hd".
  // A leading, trailing or doubled slash yields an empty piece and fails, as does "../shop".
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string_view seg(name.data() + start,
                         (slash == std::string::npos ? name.size() : slash) - start);
    if (!SafeSegment(seg)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Upper-case digits are refused because the digests are later compared as plain strings with the
// lower-case output of Sha256Hex; an upper-case digest would never match.
bool IsHexDigest(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Only a broken outer shape fails the whole manifest, with the reason in `error`. A bad entry is
// dropped with a warning and the rest stay usable, so a returned manifest may be empty.
std::optional<Manifest> ParseManifest(const std::string& text, std::string& error) {
  // The last argument turns exceptions off; bad text comes back as a discarded value, tested next.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the manifest is not a JSON object";
    return std::nullopt;
  }
  auto bundles = j.find("bundles");
  if (bundles == j.end() || !bundles->is_object()) {
    error = "the manifest has no \"bundles\" object";
    return std::nullopt;
  }
  Manifest out;
  for (auto it = bundles->begin(); it != bundles->end(); ++it) {
    const std::string& name = it.key();
    auto skip = [&](const std::string& why) {
      std::string line = "Content bundle manifest: skipped '";
      line.append(name).append("': ").append(why);
      Debug::LogWarning(line);
    };
    if (!SafeBundleName(name)) {
      skip("not a plain bundle name");
      continue;
    }
    if (!it->is_object() || !it->contains("files") || !(*it)["files"].is_object()) {
      skip("no file list");
      continue;
    }
    ManifestEntry entry;
    // A missing or non-string hash is tolerated and leaves the field empty.
    if (auto h = it->find("hash"); h != it->end() && h->is_string())
      entry.hash = h->get<std::string>();
    bool ok = true;
    for (auto f = (*it)["files"].begin(); f != (*it)["files"].end(); ++f) {
      // File names become part of an address, so they must be a single segment, without slashes.
      // The type test has to come before the digest is read as a string.
      if (!SafeSegment(f.key()) || !f->is_string() || !IsHexDigest(f->get<std::string>())) {
        skip("bad file entry '" + f.key() + "'");
        // The inner loop can't continue the outer one, so the flag carries the refusal out: one
        // bad file drops the whole bundle, not just that file.
        ok = false;
        break;
      }
      entry.files[f.key()] = f->get<std::string>();
    }
    if (!ok) continue;
    // BundleLoader::Make reads the description with at(), which would throw if it were absent;
    // this check is what guarantees it is there.
    if (!entry.files.count(kDescriptionFile)) {
      skip(std::string("no ") + kDescriptionFile);
      continue;
    }
    out.emplace(name, std::move(entry));
  }
  return out;
}

// None when the file can't be opened, which BundleJob::Run takes as "not cached". An empty file
// gives an empty string, not none.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written aside and renamed, so a crash mid-write never leaves a short file
// under the real name (the digest check would catch it, but needlessly).
void WriteCacheFile(const std::filesystem::path& path, const std::string& bytes) {
  // An error here is not tested, as it shows up when the stream below fails to open and write.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  auto tmp = path;
  tmp += ".part";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      Debug::LogWarning("Content bundle cache: could not write " + path.filename().string());
      return;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) Debug::LogWarning("Content bundle cache: could not store " + path.filename().string());
}

// The manifest hash is part of the folder's name, so a bundle published with a new hash starts in
// a new folder. Hashing the joined text also turns slashes in bundle names into one flat folder
// name. An empty result means no disk cache, and BundleJob tests for that.
std::filesystem::path BundleCacheDir(const std::string& fullName, const std::string& variant,
                                     const std::string& hash) {
  auto root = ContentBundles::CacheFolder();
  if (root.empty()) return {};
  return std::filesystem::path(root) / Sha256Hex(fullName + '\n' + variant + '\n' + hash);
}

// "popups/ShopPopup" gives "ShopPopup"; a name without a slash is returned whole.
std::string LastSegment(const std::string& name) {
  size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// An absent key counts as an empty list and succeeds; false means the key is there with the wrong
// shape. `out` may then be partly filled, so the caller must discard it.
bool ReadStringList(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  for (auto& v : *it) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

// Same contract as ReadStringList, for an object whose values are all strings.
bool ReadStringMap(const nlohmann::json& j, const char* key,
                   std::map<std::string, std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_object()) return false;
  for (auto v = it->begin(); v != it->end(); ++v) {
    if (!v->is_string()) return false;
    out[v.key()] = v->get<std::string>();
  }
  return true;
}

// One bundle download: every file of its manifest entry, from the disk
// cache when a good copy is there, else from the server.
struct BundleJob : std::enable_shared_from_this<BundleJob> {
  std::shared_ptr<BundleLoadOperation> op;
  std::string name, fullName, variant;
  // A copy, so a manifest replaced during the download does not change which files and digests
  // this job expects.
  ManifestEntry entry;
  std::filesystem::path cacheDir;
  std::map<std::string, std::string> files;
  std::vector<std::shared_ptr<WebRequest>> requests;
  // Files still to arrive from the server. Run counts all of them before sending the first
  // request, so an early reply can't bring this to zero too soon.
  size_t pending = 0;
  bool failed = false;

  // Ends the job once; later calls do nothing. The flag is set before the aborts so that a
  // completion they may trigger is ignored by Arrived. The name leaves `loading` before Finish
  // runs the listeners, so a listener that asks for the bundle again starts a new job instead of
  // joining the failed one.
  void Fail(const std::string& why) {
    if (failed) return;
    failed = true;
    for (auto& r : requests) r->Abort();
    Debug::LogError("Content bundle '" + name + "' could not be loaded: " + why);
    BundleLoader::Get().loading.erase(name);
    op->Finish(why);
  }

  // Sorts the files into those good on disk, kept at once, and those to request. When everything
  // is on disk the job completes inside this call, before LoadBundle returns.
  void Run() {
    auto& st = BundleLoader::Get();
    for (auto& [file, digest] : entry.files) {
      if (!cacheDir.empty()) {
        auto path = cacheDir / Sha256Hex(file);
        if (auto bytes = ReadFile(path)) {
          // A cached copy counts only if its digest matches the manifest; a damaged one is deleted
          // and the file falls through to the download.
          if (Sha256Hex(*bytes) == digest) {
            files[file] = std::move(*bytes);
            continue;
          }
          std::error_code ec;
          std::filesystem::remove(path, ec);
        }
      }
      ++pending;
      auto request = WebRequest::Get(st.base + fullName + "/" + file);
      request->set_timeout(st.timeout);
      request->set_maxBytes(kFileMaxBytes);
      // LoadBundle keeps no reference to the job, so the callbacks' shared pointers are what keep
      // it alive until the replies come.
      auto self = shared_from_this();
      std::string fileName = file, want = digest;
      request->OnComplete(
          [self, fileName, want](WebRequest& r) { self->Arrived(r, fileName, want); });
      requests.push_back(request);
    }
    if (pending == 0) {
      Assemble();
      return;
    }
    // Sent after the list is complete, so a failure of one can abort the rest.
    for (auto& r : requests) r->SendWebRequest();
  }

  void Arrived(WebRequest& r, const std::string& file, const std::string& digest) {
    // Another file has already failed the job, so its operation is finished and this reply no
    // longer matters.
    if (failed) return;
    if (!r.error().empty()) return Fail(file + ": " + r.error());
    // Checked before the bytes are kept or cached, so neither memory nor disk receives a file that
    // differs from the manifest.
    if (Sha256Hex(r.text()) != digest) return Fail(file + " is corrupt (digest mismatch)");
    files[file] = r.text();
    if (!cacheDir.empty()) WriteCacheFile(cacheDir / Sha256Hex(file), r.text());
    --pending;
    // The extra one in the divisor holds progress below 1 until Finish. With four files of which
    // one was on disk, the first arrival leaves two pending and gives (4 - 2) / 5 = 0.4; the last
    // gives 0.8.
    op->SetProgress(static_cast<float>(entry.files.size() - pending) /
                    static_cast<float>(entry.files.size() + 1));
    if (pending == 0) Assemble();
  }

  // Runs once every file is in `files`, which is moved out here. The bundle is stored in `loaded`
  // and in the result before Finish, because the listeners run inside Finish and read both;
  // LoadTemplateAsync looks the bundle up in `loaded`.
  void Assemble() {
    std::string why;
    std::shared_ptr<const ContentBundle> b =
        BundleLoader::Make(name, fullName, variant, entry.hash, std::move(files), why);
    if (!b) return Fail(why);
    auto& st = BundleLoader::Get();
    st.loaded[name] = b;
    st.loading.erase(name);
    op->result_ = b;
    op->Finish();
  }
};

// Gives the scene system a way to find bundle scenes by name. The lookup reads the maps each time
// it is called, so scenes added by later bundles are found without installing it again.
void InstallSceneSource() {
  auto& st = BundleLoader::Get();
  if (st.fallbackInstalled) return;
  st.fallbackInstalled = true;
  World::Current().scenes().SetFallbackSource([](const std::string& scene) -> SceneBuilder {
    auto& s = BundleLoader::Get();
    auto src = s.sceneSources.find(scene);
    auto builder = s.sceneBuilders.find(scene);
    // A scene needs both a loaded bundle that lists it and a registered builder; lacking either,
    // the answer is an empty builder.
    if (src == s.sceneSources.end() || builder == s.sceneBuilders.end()) return {};
    auto bundle = src->second;
    auto build = builder->second;
    // The returned builder owns its bundle and a copy of the registered function, so it stays
    // valid if the maps change before it runs.
    return [bundle, build](Scene& sc) { build(sc, *bundle); };
  });
}

// Runs fn with the loaded bundle, or fails op with the load's reason.
template <class Op, class Fn>
void WithBundle(const std::shared_ptr<Op>& op, const std::string& bundle, Fn fn) {
  // LoadBundle logs its own failures, so the callback only passes the reason on to `op`. For a
  // bundle already loaded, fn runs before this function returns.
  auto load = ContentBundles::LoadBundle(bundle);
  // The callback lives in the load and runs while it does; holding the load
  // from it would keep both alive for good if the world ends mid-load.
  load->OnDone([op, raw = load.get(), fn] {
    if (!raw->succeeded()) {
      op->Finish(raw->error());
      return;
    }
    fn(*raw->result());
  });
}

}  // namespace

// ---- ContentBundle --------------------------------------------------------

std::shared_ptr<ContentBundle> BundleLoader::Make(std::string name, std::string fullName,
                                                  std::string variant, std::string hash,
                                                  std::map<std::string, std::string> files,
                                                  std::string& why) {
  // Parses without exceptions, as ParseManifest does.
  auto j = nlohmann::json::parse(files.at(kDescriptionFile), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = std::string(kDescriptionFile) + " is not a JSON object";
    return nullptr;
  }
  auto b = std::make_shared<ContentBundle>();
  // Reads straight into the new bundle; on a malformed list the half-filled object is dropped with
  // the return.
  if (!ReadStringList(j, "scenes", b->scenes_) || !ReadStringList(j, "templates", b->templates_) ||
      !ReadStringMap(j, "sprites", b->sprites_) || !ReadStringMap(j, "texts", b->texts_)) {
    why = std::string(kDescriptionFile) + " has a malformed list";
    return nullptr;
  }
  // Every sprite and text must name a file the bundle really has. Text and GetSprite rely on this
  // when they call at() on the files.
  for (auto* m : {&b->sprites_, &b->texts_})
    for (auto& [asset, file] : *m)
      if (!files.count(file)) {
        why = "asset '";
        why.append(asset).append("' names a missing file '").append(file).append("'");
        return nullptr;
      }
  // The moves come last because the checks above still read `files`.
  b->name_ = std::move(name);
  b->fullName_ = std::move(fullName);
  b->variant_ = std::move(variant);
  b->hash_ = std::move(hash);
  b->files_ = std::move(files);
  return b;
}

bool ContentBundle::HasScene(const std::string& scene) const {
  return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end();
}

bool ContentBundle::HasTemplate(const std::string& name) const {
  return std::find(templates_.begin(), templates_.end(), name) != templates_.end();
}

// Returns a copy of the file's bytes under the asset's name, not the file's name.
std::optional<std::string> ContentBundle::Text(const std::string& name) const {
  auto t = texts_.find(name);
  if (t == texts_.end()) return std::nullopt;
  return files_.at(t->second);
}

std::shared_ptr<Sprite> ContentBundle::GetSprite(const std::string& name,
                                                 std::string* error) const {
  // Later calls share the sprite made by the first, so a change to it is seen by everyone holding
  // it. Failures are not remembered, and a bad image is decoded again on each call.
  if (auto d = decoded_.find(name); d != decoded_.end()) return d->second;
  auto s = sprites_.find(name);
  if (s == sprites_.end()) {
    if (error) *error = "no sprite '" + name + "'";
    return nullptr;
  }
  std::string why;
  auto tex = ImageDecoder::Decode(files_.at(s->second), &why);
  if (!tex) {
    if (error) *error = "sprite '" + name + "' does not decode: " + why;
    return nullptr;
  }
  tex->name = name;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = std::move(tex);
  decoded_[name] = sprite;
  return sprite;
}

// ---- operations -------------------------------------------------------------

void BundleOperation::Finish(std::string error) {
  if (done_) return;
  error_ = std::move(error);
  done_ = true;
  progress_ = 1;
  // The list is emptied before the listeners run, and `done_` is already set, so a listener that
  // calls OnDone again has its function run at once rather than added to the list being walked.
  auto then = std::move(then_);
  then_.clear();
  for (auto& fn : then) fn();
}

void BundleOperation::OnDone(std::function<void()> fn) {
  if (done_) {
    fn();
    return;
  }
  then_.push_back(std::move(fn));
}

// LoadSceneAsync calls Finish on this operation only for a failure; a successful load is seen
// through the scene load it holds.
bool BundleSceneOperation::isDone() const { return done_ || (load_ && load_->isDone()); }

float BundleSceneOperation::progress() const {
  if (done_) return 1.0f;
  // The floor stops progress from dropping when the scene load takes over and starts from a low
  // value. Before that the download is scaled, so half a download shows as 0.45.
  if (load_) return std::max(0.9f, load_->progress());
  // The download is held weakly and may be gone, in which case progress reads 0.
  auto download = download_.lock();
  return download ? 0.9f * download->progress() : 0.0f;
}

bool BundleSceneOperation::succeeded() const {
  return isDone() && error_.empty() && (!load_ || load_->succeeded());
}

// May be called before the scene load exists; the choice is kept and Start applies it.
void BundleSceneOperation::set_allowSceneActivation(bool allow) {
  allow_ = allow;
  if (load_) load_->allowSceneActivation = allow;
}

void BundleSceneOperation::Start(std::shared_ptr<SceneLoadOperation> load) {
  load_ = std::move(load);
  load_->allowSceneActivation = allow_;
}

// ---- loader -----------------------------------------------------------------

void ContentBundles::SetActiveVariants(std::vector<std::string> variants) {
  BundleLoader::Get().activeVariants = std::move(variants);
}

const std::vector<std::string>& ContentBundles::ActiveVariants() {
  return BundleLoader::Get().activeVariants;
}

void ContentBundles::RegisterScene(const std::string& name, SceneBuilderFromBundle builder) {
  BundleLoader::Get().sceneBuilders[name] = std::move(builder);
}

void ContentBundles::RegisterTemplate(const std::string& name, TemplateBuilderFromBundle builder) {
  BundleLoader::Get().templateBuilders[name] = std::move(builder);
}

bool ContentBundles::IsTemplateRegistered(const std::string& name) {
  return BundleLoader::Get().templateBuilders.count(name) > 0;
}

bool ContentBundles::IsSceneRegistered(const std::string& name) {
  return BundleLoader::Get().sceneBuilders.count(name) > 0;
}

// An empty address stays empty, which Initialize reports as having no server. The added slash
// matters because file and bundle names are appended directly.
void ContentBundles::SetBaseAddress(const std::string& url) {
  auto& base = BundleLoader::Get().base;
  base = url;
  if (!base.empty() && base.back() != '/') base += '/';
}

const std::string& ContentBundles::BaseAddress() { return BundleLoader::Get().base; }

std::shared_ptr<ManifestOperation> ContentBundles::Initialize() {
  auto& st = BundleLoader::Get();
  // Joins a running fetch even if the base address has changed since it began.
  if (st.manifestFetch && !st.manifestFetch->isDone()) return st.manifestFetch;
  auto op = std::make_shared<ManifestOperation>();
  if (st.base.empty()) {
    Debug::LogError("Content bundle manifest could not be loaded: no bundle server address");
    op->Finish("no bundle server address");
    return op;
  }
  st.manifestFetch = op;
  std::string url = st.base + kManifestFile;
  auto request = WebRequest::Get(url);
  request->set_timeout(st.timeout);
  request->OnComplete([op, url](WebRequest& r) {
    auto& s = BundleLoader::Get();
    // Cleared before Finish, so a listener that calls Initialize again starts a new fetch.
    s.manifestFetch.reset();
    std::string why = r.error();
    std::optional<Manifest> manifest;
    // Parsed only when the transfer had no error; otherwise the transfer's own reason is kept. The
    // stored manifest is touched only after a parse succeeds.
    if (why.empty()) manifest = ParseManifest(r.text(), why);
    if (!manifest) {
      Debug::LogError("Content bundle manifest could not be loaded from " + url + ": " + why);
      op->Finish(why);
      return;
    }
    s.manifest = std::move(manifest);
    op->Finish();
  });
  request->SendWebRequest();
  return op;
}

bool ContentBundles::HasManifest() { return BundleLoader::Get().manifest.has_value(); }

std::vector<std::string> ContentBundles::ManifestBundles() {
  std::vector<std::string> out;
  if (auto& m = BundleLoader::Get().manifest)
    for (auto& [name, entry] : *m) out.push_back(name);
  return out;
}

// Variants are tried in order. With "hd" then "sd" active and only "popups/shop.sd" and
// "popups/shop" listed, "popups/shop" gives "popups/shop.sd". An empty result covers both an
// unknown name and a manifest not yet loaded.
std::string ContentBundles::Resolve(const std::string& bundle) {
  auto& st = BundleLoader::Get();
  if (!st.manifest) return {};
  for (auto& v : st.activeVariants) {
    std::string variant = bundle;
    variant.append(".").append(v);
    if (st.manifest->count(variant)) return variant;
  }
  return st.manifest->count(bundle) ? bundle : std::string();
}

// Three cases: a loaded bundle gives a new, already finished operation; a running load gives the
// shared one; anything else starts a job. A refusal comes back as a finished, failed operation,
// never as null.
std::shared_ptr<BundleLoadOperation> ContentBundles::LoadBundle(const std::string& bundle) {
  auto& st = BundleLoader::Get();
  if (auto l = st.loaded.find(bundle); l != st.loaded.end()) {
    auto op = std::make_shared<BundleLoadOperation>();
    op->result_ = l->second;
    op->Finish();
    return op;
  }
  if (auto l = st.loading.find(bundle); l != st.loading.end()) return l->second;

  auto op = std::make_shared<BundleLoadOperation>();
  // Captures by reference, so it may only be used within this call.
  auto fail = [&](const std::string& why) {
    Debug::LogError("Content bundle '" + bundle + "' could not be loaded: " + why);
    op->Finish(why);
    return op;
  };
  if (!st.manifest) return fail("the bundle manifest is not loaded");
  std::string full = Resolve(bundle);
  if (full.empty()) return fail("the manifest does not list it");

  auto job = std::make_shared<BundleJob>();
  job->op = op;
  job->name = bundle;
  job->fullName = full;
  // The full name is the asked name, a dot and the variant: "popups/shop.hd" asked as
  // "popups/shop" (11 characters) is cut from position 12, giving "hd".
  job->variant = full == bundle ? "" : full.substr(bundle.size() + 1);
  job->entry = st.manifest->at(full);
  job->cacheDir = BundleCacheDir(full, job->variant, job->entry.hash);
  // Must come before Run: a job served wholly from disk erases this entry while Run is still
  // going, and setting it afterwards would leave a finished load listed as running.
  st.loading[bundle] = op;
  job->Run();
  return op;
}

std::shared_ptr<const ContentBundle> ContentBundles::LoadedBundle(const std::string& bundle) {
  auto& st = BundleLoader::Get();
  auto l = st.loaded.find(bundle);
  return l == st.loaded.end() ? nullptr : l->second;
}

std::shared_ptr<BundleSceneOperation> ContentBundles::LoadSceneAsync(const std::string& bundle,
                                                                     const std::string& scene,
                                                                     LoadSceneMode mode,
                                                                     bool allowSceneActivation) {
  auto op = std::make_shared<BundleSceneOperation>();
  op->scene_ = scene;
  // Set before the load is requested, because a bundle already loaded starts the scene within this
  // call.
  op->set_allowSceneActivation(allowSceneActivation);
  auto fail = [bundle, scene](BundleSceneOperation& op, const std::string& why) {
    Debug::LogError("Scene '" + scene + "' could not be loaded from content bundle '" + bundle +
                    "': " + why);
    op.Finish(why);
  };
  auto load = LoadBundle(bundle);
  op->download_ = load;
  // The operation holds the load, and the load this callback: the callback
  // holds neither strongly, or an unfinished load would keep both for good.
  std::weak_ptr<BundleSceneOperation> weak = op;
  load->OnDone([weak, raw = load.get(), scene, mode, fail] {
    auto op = weak.lock();
    // If the caller dropped the operation, the bundle still loads and stays, but the scene is not
    // started.
    if (!op) return;
    if (!raw->succeeded()) return fail(*op, raw->error());
    auto b = raw->result();
    if (!b->HasScene(scene)) return fail(*op, "the bundle does not hold it");
    auto& st = BundleLoader::Get();
    if (!st.sceneBuilders.count(scene)) return fail(*op, "no builder is registered for it");
    // Recorded before the scene system is asked, since its lookup needs this entry. If two bundles
    // list the same scene, the one requested last supplies it.
    st.sceneSources[scene] = b;
    InstallSceneSource();
    op->Start(World::Current().scenes().LoadSceneAsync(scene, mode));
  });
  return op;
}

std::shared_ptr<TemplateLoadOperation> ContentBundles::LoadTemplateAsync(const std::string& bundle,
                                                                         const std::string& name) {
  auto op = std::make_shared<TemplateLoadOperation>();
  WithBundle(op, bundle, [op, bundle, name](const ContentBundle& b) {
    auto& st = BundleLoader::Get();
    std::string why;
    auto builder = st.templateBuilders.find(name);
    // The bundle is asked first, so its reason wins when the builder is missing as well.
    if (!b.HasTemplate(name))
      why = "the bundle does not hold it";
    else if (builder == st.templateBuilders.end())
      why = "no builder is registered for it";
    if (!why.empty()) {
      Debug::LogError("Template '" + name + "' could not be loaded from content bundle '" + bundle +
                      "': " + why);
      op->Finish(why);
      return;
    }
    // The prefab outlives this callback, so it takes a shared pointer to the bundle instead of the
    // reference `b`. The entry exists because Assemble stores it before finishing the load. The
    // builder is copied too, so registering another later leaves this prefab unchanged.
    auto shared = st.loaded.at(bundle);
    auto build = builder->second;
    op->result_ = Prefab(LastSegment(name), [shared, build] { return build(*shared); });
    op->Finish();
  });
  return op;
}

std::shared_ptr<TextLoadOperation> ContentBundles::LoadTextAsync(const std::string& bundle,
                                                                 const std::string& name) {
  // Finished already on return when the bundle is loaded; otherwise it completes with the
  // download.
  auto op = std::make_shared<TextLoadOperation>();
  WithBundle(op, bundle, [op, bundle, name](const ContentBundle& b) {
    auto text = b.Text(name);
    if (!text) {
      Debug::LogError("Text '" + name + "' could not be loaded from content bundle '" + bundle +
                      "': the bundle does not hold it");
      op->Finish("the bundle does not hold it");
      return;
    }
    op->result_ = std::move(*text);
    op->Finish();
  });
  return op;
}

std::shared_ptr<SpriteLoadOperation> ContentBundles::LoadSpriteAsync(const std::string& bundle,
                                                                     const std::string& name) {
  auto op = std::make_shared<SpriteLoadOperation>();
  // Decoding happens inside this callback, on the first request for the name. The result is the
  // bundle's own shared sprite, not a copy.
  WithBundle(op, bundle, [op, bundle, name](const ContentBundle& b) {
    std::string why;
    auto sprite = b.GetSprite(name, &why);
    if (!sprite) {
      Debug::LogError("Sprite '" + name + "' could not be loaded from content bundle '" + bundle +
                      "': " + why);
      op->Finish(why);
      return;
    }
    op->result_ = std::move(sprite);
    op->Finish();
  });
  return op;
}

// Removes the folder and everything in it; WriteCacheFile creates the folders again when the next
// file is stored.
void ContentBundles::ClearCache() {
  auto root = CacheFolder();
  if (root.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  if (ec) Debug::LogWarning("Content bundle cache could not be cleared: " + ec.message());
}

// An empty result turns caching off: BundleCacheDir passes it on as an empty path and ClearCache
// returns early.
std::string ContentBundles::CacheFolder() {
  const auto& tmp = World::Current().temporaryCachePath();
  // Without a cache folder nothing is written (never into the working folder).
  if (tmp.empty()) return {};
  return (tmp / kCacheFolder).string();
}

// Read when a request is created, so it applies to transfers set up after this call.
void ContentBundles::SetTimeout(double seconds) { BundleLoader::Get().timeout = seconds; }

double ContentBundles::Timeout() { return BundleLoader::Get().timeout; }

}  // namespace engine
