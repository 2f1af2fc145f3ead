// The texts the app carries itself, which are all there is until the
// language source has come from the content bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Localization.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/startup/BuiltInTexts.h"

using namespace game;

namespace {

// Compares the locale in the app's own texts with the seeded language catalogue, with the
// backend's table of locales and with the field a real request carries. Both tests load the
// built-in texts first and take the expected value from the catalogue file, so a change on one
// side alone makes them fail.
constexpr const char* kLocaleTerm = "LOCALE_ID";

// The language source the backend's common-assets bundle serves.
nlohmann::json ServedLanguageSource() {
  std::ifstream in(std::filesystem::path(TREKVALE_SEED_DIR) / "bundles" / "assetbundles_19" /
                   "assets" / "common-assets" / "languages.json");
  // Exceptions are off, so a missing or malformed file gives a discarded value, which the
  // is_object check in the first test reports as a plain failure.
  return nlohmann::json::parse(in, nullptr, false);
}

class BuiltInTextsTest : public testing_support::GameTest {};

TEST_F(BuiltInTextsTest, EveryBuiltInLanguageHasTheServedLocale) {
  AddBuiltInTexts();
  const nlohmann::json served = ServedLanguageSource();
  ASSERT_TRUE(served.is_object());
  const auto names = engine::LocalizationManager::GetAllLanguages();
  const auto codes = engine::LocalizationManager::GetAllLanguagesCode();
  ASSERT_FALSE(names.empty());
  // The two lists are walked with one index: the name asks the built-in texts, the code at the
  // same place asks the catalogue.
  ASSERT_EQ(names.size(), codes.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto builtIn = engine::LocalizationManager::GetTranslation(kLocaleTerm, names[i]);
    ASSERT_TRUE(builtIn.has_value());
    EXPECT_EQ(*builtIn, served["terms"][kLocaleTerm].value(codes[i], ""))
        << "differs from the bundle's";
    // The backend knows it as a locale.
    EXPECT_FALSE(
        server().Db().Query("SELECT code FROM locales WHERE locale = ?", {*builtIn}).empty());
  }
}

TEST_F(BuiltInTextsTest, ARequestBeforeTheLanguageSourceHasComeCarriesARealLocale) {
  AddBuiltInTexts();
  // A single source means the bundle's has not been added, so the locale sent below can only come
  // from the built-in texts.
  ASSERT_EQ(engine::LocalizationManager::sourceCount(), 1u);
  // A lookup without a text gives back the term itself, so a different result shows that a text
  // was found.
  EXPECT_NE(TrekvaleManager::GetTranslatedTerm(kLocaleTerm), kLocaleTerm);
  bool done = false;
  WwwManager::DoPost(ApiUrl() + "user_data_texts.php", FormFields{},
                     [&](const std::optional<std::string>&) { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }, 30));
  const auto calls = server().Received();
  ASSERT_EQ(calls.size(), 1u);
  const std::string code = engine::LocalizationManager::CurrentLanguageCode();
  EXPECT_EQ(calls[0].Field("l"), ServedLanguageSource()["terms"][kLocaleTerm].value(code, ""))
      << code;
}

}  // namespace
