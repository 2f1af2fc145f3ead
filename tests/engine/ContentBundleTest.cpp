// Content bundles against the real loopback bundle server: variants, the
// session and disk caches, scenes, templates and assets from bundles, and
// every failure ending as a failed operation with a clear log line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "BackendWorldTest.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "backend/Signature.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/WebRequest.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The trailing slash matters: bundle paths are appended to it directly, and FileRequests() uses it
// as a prefix.
constexpr const char* kRoot = "bundles/assetbundles_19/";

// The helpers here point the loader at the loopback server, wait for operations by running frames,
// and count what was downloaded.
class ContentBundleTest : public testing_support::BackendWorldTest {
 protected:
  backend::Bundles& files() { return server().bundles(); }
  std::string Base() const { return BaseUrl() + kRoot; }

  template <class Op>
  bool Await(const std::shared_ptr<Op>& op, double limit = 10) {
    // True means the operation ended within the limit, not that it succeeded; callers check
    // succeeded() themselves.
    return RunUntil([&] { return op->isDone(); }, limit);
  }

  // Fetches the manifest, which LoadBundle needs. It returns void because the ASSERT macros
  // require that, and a failed one leaves this helper but not the test that called it.
  void Init() {
    ContentBundles::SetBaseAddress(Base());
    auto op = ContentBundles::Initialize();
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->succeeded()) << op->error();
  }

  // Uses EXPECT, since it has to return a value. The result can be null after a failure, so
  // callers assert it before use.
  std::shared_ptr<const ContentBundle> Load(const std::string& name) {
    auto op = ContentBundles::LoadBundle(name);
    EXPECT_TRUE(Await(op)) << name;
    EXPECT_TRUE(op->succeeded()) << name << ": " << op->error();
    return op->result();
  }

  // Bundle files fetched from the server, the manifest not counted.
  size_t FileRequests() {
    size_t n = 0;
    // The server's list outlives RestartWorld, so the count adds up over several runs within a
    // test. rfind with position 0 tests for a prefix.
    for (auto& p : server().bundles().Requested())
      if (p.rfind(kRoot, 0) == 0 && p != std::string(kRoot) + "manifest.json") ++n;
    return n;
  }
};

TEST_F(ContentBundleTest, ANameResolvesToTheFirstActiveVariantTheManifestOffers) {
  Init();
  // An empty resolved name means that nothing fits. The variants are in order of preference: with
  // both on offer, the one listed first wins, as the first two rows show.
  struct Case {
    std::vector<std::string> variants;
    const char* bundle;
    const char* resolved;
  } cases[] = {
      {{"hd", "sd", "loc_de"}, "popups/shop", "popups/shop.hd"},
      {{"sd", "hd", "loc_de"}, "popups/shop", "popups/shop.sd"},
      {{"hd", "sd", "loc_de"}, "popups/welcome", "popups/welcome.loc_de"},
      {{"sd", "hd", "loc_en"}, "popups/welcome", "popups/welcome.loc_en"},
      {{"hd", "sd", "loc_fr"}, "popups/welcome", ""},  // no such language and no plain bundle
      {{"hd", "sd", "loc_de"}, "scenes/paris", "scenes/paris"},
      {{}, "popups/shop", ""},
      {{"hd"}, "popups/shop.sd", "popups/shop.sd"},
      {{"hd"}, "popups/nothing", ""},
  };
  for (const Case& c : cases) {
    // Changing the variants needs no new manifest; the next Resolve already follows them.
    ContentBundles::SetActiveVariants(c.variants);
    EXPECT_EQ(ContentBundles::Resolve(c.bundle), c.resolved) << c.bundle;
  }

  // What arrives is the chosen variant's content.
  ContentBundles::SetActiveVariants({"sd", "hd", "loc_de"});
  auto shop = Load("popups/shop");
  auto welcome = Load("popups/welcome");
  ASSERT_TRUE(shop && welcome);
  EXPECT_EQ(shop->fullName(), "popups/shop.sd");
  EXPECT_EQ(shop->variant(), "sd");
  auto banner = shop->GetSprite("banner");
  ASSERT_TRUE(banner && banner->texture);
  // The size tells the variants apart: this banner is 2 wide in sd and 4 wide in hd.
  EXPECT_EQ(banner->texture->width, 2);
  EXPECT_EQ(banner->texture->height, 1);
  EXPECT_EQ(welcome->Text("greeting").value_or(""), "Willkommen bei Trekvale!\n");
}

TEST_F(ContentBundleTest, ASecondLoadComesFromTheSessionThenFromDiskUntilTheCacheIsCleared) {
  ContentBundles::SetActiveVariants({"hd", "sd", "loc_en"});
  Init();
  auto first = Load("popups/shop");
  ASSERT_TRUE(first);
  // The manifest is left out of this count, so the repeated Init calls below don't disturb the
  // comparisons.
  const size_t downloaded = FileRequests();
  EXPECT_EQ(downloaded, 2u);  // bundle.json and banner.png

  auto again = ContentBundles::LoadBundle("popups/shop");
  EXPECT_TRUE(again->succeeded());  // at once, no frame needed
  // The very same bundle object is shared, not an equal copy.
  EXPECT_EQ(again->result(), first);
  EXPECT_EQ(FileRequests(), downloaded);

  // A new run on the same folders reads the files from disk.
  RestartWorld();
  // The new world has to be given its variants and address again before it can load.
  ContentBundles::SetActiveVariants({"hd", "sd", "loc_en"});
  Init();
  auto fromDisk = Load("popups/shop");
  ASSERT_TRUE(fromDisk);
  // The count hasn't moved, so both files came from the cache folder.
  EXPECT_EQ(FileRequests(), downloaded);
  EXPECT_EQ(fromDisk->GetSprite("banner")->texture->width, 4);

  ContentBundles::ClearCache();
  EXPECT_FALSE(fs::exists(ContentBundles::CacheFolder()));
  // Restarted once more so that the bundle loaded in this session can't answer either, and the
  // server is the one source left.
  RestartWorld();
  ContentBundles::SetActiveVariants({"hd", "sd", "loc_en"});
  Init();
  ASSERT_TRUE(Load("popups/shop"));
  // The two files were fetched once before the clearing and once after it: 2 · 2 = 4.
  EXPECT_EQ(FileRequests(), 2 * downloaded);
}

TEST_F(ContentBundleTest, ADamagedFileInTheDiskCacheIsFetchedAgain) {
  ContentBundles::SetActiveVariants({"hd"});
  Init();
  ASSERT_TRUE(Load("popups/shop"));
  // Counts the cached files and at the same time picks the first one: damaged++ == 0 holds just
  // once, so one file is overwritten and the counter ends at 2.
  int damaged = 0;
  for (auto& entry : fs::recursive_directory_iterator(ContentBundles::CacheFolder()))
    if (entry.is_regular_file() && damaged++ == 0)
      std::ofstream(entry.path(), std::ios::trunc) << "junk";
  ASSERT_EQ(damaged, 2);

  // Without the restart the bundle would come from the session, and the damaged file would not be
  // read.
  RestartWorld();
  ContentBundles::SetActiveVariants({"hd"});
  Init();
  auto bundle = Load("popups/shop");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(FileRequests(), 3u);  // two the first time, the damaged one again
  EXPECT_TRUE(bundle->GetSprite("banner"));
}

TEST_F(ContentBundleTest, LoadingTheSameBundleTwiceAtOnceDownloadsItOnce) {
  ContentBundles::SetActiveVariants({"hd"});
  Init();
  auto a = ContentBundles::LoadBundle("scenes/paris");
  // Asked before any frame has run, while the first load is still under way, so it has to join
  // that load.
  auto b = ContentBundles::LoadBundle("scenes/paris");
  ASSERT_TRUE(Await(a) && Await(b));
  EXPECT_TRUE(a->succeeded() && b->succeeded());
  EXPECT_EQ(a->result(), b->result());
  // Two files for two requests; separate downloads would have made four.
  EXPECT_EQ(FileRequests(), 2u);
}

struct BundleFailure {
  const char* name;
  // False skips Init, so the load is tried with no manifest at all.
  bool initialise;
  const char* bundle;
  const char* faultPath;  // below the root; nullptr: none
  backend::Fault fault;
  const char* reason;  // part of the logged line
};

class BundleFailureTest : public ContentBundleTest,
                          public ::testing::WithParamInterface<BundleFailure> {};

TEST_P(BundleFailureTest, EndsAsFailedWithAClearLogLineAndIsNotKept) {
  const BundleFailure& c = GetParam();
  ContentBundles::SetActiveVariants({"hd", "sd"});
  if (c.initialise) Init();
  // Injected after Init and for one request only, so the manifest arrives intact and the retry
  // below gets the real file.
  if (c.faultPath) files().InjectFault(std::string(kRoot) + c.faultPath, c.fault, 1);

  auto op = ContentBundles::LoadBundle(c.bundle);
  ASSERT_TRUE(Await(op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_EQ(op->result(), nullptr);
  EXPECT_NE(op->error().find(c.reason), std::string::npos) << op->error();
  // The line names the bundle as it was asked for, without the variant it resolved to.
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "Content bundle '" + std::string(c.bundle) + "' could not be loaded: "));
  EXPECT_TRUE(Logged(LogLevel::Error, c.reason));
  // A failed bundle must not be left among the loaded ones, or a later request would be handed a
  // broken one.
  EXPECT_EQ(ContentBundles::LoadedBundle(c.bundle), nullptr);

  // A failure is not remembered: once the cause is gone the bundle loads.
  if (c.faultPath) {
    // The same world and manifest are used again, so this succeeds only if the failed operation
    // isn't handed out a second time.
    auto retry = ContentBundles::LoadBundle(c.bundle);
    ASSERT_TRUE(Await(retry));
    EXPECT_TRUE(retry->succeeded()) << retry->error();
  }
}

// The corrupt description is well-formed JSON, so parsing alone would not turn it away. The cut
// connection is matched just by file name, as the rest of its message is left open.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleFailureTest,
    ::testing::Values(
        BundleFailure{"NoManifest", false, "popups/shop", nullptr, {}, "manifest is not loaded"},
        BundleFailure{"UnknownBundle", true, "popups/nothing", nullptr, {}, "does not list it"},
        BundleFailure{"HttpError", true, "popups/shop", "popups/shop.hd/banner.png",
                      backend::Fault::HttpError(500), "banner.png: HTTP/1.1 500"},
        BundleFailure{"CorruptFile", true, "popups/shop", "popups/shop.hd/bundle.json",
                      backend::Fault::Body("{\"scenes\": []}"), "bundle.json is corrupt"},
        BundleFailure{"CutShort", true, "scenes/paris", "scenes/paris/skyline.jpg",
                      backend::Fault::Drop(), "skyline.jpg: "}),
    [](const auto& info) { return std::string(info.param.name); });

struct ManifestFailure {
  const char* name;
  // nullptr stands for no address at all and is passed on as an empty string.
  const char* base;  // below the backend's address
  // Empty where the address itself is enough to make the fetch fail.
  std::optional<backend::Fault> fault;
  const char* reason;
};

class ManifestFailureTest : public ContentBundleTest,
                            public ::testing::WithParamInterface<ManifestFailure> {};

TEST_P(ManifestFailureTest, LeavesTheLoaderWithoutAManifest) {
  const ManifestFailure& c = GetParam();
  // Set up before Initialize, which is what sends the request for the manifest.
  if (c.fault) files().InjectFault(std::string(kRoot) + "manifest.json", *c.fault, 1);
  ContentBundles::SetBaseAddress(c.base ? BaseUrl() + c.base : "");
  auto op = ContentBundles::Initialize();
  ASSERT_TRUE(Await(op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find(c.reason), std::string::npos) << op->error();
  EXPECT_TRUE(Logged(LogLevel::Error, "Content bundle manifest could not be loaded"));
  EXPECT_FALSE(ContentBundles::HasManifest());
  // With no manifest the load ends inside the call, so isDone is checked without running a frame.
  auto load = ContentBundles::LoadBundle("popups/shop");
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->succeeded());
}

// The wrong root has no fault injected; the server's own 404 is the failure. The last two get a
// reply that arrives but can't serve as a manifest: one isn't JSON, the other has a number where
// the bundle object belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestFailureTest,
    ::testing::Values(
        ManifestFailure{"NoAddress", nullptr, std::nullopt, "no bundle server address"},
        ManifestFailure{"WrongRoot", "bundles/assetbundles_1/", std::nullopt, "404"},
        ManifestFailure{"HttpError", kRoot, backend::Fault::HttpError(503), "503"},
        ManifestFailure{"NotJson", kRoot, backend::Fault::HtmlPage(), "not a JSON object"},
        ManifestFailure{"NoBundleList", kRoot, backend::Fault::Body(R"({"bundles": 5})"),
                        "no \"bundles\" object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentBundleTest, ATransferThatNeverAnswersEndsAtTheTimeOut) {
  // Far below the server's delay of 20 s, so the loader's own time-out has to end the transfer.
  ContentBundles::SetTimeout(0.3);
  files().InjectFault(std::string(kRoot) + "manifest.json", backend::Fault::Delay(20s), 1);
  ContentBundles::SetBaseAddress(Base());
  auto op = ContentBundles::Initialize();
  // Asking again while the fetch runs shares it.
  EXPECT_EQ(ContentBundles::Initialize(), op);
  // The generous limit belongs to the test's waiting, not to the transfer, so a slow machine
  // doesn't end the wait first.
  ASSERT_TRUE(Await(op, 60));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find("timed out"), std::string::npos) << op->error();
  EXPECT_TRUE(Logged(LogLevel::Error, "Content bundle manifest could not be loaded"));
}

TEST_F(ContentBundleTest, ManifestNamesThatCouldLeaveTheCacheFolderAreSkipped) {
  // Has the length and the characters of a real digest, so the entries below are refused for their
  // names or their missing description, not for this value.
  const std::string digest(64, 'a');
  // One entry per reason: a name that climbs out at the start, one that climbs in the middle, a
  // file name that climbs, and a bundle without bundle.json. The last entry is sound and must
  // survive its neighbours.
  const std::string evil = R"({"bundles": {
      "../../escape": {"files": {"bundle.json": ")" +
                           digest + R"("}},
      "ok/../up": {"files": {"bundle.json": ")" +
                           digest + R"("}},
      "bad/file": {"files": {"bundle.json": ")" +
                           digest + R"(", "../x": ")" + digest + R"("}},
      "no/description": {"files": {"a.png": ")" +
                           digest + R"("}},
      "fine/one": {"hash": "1", "files": {"bundle.json": ")" +
                           digest + R"("}}}})";
  files().InjectFault(std::string(kRoot) + "manifest.json", backend::Fault::Body(evil), 1);
  ContentBundles::SetBaseAddress(Base());
  auto op = ContentBundles::Initialize();
  ASSERT_TRUE(Await(op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  // A bad entry is dropped on its own; the manifest as a whole still loads.
  EXPECT_EQ(ContentBundles::ManifestBundles(), std::vector<std::string>{"fine/one"});
  EXPECT_TRUE(Logged(LogLevel::Warning, "skipped '../../escape'"));

  // The real manifest: whatever is written lands under the cache folder
  // with digest names.
  ContentBundles::SetActiveVariants({"hd"});
  // The fault was good for one request, so this second Initialize reads the server's real manifest
  // and replaces the one above.
  Init();
  ASSERT_TRUE(Load("popups/shop"));
  const fs::path cache = ContentBundles::CacheFolder();
  const std::regex hex("[0-9a-f]{64}");
  int written = 0;
  // Walks the whole test folder rather than just the cache, otherwise a file written outside the
  // cache would go unseen.
  for (auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    // Preferences and persistent data are also kept under the test folder but aren't written by
    // the bundle cache.
    if (!entry.is_regular_file() || entry.path().filename() == "prefs.db" ||
        entry.path().string().find("persistent") != std::string::npos)
      continue;
    // A relative path that starts with \"..\" lies outside the cache folder.
    auto rel = fs::relative(entry.path(), cache);
    EXPECT_EQ(rel.string().rfind("..", 0), std::string::npos) << entry.path();
    EXPECT_TRUE(std::regex_match(entry.path().filename().string(), hex)) << entry.path();
    EXPECT_TRUE(std::regex_match(entry.path().parent_path().filename().string(), hex));
    ++written;
  }
  // The shop's two files; the count also shows that the loop had something to check.
  EXPECT_EQ(written, 2);
}

// A bundle's files may be larger than the limit of a plain reply.
TEST_F(ContentBundleTest, AFileLargerThanAReplyStillLoads) {
  const std::string description = R"({"texts": {"Atlas": "atlas.txt"}})";
  // One byte over the default limit, the smallest size that shows the difference.
  const std::string atlas(WebRequest::kDefaultMaxBytes + 1, 'a');
  // Carries the true digests of the two bodies, since made-up ones would have the files rejected
  // as corrupt.
  const std::string manifest = R"({"bundles": {"big/atlas": {"hash": "1", "files": {)"
                               R"("bundle.json": ")" +
                               backend::Sha256Hex(description) + R"(", "atlas.txt": ")" +
                               backend::Sha256Hex(atlas) + R"("}}}})";
  // The injected replies stand in for the manifest and both files, so the bundle exists for this
  // test alone.
  files().InjectFault(std::string(kRoot) + "manifest.json", backend::Fault::Body(manifest), 1);
  files().InjectFault(std::string(kRoot) + "big/atlas/bundle.json",
                      backend::Fault::Body(description), 1);
  files().InjectFault(std::string(kRoot) + "big/atlas/atlas.txt",
                      backend::Fault::Body(atlas, "text/plain"), 1);
  ContentBundles::SetBaseAddress(Base());
  auto init = ContentBundles::Initialize();
  ASSERT_TRUE(Await(init));
  ASSERT_TRUE(init->succeeded()) << init->error();
  auto bundle = Load("big/atlas");
  ASSERT_TRUE(bundle);
  // Comparing the size shows that the text wasn't cut off at the limit.
  EXPECT_EQ(bundle->Text("Atlas").value_or("").size(), atlas.size());
}

TEST_F(ContentBundleTest, ASceneFromABundleLoadsAdditivelyWithItsAssetsAndCanBeHeld) {
  ContentBundles::SetActiveVariants({"hd"});
  // The builder is found by scene name and fills the scene in code, taking its assets from the
  // bundle it is handed.
  ContentBundles::RegisterScene("Paris", [](Scene&, const ContentBundle& bundle) {
    auto* sky = GameObject::Create("Skyline")->AddComponent<SpriteRenderer>();
    sky->sprite = bundle.GetSprite("skyline");
  });
  Init();
  Scene* before = SceneManager::GetActiveScene();

  // The final false holds the scene back: it loads but may not be activated yet.
  auto op = ContentBundles::LoadSceneAsync("scenes/paris", "Paris", LoadSceneMode::Additive, false);
  // A held load gets as far as 0.9 and waits there. The extra frames show that it doesn't finish
  // by itself.
  ASSERT_TRUE(RunUntil([&] { return op->progress() >= 0.9f; }));
  Frames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetSceneByName("Paris"), nullptr);

  op->set_allowSceneActivation(true);
  ASSERT_TRUE(Await(op));
  EXPECT_TRUE(op->succeeded()) << op->error();
  Scene* paris = SceneManager::GetSceneByName("Paris");
  ASSERT_NE(paris, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), before);  // added, not switched to
  auto* sky = GameObject::Find("Skyline");
  ASSERT_NE(sky, nullptr);
  // The builder names no scene when it creates the object, so the loader must see to it that it
  // lands in the new one.
  EXPECT_EQ(sky->scene(), paris);
  auto sprite = sky->GetComponent<SpriteRenderer>()->sprite;
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->texture->width, 8);
  EXPECT_EQ(sprite->texture->height, 4);

  // The scene system now finds it by name.
  SceneManager::LoadScene("Paris");
  // This load gives no mode and takes effect with the next frame, after which Paris is the active
  // scene, unlike after the additive load above.
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Paris");
}

TEST_F(ContentBundleTest, ASceneTheBundleDoesNotHoldOrThatHasNoBuilderFails) {
  ContentBundles::SetActiveVariants({"hd"});
  Init();
  // Each case gets one step further or less far: the bundle lacks the scene, the scene is there
  // but nothing can build it, and the bundle itself is unknown.
  struct Case {
    const char* bundle;
    const char* scene;
    const char* reason;
  } cases[] = {
      {"scenes/paris", "London", "the bundle does not hold it"},
      {"scenes/london", "London", "no builder is registered for it"},
      {"scenes/atlantis", "Atlantis", "the manifest does not list it"},
  };
  for (const Case& c : cases) {
    auto op = ContentBundles::LoadSceneAsync(c.bundle, c.scene);
    ASSERT_TRUE(Await(op)) << c.scene;
    EXPECT_FALSE(op->succeeded()) << c.scene;
    // The whole line is matched, so scene, bundle and reason must all be right and in this order.
    EXPECT_TRUE(Logged(LogLevel::Error, "Scene '" + std::string(c.scene) +
                                            "' could not be loaded from content bundle '" +
                                            c.bundle + "': " + c.reason));
    EXPECT_EQ(SceneManager::GetSceneByName(c.scene), nullptr);
  }
}

TEST_F(ContentBundleTest, TemplatesTextsAndSpritesComeFromTheirBundle) {
  ContentBundles::SetActiveVariants({"hd"});
  // The builder's object is the template itself; what the game shows is a clone made from it with
  // Instantiate.
  ContentBundles::RegisterTemplate("ShopPopup", [](const ContentBundle& bundle) {
    auto* obj = GameObject::Create("ShopPopup");
    obj->AddComponent<SpriteRenderer>()->sprite = bundle.GetSprite("banner");
    return obj;
  });
  Init();

  auto popup = ContentBundles::LoadTemplateAsync("popups/shop", "ShopPopup");
  ASSERT_TRUE(Await(popup));
  ASSERT_TRUE(popup->succeeded()) << popup->error();
  GameObject* shown = Instantiate(popup->result());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "ShopPopup(Clone)");
  // The clone keeps the sprite, and a width of 4 shows that it came from the hd variant.
  EXPECT_EQ(shown->GetComponent<SpriteRenderer>()->sprite->texture->width, 4);

  auto text = ContentBundles::LoadTextAsync("assets/common-assets", "LanguageSource");
  auto coin = ContentBundles::LoadSpriteAsync("assets/common-assets", "coin");
  // Both loads are already running; frames spent waiting for the first also move the second on.
  ASSERT_TRUE(Await(text) && Await(coin));
  ASSERT_TRUE(text->succeeded() && coin->succeeded());
  std::string why;
  // The loaded text is put to its real use, as a language table, and why receives the reason if it
  // can't be read.
  auto source = LanguageSource::FromJson(text->result(), &why);
  ASSERT_TRUE(source) << why;
  EXPECT_GE(source->termCount(), 4u);
  EXPECT_EQ(coin->result()->texture->width, 2);

  struct Case {
    // A function rather than a ready operation, so each request starts in the loop below. The
    // shared base type lets template, text and sprite loads sit in one table.
    std::function<std::shared_ptr<BundleOperation>()> ask;
    const char* line;
  } cases[] = {
      {[] { return ContentBundles::LoadTemplateAsync("popups/shop", "NoSuchPopup"); },
       "Template 'NoSuchPopup' could not be loaded from content bundle 'popups/shop'"},
      {[] { return ContentBundles::LoadTemplateAsync("assets/common-assets", "LanguageSource"); },
       "Template 'LanguageSource' could not be loaded from content bundle 'assets/common-assets': "
       "no builder"},
      {[] { return ContentBundles::LoadTextAsync("popups/shop", "greeting"); },
       "Text 'greeting' could not be loaded from content bundle 'popups/shop'"},
      {[] { return ContentBundles::LoadSpriteAsync("popups/shop", "coin"); },
       "Sprite 'coin' could not be loaded from content bundle 'popups/shop'"},
  };
  for (const Case& c : cases) {
    auto op = c.ask();
    ASSERT_TRUE(Await(op)) << c.line;
    EXPECT_FALSE(op->succeeded()) << c.line;
    EXPECT_TRUE(Logged(LogLevel::Error, c.line)) << c.line;
  }
}

}  // namespace
