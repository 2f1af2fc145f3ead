// The parameter and result bundles, the session record and the settings.
#include <gtest/gtest.h>

#include <fstream>

#include "WorldTest.h"
#include "engine/ContentBundles.h"
#include "engine/Localization.h"
#include "game/common/GameSettings.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"

using namespace game;

namespace {

// Checks state that the game reaches through static accessors, namely the passed bundles, the
// player record and the current language with its content variants, and then GameSettings objects
// filled from JSON files. The first group is changed through one call and read back through
// another, so a test sees what other game code would see. The table-driven tests set every input
// again for each row, so no row leans on the one before it. LanguageTest adds two languages to the
// same fixture.
class SessionTest : public testing_support::WorldTest {};

TEST_F(SessionTest, BundlesAreCopiesThatStartAbsentAndResultsCanBeDropped) {
  // Absent and empty are different states: before the first put there is no bundle at all, while
  // clearing its last key further down leaves an empty one.
  EXPECT_FALSE(ParameterPassing::GetParameterBundle());
  EXPECT_FALSE(ParameterPassing::GetResultBundle());
  ParameterPassing::PutParameter("job_id", "12");
  // The same key again: the later value replaces the earlier one, so the read below gives "13" and
  // not "12".
  ParameterPassing::PutParameter("job_id", "13");
  auto copy = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->at("job_id"), "13");
  (*copy)["job_id"] = "changed";
  // A fresh read still gives "13" after the local map was set to "changed", so callers cannot
  // alter the stored bundle through what they were handed.
  EXPECT_EQ(ParameterPassing::GetParameterBundle()->at("job_id"), "13");
  ParameterPassing::ClearParameter("job_id");
  ParameterPassing::ClearParameter("never_put");
  EXPECT_TRUE(ParameterPassing::GetParameterBundle()->empty());

  ParameterPassing::PutResult("post_job", "1");
  ParameterPassing::ClearResults();
  // Clearing the results removes the bundle itself, unlike ClearParameter, which takes out one key
  // and keeps the bundle.
  EXPECT_FALSE(ParameterPassing::GetResultBundle());
  ParameterPassing::ClearResultParameter("post_job");  // no bundle: nothing happens
  ParameterPassing::PutResult("earned_cash", "50");
  // The put after the clear made a new bundle; a size of 1 shows that "post_job" did not come back
  // with it.
  EXPECT_EQ(ParameterPassing::GetResultBundle()->size(), 1u);
  // A new world starts clean.
  RestartWorld();
  EXPECT_FALSE(ParameterPassing::GetResultBundle());
}

// The weather, the items the player has, and the factor read back after 1.5 was stored.
struct WeatherCase {
  WeatherTypes weather;
  bool sun, rain, snow;
  float expected;
};

TEST_F(SessionTest, WeatherEnergyFactorIsOneOnlyWithTheMatchingItem) {
  // Rain with the rain item gives 1.0, rain with the sun item stays at the stored 1.5. The Snow
  // row with two wrong items and the Cloud row with all three also stay at 1.5, so having items is
  // not enough: one has to match the weather.
  const WeatherCase cases[] = {
      {WeatherTypes::Rain, false, true, false, 1.0f},
      {WeatherTypes::Rain, true, false, false, 1.5f},
      {WeatherTypes::Sun, true, false, false, 1.0f},
      {WeatherTypes::Snow, false, false, true, 1.0f},
      {WeatherTypes::Snow, true, true, false, 1.5f},
      {WeatherTypes::Cloud, true, true, true, 1.5f},
  };
  for (const auto& c : cases) {
    // A reference to the shared record, so these writes are what WeatherEnergyFactor works from.
    PlayerRecord& p = Player::Data();
    p.weather = c.weather;
    p.HasSunItem = c.sun;
    p.HasRainItem = c.rain;
    p.HasSnowItem = c.snow;
    Player::SetWeatherEnergyFactor(1.5f);
    EXPECT_FLOAT_EQ(Player::WeatherEnergyFactor(), c.expected) << static_cast<int>(c.weather);
  }
}

// The short codes are what SetLanguage takes and the long names are what CurrentLanguage gives
// back, so both are registered as pairs.
class LanguageTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.AddLanguage("German", "de");
    src.SetTranslation("Common texts/COMMON_OK", "en", "OK");
    src.SetTranslation("Common texts/COMMON_OK", "de", "Gut");
    engine::LocalizationManager::AddSource(std::move(src));
  }
};

TEST_F(LanguageTest, SetLanguageSwitchesTheLibraryAndPicksVariantsByScreenWidth) {
  EXPECT_EQ(Player::Data().language, "en");
  // The width is set before SetLanguage because the variants are checked as that call leaves them.
  // The comparison is of vectors, so order counts: 1080 puts "sd" first, 1440 puts "hd" first.
  world().device().screenWidth = 1080;
  Player::SetLanguage("de");
  EXPECT_EQ(Player::Data().language, "de");
  EXPECT_EQ(Player::Data().languageLong, "German");
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "German");
  EXPECT_EQ(engine::ContentBundles::ActiveVariants(),
            (std::vector<std::string>{"sd", "hd", "loc_de"}));

  world().device().screenWidth = 1440;
  Player::SetLanguage("en");
  EXPECT_EQ(engine::ContentBundles::ActiveVariants(),
            (std::vector<std::string>{"hd", "sd", "loc_en"}));
}

TEST_F(LanguageTest, UnknownLanguageStillSetsTheCodeButKeepsTheDisplayedLanguage) {
  // No language has this code. The record and the "loc_" variant follow the argument as given,
  // while the library stays with English.
  Player::SetLanguage("xx");
  EXPECT_EQ(Player::Data().language, "xx");
  EXPECT_EQ(engine::ContentBundles::ActiveVariants().back(), "loc_xx");
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "English");
}

// A settings text and what loading it must give; errorPart is looked for only when loading fails.
struct SettingsFileCase {
  const char* name;
  const char* content;
  bool ok;
  const char* errorPart;
  const char* hidden = "";  // a secret that must stay out of the error text
};

TEST_F(SessionTest, SettingsFileIsCheckedWholeBeforeAnythingChanges) {
  // Used twice: as a row that must load, and below the loop to check that each value lands in its
  // own field.
  const char* kServices = R"({"kelm_url":"https://k.example/kelm/","kelm_app_token":"t0k",
      "kelm_app_secret":"s3c","attribution_api_key":"ak","attribution_secret":"as","ad_app_key":"ad",
      "store_url":"https://store.example/app?id=1"})";
  // The "good then bad" row has two valid settings ahead of a bad store_url; neither may be
  // applied, which a loader that assigned while reading would get wrong.
  const SettingsFileCase cases[] = {
      {"good", R"({"backend":"http://127.0.0.1:8080/api/","request_timeout":5})", true, ""},
      {"unknown key", R"({"backend":"http://x/","colour":"red"})", false,
       "unknown setting \"colour\""},
      {"no slash", R"({"backend":"http://x/api"})", false, "must end in"},
      {"ftp", R"({"backend":"ftp://x/"})", false, "http or https"},
      {"short key", R"({"signing_key":"abc"})", false, "80 hexadecimal"},
      {"upper key",
       R"({"signing_key":"7BBAC884D52C26C55DE171448E246497A814D2F14930C1AC738D636037B7E800CD688BEA2E1CDD74"})",
       false, "lower-case"},
      {"zero timeout", R"({"request_timeout":0})", false, "time-out"},
      {"wrong type", R"({"request_timeout":"5"})", false, "wrong type"},
      {"not json", "backend = x", false, "not a JSON object"},
      {"services", kServices, true, ""},
      {"kelm default", R"({"kelm_url":""})", true, ""},
      {"kelm no slash", R"({"kelm_url":"http://k/kelm"})", false, "must end in"},
      {"kelm ftp", R"({"kelm_url":"ftp://k/"})", false, "http or https"},
      {"store no host", R"({"store_url":"https://"})", false, "http or https"},
      {"store javascript", R"({"store_url":"javascript:alert"})", false, "\"store_url\""},
      {"store space", R"({"store_url":"https://s/a b"})", false, "white space"},
      {"empty token", R"({"kelm_app_token":""})", false, "\"kelm_app_token\" must not be empty"},
      {"spaced secret", R"({"kelm_app_secret":"top secret"})", false, "\"kelm_app_secret\"",
       "top secret"},
      {"tab attribution key", "{\"attribution_api_key\":\"key\\tk9\"}", false,
       "\"attribution_api_key\"", "k9"},
      {"control attribution secret", "{\"attribution_secret\":\"zz\\u0001q7\"}", false,
       "\"attribution_secret\"", "q7"},
      {"newline ad key", "{\"ad_app_key\":\"ad\\nw4\"}", false, "\"ad_app_key\"", "w4"},
      {"secret wrong type", R"({"ad_app_key":12})", false, "wrong type"},
      {"good then bad", R"({"backend":"http://x/","kelm_app_token":"ok","store_url":"store"})",
       false, "\"store_url\""},
      {"near key", R"({"kelm_token":"t"})", false, "unknown setting \"kelm_token\""},
  };
  for (const auto& c : cases) {
    GameSettings s;
    auto file = dir_.path() / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens it. Each row overwrites the file of the one before.
    std::ofstream(file) << c.content;
    auto err = s.LoadFile(file);
    // LoadFile returns the error text, so an empty optional means success.
    EXPECT_EQ(!err.has_value(), c.ok) << c.name;
    if (err) {
      EXPECT_NE(err->find(c.errorPart), std::string::npos) << c.name << ": " << *err;
      // After a refusal the fields still hold what a new GameSettings starts with.
      EXPECT_EQ(s.apiUrl, "") << c.name;
      EXPECT_EQ(s.signingKey, GameSettings::kDefaultSigningKey) << c.name;
      EXPECT_EQ(s.kelmUrl, "") << c.name;
      EXPECT_EQ(s.kelmAppToken, GameSettings::kDefaultKelmAppToken) << c.name;
      EXPECT_EQ(s.kelmAppSecret, GameSettings::kDefaultKelmAppSecret) << c.name;
      EXPECT_EQ(s.attributionApiKey, GameSettings::kDefaultAttributionApiKey) << c.name;
      EXPECT_EQ(s.attributionSecret, GameSettings::kDefaultAttributionSecret) << c.name;
      EXPECT_EQ(s.adAppKey, GameSettings::kDefaultAdAppKey) << c.name;
      EXPECT_EQ(s.storeUrl, GameSettings::kDefaultStoreUrl) << c.name;
      // Rows without a secret keep the empty default and are skipped. For the key with a tab in
      // it, "k9", the part after the tab, must not show up in the message.
      if (*c.hidden) {
        EXPECT_EQ(err->find(c.hidden), std::string::npos) << c.name << ": " << *err;
      }
    }
  }
  {
    GameSettings s;
    std::ofstream(dir_.path() / "settings.json") << kServices;
    ASSERT_FALSE(s.LoadFile(dir_.path() / "settings.json"));
    EXPECT_EQ(s.kelmUrl, "https://k.example/kelm/");
    EXPECT_EQ(s.kelmAppToken, "t0k");
    EXPECT_EQ(s.kelmAppSecret, "s3c");
    EXPECT_EQ(s.attributionApiKey, "ak");
    EXPECT_EQ(s.attributionSecret, "as");
    EXPECT_EQ(s.adAppKey, "ad");
    EXPECT_EQ(s.storeUrl, "https://store.example/app?id=1");
  }
  GameSettings s;
  // A file that does not exist is no error.
  EXPECT_FALSE(s.LoadFile(dir_.path() / "missing.json"));
}

}  // namespace
