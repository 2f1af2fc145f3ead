// Every term the game looks up has a text in the seeded catalogue, and the
// second language falls back to English where its catalogue is silent.
// The terms come from the game's own code, found the way it looks them up:
// constants named as terms, whatever a lookup is given, and the
// "Category/KEY" texts it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Localization.h"
#include "game/common/BoosterTypes.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/startup/BuiltInTexts.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEnglish = "English";
constexpr const char* kGerman = "German";

const fs::path kSeed = TREKVALE_SEED_DIR;
const fs::path kGameSources = kSeed / ".." / ".." / "src" / "game";
const fs::path kCatalogue =
    kSeed / "bundles" / "assetbundles_19" / "assets" / "common-assets" / "languages.json";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A term and the source file that asks for it.
using Terms = std::map<std::string, std::string>;

struct Source {
  fs::path path;
  std::string text;
};

std::vector<Source> GameSources() {
  std::vector<Source> out;
  for (const auto& entry : fs::recursive_directory_iterator(kGameSources)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
      out.push_back({entry.path(), ReadAll(entry.path())});
  }
  return out;
}

std::vector<std::string> Literals(const std::string& text) {
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
    out.push_back((*m)[1]);
  return out;
}

// The string constants of a file by name: one text, or a list of them.
std::multimap<std::string, std::vector<std::string>> Constants(const std::string& text) {
  static const std::regex constant(
      R"re(\b(k[A-Z0-9]\w*)(?:\[\])?\s*=\s*(\{[^;}]*\}|"(?:[^"\\]|\\.)*"))re");
  std::multimap<std::string, std::vector<std::string>> out;
  for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
    out.emplace((*m)[1], Literals((*m)[2]));
  return out;
}

// What follows `open` up to its closing parenthesis.
std::string Argument(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return "";
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The terms the game's code asks for.
Terms CollectTerms() {
  const std::vector<Source> sources = GameSources();
  std::map<std::string, std::multimap<std::string, std::vector<std::string>>> constants;
  for (const auto& s : sources) constants[s.path.string()] = Constants(s.text);

  // A name resolves in its own file and its pair first, then in the header
  // of the class that qualifies it, then anywhere.
  auto resolve = [&](const fs::path& file, const std::string& cls, const std::string& name) {
    std::vector<std::string> values;
    auto take = [&](const fs::path& p) {
      auto it = constants.find(p.string());
      if (it == constants.end()) return;
      auto [b, e] = it->second.equal_range(name);
      for (; b != e; ++b) values.insert(values.end(), b->second.begin(), b->second.end());
    };
    if (cls.empty()) {
      take(file);
      fs::path pair = file;
      take(pair.replace_extension(file.extension() == ".h" ? ".cpp" : ".h"));
    } else {
      for (const auto& s : sources)
        if (s.path.filename() == cls + ".h") take(s.path);
    }
    if (values.empty())
      for (const auto& s : sources) take(s.path);
    return values;
  };

  Terms terms;
  static const std::regex keyShaped(R"(^[A-Z][A-Za-z0-9 &'-]*/[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$)");
  static const std::regex lookup(R"(\b(GetTranslatedTerm|Term|term)\s*\()");
  static const std::regex named(R"(\b(?:(\w+)::)?(k[A-Z0-9]\w*)\b)");
  for (const auto& s : sources) {
    const std::string file = fs::relative(s.path, kGameSources).string();
    // Constants the game names as terms.
    for (const auto& [name, values] : constants[s.path.string()])
      if (name.find("Term") != std::string::npos && !EndsWith(name, "Prefix"))
        for (const auto& v : values) terms.emplace(v, file);
    // "Category/KEY" texts.
    for (const auto& v : Literals(s.text))
      if (std::regex_match(v, keyShaped)) terms.emplace(v, file);
    // Whatever a lookup is given: its constants, after a text in front of
    // them when it has one. A file's own Term()/term() wrap the lookup.
    const bool wraps = s.text.find("GetTranslatedTerm") != std::string::npos;
    for (std::sregex_iterator m(s.text.begin(), s.text.end(), lookup), end; m != end; ++m) {
      if ((*m)[1] != "GetTranslatedTerm" && !wraps) continue;
      const std::string arg = Argument(s.text, m->position() + m->length() - 1);
      if (arg.find("const ") != std::string::npos) continue;  // a declaration
      std::string front;
      if (const auto lits = Literals(arg); !lits.empty() && arg.find('+') != std::string::npos)
        front = lits.front();
      for (std::sregex_iterator n(arg.begin(), arg.end(), named); n != end; ++n) {
        const std::string name = (*n)[2];
        if (EndsWith(name, "Prefix")) continue;  // completed below
        for (const auto& v : resolve(s.path, (*n)[1], name)) terms.emplace(front + v, file);
      }
    }
  }
  // The booster shop completes its prefix with each booster's kind.
  for (std::string kind :
       {game::BoosterTypes::Booster5050, game::BoosterTypes::BoosterFreeze,
        game::BoosterTypes::BoosterBullseye, game::BoosterTypes::BoosterRespin,
        game::BoosterTypes::BoosterMagnet, game::BoosterTypes::BoosterSwapJobs}) {
    for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    terms.emplace(game::BuyBoostersPopup::kDescriptionTermPrefix + kind,
                  "economy/BuyBoostersPopup");
  }
  return terms;
}

class EveryTextWrittenTest : public testing_support::GameTest {
 protected:
  // The catalogue the game ends up with: its own texts, then the bundle's.
  void LoadCatalogue() {
    game::AddBuiltInTexts();
    std::string why;
    auto source = engine::LanguageSource::FromJson(ReadAll(kCatalogue), &why);
    ASSERT_TRUE(source) << why;
    engine::LocalizationManager::AddSource(std::move(*source));
  }
  static std::optional<std::string> Text(const std::string& term, const char* language) {
    return engine::LocalizationManager::GetTranslation(term, language);
  }
};

TEST_F(EveryTextWrittenTest, EveryTermTheGameLooksUpHasAnEnglishText) {
  LoadCatalogue();
  const Terms terms = CollectTerms();
  // The scan reaches each way the game names a term: a constant named as
  // one, a constant of another name given to a lookup, a list of them, a
  // text in front of a constant, a key in a label, a completed prefix.
  for (const char* found :
       {"Work - Before/WORK_COUNTDOWN_LETS_GO", "Error", "REFILL_ENERGY_INTRO_2",
        "Push/PUSH_DAILY_REWARD", "Spin/SPIN_ONBOARDING_TITLE",
        "Boosters/BUY_BOOSTERS_DESC_SWAP_JOBS", "Settings/SETTINGS_LANGUAGE"})
    EXPECT_TRUE(terms.count(found)) << "the scan misses " << found;
  for (const auto& [term, file] : terms) {
    const auto text = Text(term, kEnglish);
    EXPECT_TRUE(text && !text->empty())
        << "no English text for \"" << term << "\" (" << file << ")";
  }
}

TEST_F(EveryTextWrittenTest, GermanCoversStartSettingsAndTheCityAndFallsBackToEnglish) {
  LoadCatalogue();
  const Terms terms = CollectTerms();
  // The start screen, the settings popup and the city's HUD read in German.
  const std::vector<std::string> germanParts = {"Start Screen/", "Settings/", "City/"};
  const std::set<std::string> germanTerms = {"Common texts/COMMON_COINS", "Resume/RESUME_TITLE",
                                             "LOCALE_ID", "Common texts/COMMON_OK"};
  size_t german = 0;
  for (const auto& [term, file] : terms) {
    bool wanted = germanTerms.count(term) > 0;
    for (const auto& part : germanParts) wanted = wanted || term.rfind(part, 0) == 0;
    if (!wanted) continue;
    ++german;
    const auto de = Text(term, kGerman);
    ASSERT_TRUE(de) << term;
    EXPECT_FALSE(de->empty()) << term;
  }
  EXPECT_GE(german, germanTerms.size());

  engine::LocalizationManager::SetLanguageAndCode(kGerman, "de", false);
  const struct {
    const char* term;
    const char* shown;
  } rows[] = {
      {"City/CITY_DAY", "Tag"},
      {"Settings/SETTINGS_LANGUAGE", "Sprache"},
      {"Start Screen/START_SCREEN_QUICKSTART", "Schnellstart"},
      // German has none: English, not the key.
      {"Work - Before/WORK_COUNTDOWN_LETS_GO", "Let's go!"},
      {"Job categories/JOB_CATEGORY_1", "Guides"},
      // Neither has it: the key.
      {"Nowhere/NO_SUCH_TERM", "Nowhere/NO_SUCH_TERM"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(game::TrekvaleManager::GetTranslatedTerm(row.term), row.shown) << row.term;
}

}  // namespace
