// The bundle server and picture files over real HTTP: the manifest agrees
// with the files it names, paths cannot leave the seed folders, and
// "get_asset_bundle.php" tells the client where a scene lives.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "backend/Bundles.h"
#include "backend/Server.h"

namespace {

using backend::Fault;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Answer {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string contentType;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// asIs keeps "../" in the path as typed instead of letting curl fold it.
Answer Request(const std::string& url, const std::string* postBody = nullptr, bool asIs = false) {
  Answer a;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, asIs ? 1L : 0L);
  if (postBody) curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
  a.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  if (type) a.contentType = type;
  curl_easy_cleanup(curl);
  return a;
}

std::string Sha256(const std::string& data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

backend::ServerOptions Options(const fs::path& seed = {}) {
  backend::ServerOptions o;
  o.require_signature = false;  // signing is covered by the server's own tests
  o.seed_dir = seed;
  return o;
}

class BundleServerTest : public ::testing::Test {
 protected:
  BundleServerTest() : server_(Options()) { server_.Start(); }
  std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }
  nlohmann::json Manifest() {
    Answer a = Request(Url("bundles/assetbundles_19/manifest.json"));
    EXPECT_EQ(a.status, 200);
    return nlohmann::json::parse(a.body);
  }
  nlohmann::json AssetBundle(const std::string& body) {
    Answer a = Request(server_.ApiUrl() + "get_asset_bundle.php", &body);
    EXPECT_EQ(a.status, 200);
    return nlohmann::json::parse(a.body);
  }

  backend::Server server_;
};

TEST_F(BundleServerTest, ManifestNamesEveryBundleAndTheDigestsOfTheFilesServed) {
  nlohmann::json bundles = Manifest().at("bundles");
  for (const char* name : {"assets/common-assets", "popups/shop.hd", "popups/shop.sd",
                           "scenes/paris", "popups/welcome.loc_de"})
    EXPECT_TRUE(bundles.contains(name)) << name;

  int files = 0;
  for (auto& [name, entry] : bundles.items()) {
    EXPECT_EQ(entry.at("hash").get<std::string>().size(), 64u) << name;
    ASSERT_TRUE(entry.at("files").contains("bundle.json")) << name;
    for (auto& [file, digest] : entry.at("files").items()) {
      std::string path = "bundles/assetbundles_19/";
      path.append(name).append("/").append(file);
      Answer a = Request(Url(path));
      ASSERT_EQ(a.status, 200) << name << "/" << file;
      EXPECT_EQ(Sha256(a.body), digest.get<std::string>()) << name << "/" << file;
      ++files;
    }
  }
  EXPECT_GT(files, 10);

  // The variants are separate bundles with their own pictures.
  EXPECT_NE(bundles["popups/shop.hd"]["files"]["banner.png"],
            bundles["popups/shop.sd"]["files"]["banner.png"]);
}

TEST_F(BundleServerTest, FilesComeWithTheirContentType) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"bundles/assetbundles_19/popups/shop.hd/banner.png", "image/png"},
      {"bundles/assetbundles_19/scenes/paris/skyline.jpg", "image/jpeg"},
      {"bundles/assetbundles_19/assets/common-assets/languages.json", "application/json"},
      {"images/red.png", "image/png"},
      {"images/photo.jpg", "image/jpeg"},
  };
  for (const Case& c : cases) {
    Answer a = Request(Url(c.path));
    EXPECT_EQ(a.status, 200) << c.path;
    EXPECT_EQ(a.contentType.rfind(c.type, 0), 0u) << c.path << ": " << a.contentType;
    EXPECT_FALSE(a.body.empty()) << c.path;
  }
}

// The received-location overlay shows a city's picture by the child
// "City_" + id of this template, so every seeded city needs one.
TEST_F(BundleServerTest, TheCityBottomTemplateHasAChildForEverySeededCity) {
  const std::string bundle = "bundles/assetbundles_19/assets/common-assets/";
  const Answer description = Request(Url(bundle + "bundle.json"));
  ASSERT_EQ(description.status, 200);
  const auto manifest = nlohmann::json::parse(description.body);
  const auto& templates = manifest.at("templates");
  EXPECT_NE(std::find(templates.begin(), templates.end(), "CityBottomPrefab"), templates.end());
  const auto file = manifest.at("texts").at("CityBottomPrefab").get<std::string>();
  const Answer text = Request(Url(bundle + file));
  ASSERT_EQ(text.status, 200) << file;
  const auto children = nlohmann::json::parse(text.body).at("children");

  std::vector<std::string> expected;
  for (const auto& row : server_.Db().Query("SELECT id FROM cities ORDER BY id"))
    expected.push_back("City_" + std::to_string(row.at("id").get<std::int64_t>()));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(children.get<std::vector<std::string>>(), expected);
}

TEST_F(BundleServerTest, PathsOutsideTheBundlesAndPicturesAreNotServed) {
  const char* paths[] = {
      "bundles/assetbundles_19/../local_scenes.json",
      "bundles/assetbundles_19/scenes/../../../cities.json",
      "bundles/assetbundles_19/scenes/paris/%2e%2e/%2e%2e/%2e%2e/cities.json",
      "bundles/local_scenes.json",
      "bundles/assetbundles_19/scenes/paris",
      "bundles/assetbundles_19/scenes/bundle.json",
      "bundles/nowhere/manifest.json",
      "bundles/assetbundles_19/scenes/paris/missing.png",
      "images/../cities.json",
      "images/%2e%2e/cities.json",
      "images/.hidden",
      "images/missing.png",
  };
  for (const char* path : paths) {
    Answer a = Request(Url(path), nullptr, true);
    EXPECT_GE(a.status, 400) << path;
    EXPECT_EQ(a.body.find("Paris"), std::string::npos) << path;
    EXPECT_EQ(a.body.find("Rome"), std::string::npos) << path;
  }
}

TEST_F(BundleServerTest, AssetBundleReplyTellsBundleLocalAndUnknownScenesApart) {
  struct Case {
    const char* body;
    bool success;
    int code;
    const char* bundle;  // nullptr: no bundle named
  } cases[] = {
      {"s=Paris&nodash=1", true, 0, "scenes/paris"},
      {"s=London&nodash=1", true, 0, "scenes/london"},
      {"s=WelcomePopup&nodash=1", true, 0, "popups/welcome"},
      {"s=Rome&nodash=1", true, backend::Bundles::kLocalSceneCode, nullptr},
      {"s=LoadingScene&nodash=1", true, backend::Bundles::kLocalSceneCode, nullptr},
      {"s=Atlantis&nodash=1", false, backend::Bundles::kUnknownSceneCode, nullptr},
      {"nodash=1", false, backend::Bundles::kUnknownSceneCode, nullptr},
  };
  for (const Case& c : cases) {
    nlohmann::json reply = AssetBundle(c.body);
    EXPECT_EQ(reply.at("success"), c.success) << c.body;
    EXPECT_EQ(reply.at("code"), c.code) << c.body;
    ASSERT_TRUE(reply.at("data").is_object()) << c.body;
    // A top-level "error" would make the client show its script-error popup.
    EXPECT_FALSE(reply.contains("error")) << c.body;
    if (c.bundle) {
      EXPECT_EQ(reply["data"].at("asset_bundle_name"), c.bundle);
      EXPECT_EQ(reply["data"].at("asset_bundle_server"), server_.BaseUrl() + "bundles/");
    } else {
      EXPECT_FALSE(reply["data"].contains("asset_bundle_name")) << c.body;
    }
  }
}

TEST_F(BundleServerTest, NamedServerAndBundleLeadToTheScenesBundle) {
  // What the client does with the reply: server + its own root + bundle.
  nlohmann::json data = AssetBundle("s=Paris&nodash=1").at("data");
  std::string base = data["asset_bundle_server"].get<std::string>() + "assetbundles_19/";
  Answer manifest = Request(base + "manifest.json");
  ASSERT_EQ(manifest.status, 200);
  auto files = nlohmann::json::parse(manifest.body)["bundles"][data["asset_bundle_name"]]["files"];
  Answer description =
      Request(base + data["asset_bundle_name"].get<std::string>() + "/bundle.json");
  ASSERT_EQ(description.status, 200);
  EXPECT_EQ(Sha256(description.body), files["bundle.json"]);
  auto scenes = nlohmann::json::parse(description.body)["scenes"];
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Paris"), scenes.end());
}

TEST_F(BundleServerTest, FaultsApplyToTheirPathForTheTimesAskedAndRequestsAreRecorded) {
  const std::string path = "images/red.png";
  server_.bundles().InjectFault(path, Fault::HttpError(503), 1);
  server_.bundles().InjectFault(path, Fault::Body("not a picture", "image/png"), 1);

  EXPECT_EQ(Request(Url(path)).status, 503);
  EXPECT_EQ(Request(Url(path)).body, "not a picture");
  Answer healthy = Request(Url(path));
  EXPECT_EQ(healthy.status, 200);
  EXPECT_EQ(healthy.body.substr(1, 3), "PNG");
  // Other paths were never touched.
  EXPECT_EQ(Request(Url("images/photo.jpg")).status, 200);

  EXPECT_EQ(server_.bundles().CountRequested(path), 3u);
  EXPECT_EQ(server_.bundles().Requested().back(), "images/photo.jpg");

  server_.bundles().InjectFault(path, Fault::Drop());
  EXPECT_NE(Request(Url(path)).code, CURLE_OK);
  server_.bundles().ClearFaults();
  EXPECT_EQ(Request(Url(path)).status, 200);
}

TEST(BundleServerSeedTest, ManifestFollowsTheFolderAndRefusesLinksOutOfIt) {
  // A copy of the seed that the test may change.
  testing_support::TempDir dir("trekvale-bundle-seed");
  fs::path seed = dir.path() / "seed";
  fs::copy(TREKVALE_SEED_DIR, seed, fs::copy_options::recursive);
  {
    backend::Server server(Options(seed));
    server.Start();
    fs::path paris = seed / "bundles/assetbundles_19/scenes/paris";
    std::ofstream(paris / "extra.txt") << "added later";
    fs::create_symlink(seed / "cities.json", paris / "cities.json");

    Answer a = Request(server.BaseUrl() + "bundles/assetbundles_19/manifest.json");
    auto files = nlohmann::json::parse(a.body)["bundles"]["scenes/paris"]["files"];
    EXPECT_EQ(files["extra.txt"], Sha256("added later"));
    EXPECT_FALSE(files.contains("cities.json"));
    EXPECT_EQ(Request(server.BaseUrl() + "bundles/assetbundles_19/scenes/paris/cities.json").status,
              404);
    EXPECT_EQ(Request(server.BaseUrl() + "bundles/assetbundles_19/scenes/paris/extra.txt").body,
              "added later");
  }
}

}  // namespace
