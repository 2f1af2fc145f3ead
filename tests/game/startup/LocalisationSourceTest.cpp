// The language source from the shared content bundle, and the once-per-run
// initialisation of the bundle loader it shares with scene loading, against
// the real loopback bundle server.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "engine/Behaviour.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/SceneManager.h"
#include "game/common/TrekvaleManager.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/LocalisationSourceHolder.h"
#include "game/startup/LocalisationSourceLoader.h"

using namespace game;
using engine::LogLevel;

namespace {

// The built-in source set up below translates this key, so its text shows which source answered a
// lookup. The key after it is left out of that source and stands for a term nobody knows yet.
constexpr const char* kNoConnection = "Common texts/COMMON_NO_CONNECTION";
constexpr const char* kScriptError = "Common texts/COMMON_SCRIPT_ERROR";
// This is the path as the bundle server sees it. Counting requests and injecting the fault both go
// by this string, so it must match what the loader asks for.
const std::string kManifestPath = "bundles/assetbundles_19/manifest.json";

// Hosts the routines that other bundle users run.
struct BundleUser : engine::Behaviour {
  bool done = false;
  // The address is taken by value because callers pass a temporary. The coroutine frame keeps its
  // own string across suspensions, where a reference would dangle.
  engine::Routine Init(std::string server) {
    co_await LoadingSceneScript::InitAssetBundles(std::move(server));
    done = true;
  }
};

class LocalisationSourceTest : public testing_support::GameTest {
 protected:
  // The built-in source goes in before any loader starts, which gives every test a known fallback
  // text for one term and a known number of sources.
  void SetUp() override {
    GameTest::SetUp();
    engine::LanguageSource builtIn;
    builtIn.AddLanguage("English", "en");
    builtIn.SetTranslation(kNoConnection, "en", "Offline (built in)");
    engine::LocalizationManager::AddSource(std::move(builtIn));
  }

  std::string BundleServer() const { return BaseUrl() + "bundles/"; }
  // Failed requests count as well: a 503 followed by a successful retry gives 2.
  size_t ManifestFetches() { return server().bundles().CountRequested(kManifestPath); }
  bool SourceLoaded(double limit = 10) {
    // True means that loading ended, not that it worked, since the success log and an error log
    // both stop the wait. Callers have to check afterwards which of the two was written.
    return RunUntil(
        [&] {
          return Logged(LogLevel::Info, LocalisationSourceLoader::kLoadedLog) ||
                 Logged(LogLevel::Error, "could not be loaded");
        },
        limit);
  }
  BundleUser* StartUser() {
    auto* user = engine::GameObject::Create("User")->AddComponent<BundleUser>();
    user->StartCoroutine(user->Init(BundleServer()));
    return user;
  }
};

TEST_F(LocalisationSourceTest, LookupsGiveTheDownloadedTextsOnceTheSourceIsAdded) {
  auto* loader = LocalisationSourceLoader::Load(BundleServer());
  EXPECT_EQ(loader->AssetBundleServer, BundleServer());
  // Being in the persistent scene is what lets the loader outlive a change of city or menu scene.
  EXPECT_EQ(loader->gameObject()->scene(), world().scenes().persistentScene());

  // Until the source is added, lookups give what the library had.
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kNoConnection), "Offline (built in)");
  // A term that no source knows comes back as its own key, so a missing translation shows up as
  // the key text and not as an empty string.
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kScriptError), kScriptError);
  ASSERT_TRUE(SourceLoaded());
  EXPECT_TRUE(Logged(LogLevel::Info, std::string(LocalisationSourceLoader::kLoadedLog) +
                                         LocalisationSourceLoader::kBundleName));

  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kNoConnection), "No connection to the server.");
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kScriptError),
            "Something went wrong. Please try again.");
  // Changing the language needs no second download: the source already added answers for German
  // too, and the number format follows, so 1234567 gets points as separators.
  engine::LocalizationManager::SetLanguageAndCode("German", "de");
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kNoConnection), "Keine Verbindung zum Server.");
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm("LOCALE_ID"), "de_DE");
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(1234567), "1.234.567");

  EXPECT_TRUE(LoadingSceneScript::AssetBundlesInitiated());
  // The template was built only to read it; it does not stay in the scene.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find(LocalisationSourceHolder::kTemplateName), nullptr);
  // The loader itself stays for the run.
  EXPECT_EQ(engine::GameObject::Find(LocalisationSourceLoader::kObjectName), loader->gameObject());
}

TEST_F(LocalisationSourceTest, LaterBundleUsersOfTheRunDoNotFetchTheManifestAgain) {
  LocalisationSourceLoader::Load(BundleServer());
  // A scene load that reaches its bundle step while the fetch runs shares it.
  Frames(1);
  // This user starts one frame after the loader, while the initialisation is still under way. The
  // single manifest fetch counted below shows that it waited on the running one.
  BundleUser* during = StartUser();
  ASSERT_TRUE(SourceLoaded());
  ASSERT_TRUE(RunUntil([&] { return during->done; }));
  EXPECT_EQ(ManifestFetches(), 1u);

  // One that comes afterwards finds the flag set.
  BundleUser* after = StartUser();
  ASSERT_TRUE(RunUntil([&] { return after->done; }));
  // Loading a bundle other than the language one shows that the shared manifest serves later users
  // too, not just that the flag is set.
  auto popup = engine::ContentBundles::LoadBundle("scenes/paris");
  ASSERT_TRUE(RunUntil([&] { return popup->isDone(); }));
  EXPECT_TRUE(popup->succeeded()) << popup->error();
  EXPECT_EQ(ManifestFetches(), 1u);
  EXPECT_EQ(engine::ContentBundles::BaseAddress(),
            BundleServer() + LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
}

TEST_F(LocalisationSourceTest,
       AnUnreachableManifestLeavesTheSourceUnloadedAndTheNextUserTriesAgain) {
  // The last argument limits the fault to one request, so the loader's fetch gets the 503 and the
  // second user's fetch goes through.
  server().bundles().InjectFault(kManifestPath, backend::Fault::HttpError(503), 1);
  LocalisationSourceLoader::Load(BundleServer());
  ASSERT_TRUE(
      RunUntil([&] { return Logged(LogLevel::Error, "Content bundle 'assets/common-assets'"); }));
  Frames(2);
  EXPECT_TRUE(Logged(LogLevel::Error, "Content bundle manifest could not be loaded"));
  EXPECT_FALSE(Logged(LogLevel::Info, LocalisationSourceLoader::kLoadedLog));
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kNoConnection), "Offline (built in)");
  // The flag must stay false after a failed fetch. If it were set here, the next user would skip
  // the manifest and find no bundles.
  EXPECT_FALSE(LoadingSceneScript::AssetBundlesInitiated());

  // The loader does not retry, but the next bundle user of the run does.
  BundleUser* user = StartUser();
  ASSERT_TRUE(RunUntil([&] { return user->done; }));
  EXPECT_TRUE(LoadingSceneScript::AssetBundlesInitiated());
  EXPECT_EQ(ManifestFetches(), 2u);
}

TEST_F(LocalisationSourceTest, ATemplateWithoutASourceLogsTheError) {
  // This takes the place of the template under the holder's name. The object has the holder
  // component but no source filled in, so the download works and the reading step fails.
  engine::ContentBundles::RegisterTemplate(LocalisationSourceHolder::kTemplateName,
                                           [](const engine::ContentBundle&) {
                                             auto* obj = engine::GameObject::Create("Empty source");
                                             obj->AddComponent<LocalisationSourceHolder>();
                                             return obj;
                                           });
  // Taken before the load, so that the comparison further down shows the empty holder added
  // nothing to the library.
  const size_t sources = engine::LocalizationManager::sourceCount();
  LocalisationSourceLoader::Load(BundleServer());
  ASSERT_TRUE(SourceLoaded());
  EXPECT_TRUE(Logged(LogLevel::Error, std::string(LocalisationSourceLoader::kNotLoadedLog) +
                                          LocalisationSourceLoader::kBundleName));
  EXPECT_EQ(engine::LocalizationManager::sourceCount(), sources);
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm(kScriptError), kScriptError);
}

}  // namespace
