// Singleton bases, the wait cache, the lenient reader, the reply envelope and
// the app-wide term and number lookups.
#include <gtest/gtest.h>

#include <vector>

#include "WorldTest.h"
#include "engine/Localization.h"
#include "engine/SceneManager.h"
#include "game/common/JsonReader.h"
#include "game/common/MonoSingleton.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"

using namespace game;

namespace {

// Both types are empty because the bases supply everything tested here. Each passes itself as the
// template argument, so its instance is kept apart from the other's.
class Manager : public MonoSingleton<Manager> {};
class Keeper : public MonoPersistentSingleton<Keeper> {};

class SharedBasesTest : public testing_support::WorldTest {};

TEST_F(SharedBasesTest, InstanceCreatesOneObjectNamedAfterTheType) {
  // These two checks have to come before the first Instance call, which creates the object. The
  // search by name also shows that asking IsCreated created nothing.
  EXPECT_FALSE(Manager::IsCreated());
  EXPECT_FALSE(engine::GameObject::Find("Manager"));
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "Manager");
  // A second call gives back the same component, and the count below confirms that no extra object
  // was left behind.
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_TRUE(Manager::IsCreated());
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SharedBasesTest, InstanceFindsOnePlacedInAScene) {
  // The object is called "Placed" and not "Manager", so Instance can match it by its component
  // alone and must not create another.
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(SharedBasesTest, PersistentSingletonInASceneLoadedTwiceKeepsTheFirstCopy) {
  // The builder runs on each load and makes a new Keeper. The first one outlives the second load,
  // so the two copies meet there and one has to go.
  engine::SceneManager::Register(
      "Menu", [](engine::Scene&) { engine::GameObject::Create("Keeper")->AddComponent<Keeper>(); });
  engine::SceneManager::LoadScene("Menu");
  Frames(1);
  Keeper* first = Keeper::Instance();
  engine::SceneManager::LoadScene("Menu");
  // The surplus copy needs frames to be removed; counting right after the load could still find
  // two.
  Frames(2);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SharedBasesTest, WaitCacheSharesOneObjectPerInterval) {
  // The addresses are compared, not the values: equal intervals must share one object and
  // different ones must not. Both 0.5 and 0.25 are exact in binary, so the float argument loses
  // nothing when read back as a double.
  EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.5f));
  EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.25f));
  EXPECT_DOUBLE_EQ(Yielders::Get(0.25f).seconds, 0.25);
}

// One JSON text and what the three lenient readers make of its key "v". The fallbacks are -1 for
// the number, false for the flag and "-" for the text.
struct LenientCase {
  const char* json;
  int64_t asLong;
  bool asBool;
  std::string asString;
};

TEST(JsonReaderTest, ReadsNumbersSentAsTextAndFlagsSentAsOne) {
  // The number 12 counts as true, but the text "12" does not, while the text "1" does. "12.7" is
  // cut to 12, not rounded to 13. A null, a missing key and a root that is no object all give the
  // fallbacks, whereas "abc" fails as a number and still reads as text.
  const LenientCase cases[] = {
      {R"({"v":12})", 12, true, "12"},
      {R"({"v":"12"})", 12, false, "12"},
      {R"({"v":"1"})", 1, true, "1"},
      {R"({"v":true})", 1, true, "true"},
      {R"({"v":"12.7"})", 12, false, "12.7"},
      {R"({"v":null})", -1, false, "-"},
      {R"({"v":"abc"})", -1, false, "abc"},
      {R"({"w":1})", -1, false, "-"},
      {R"([1])", -1, false, "-"},
  };
  for (const auto& c : cases) {
    auto j = JsonReader::Parse(c.json);
    ASSERT_TRUE(j) << c.json;
    EXPECT_EQ(JsonReader::Long(*j, "v", -1), c.asLong) << c.json;
    EXPECT_EQ(JsonReader::Bool(*j, "v"), c.asBool) << c.json;
    EXPECT_EQ(JsonReader::String(*j, "v", "-"), c.asString) << c.json;
  }
  EXPECT_FALSE(JsonReader::Parse("{\"a\":"));
  // An array is valid JSON, so Parse takes it, as the [1] row above shows; ParseObject insists on
  // an object.
  EXPECT_FALSE(JsonReader::ParseObject("[1]"));
}

// ToFlag is stricter than Bool: the number 12 is true for Bool, but here 2 is neither true nor
// false. Text is matched without regard to case or surrounding blanks.
TEST(JsonReaderTest, AFlagIsOnlyWhatTheBackendSendsAsOne) {
  const struct {
    const char* json;
    // None means the value is no flag at all, which a plain bool could not tell from false.
    std::optional<bool> flag;
  } cases[] = {
      {"true", true},
      {"false", false},
      {"1", true},
      {"0", false},
      {"1.0", true},
      {R"("1")", true},
      {R"("0")", false},
      {R"(" True ")", true},
      {R"("false")", false},
      {"2", std::nullopt},
      {"-1", std::nullopt},
      {"0.5", std::nullopt},
      {"1e300", std::nullopt},
      {R"("")", std::nullopt},
      {R"("yes")", std::nullopt},
      {"null", std::nullopt},
      {"[true]", std::nullopt},
      {R"({"v":1})", std::nullopt},
  };
  for (const auto& c : cases) {
    auto j = JsonReader::Parse(c.json);
    ASSERT_TRUE(j) << c.json;
    EXPECT_EQ(JsonReader::ToFlag(*j), c.flag) << c.json;
  }
}

TEST(JsonReaderTest, EnvelopeMatchesKeysInAnyCaseAndDefaultsMissingOnes) {
  // Decodes the data part for ReadEnvelope. Anything but an array gives none, and an element that
  // does not read as a number becomes 0 rather than failing the list.
  auto list = [](const Json& d) -> std::optional<std::vector<int>> {
    if (!d.is_array()) return std::nullopt;
    std::vector<int> out;
    for (auto& v : d) out.push_back(static_cast<int>(JsonReader::ToLong(v).value_or(0)));
    return out;
  };
  auto full = ReadEnvelope<std::vector<int>>(R"({"success":true,"code":0,"data":[1,2]})", list);
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->Success);
  EXPECT_EQ(full->Code, 0);
  EXPECT_EQ(full->Data, (std::vector<int>{1, 2}));
  // The values are lenient as well as the keys: the texts "1" and "3" read as true and 3. Without
  // a data key Data stays empty, yet the envelope itself is still returned.
  auto cased = ReadEnvelope<std::vector<int>>(R"({"Success":"1","CODE":"3"})", list);
  ASSERT_TRUE(cased);
  EXPECT_TRUE(cased->Success);
  EXPECT_EQ(cased->Code, 3);
  EXPECT_FALSE(cased->Data);
  // A reply that does not mention success counts as not successful.
  auto bare = ReadEnvelope<std::vector<int>>(R"({"data":[]})", list);
  EXPECT_FALSE(bare->Success);
  EXPECT_EQ(bare->Code, 0);
  // Text that is no JSON gives no envelope at all, which a caller can tell from one filled with
  // defaults.
  EXPECT_FALSE(ReadEnvelope<std::vector<int>>("oops", list));
}

class LookupTest : public SharedBasesTest {
 protected:
  void Culture(const std::string& name) {
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation("CULTURE", "en", name);
    src.SetTranslation("SPEED", "en", "1.25");
    src.SetTranslation("NOT_A_NUMBER", "en", "fast");
    // The old sources are dropped first, so a second call replaces the language data and a test
    // can change culture halfway.
    engine::LocalizationManager::ClearSources();
    engine::LocalizationManager::AddSource(std::move(src));
  }
};

TEST_F(LookupTest, MissingTermComesBackUnchanged) {
  Culture("en-US");
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm("Common texts/COMMON_NOPE"),
            "Common texts/COMMON_NOPE");
  EXPECT_EQ(TrekvaleManager::GetTranslatedTerm("CULTURE"), "en-US");
  EXPECT_FLOAT_EQ(TrekvaleManager::GetTranslatedFloat("SPEED"), 1.25f);
  // A term whose text is no number and a term that does not exist both read as 0.
  EXPECT_FLOAT_EQ(TrekvaleManager::GetTranslatedFloat("NOT_A_NUMBER"), 0);
  EXPECT_FLOAT_EQ(TrekvaleManager::GetTranslatedFloat("MISSING"), 0);
}

TEST_F(LookupTest, PrettyNumberFollowsTheCultureOfTheLanguage) {
  Culture("en-US");
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(1234567), "1,234,567");
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(0), "0");
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(-1500), "-1,500");
  Culture("de-DE");
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(1234567), "1.234.567");
  // No culture term: the device's culture, quietly.
  engine::LocalizationManager::ClearSources();
  // With no language source left, the device's culture is the one that decides the separators.
  world().device().cultureName = "de-DE";
  // Emptied here so that the count below covers just the one lookup without a culture term.
  world().log().Clear();
  EXPECT_EQ(TrekvaleManager::GetPrettyNumber(1500), "1.500");
  EXPECT_EQ(world().log().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
