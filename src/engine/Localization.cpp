/*
 * Turns terms into text by searching the current world's sources, newest first, in the wanted
 * language and then in English. The start language is settled lazily: adding a source, translating
 * and reading the current language go through EnsureCurrent, which does nothing once a language is
 * chosen. The name and code queries use a list that AllLanguages merges afresh on each call,
 * oldest source first. So the first source to name a language decides its code and enabled flag,
 * while the last source holding a term in that language decides its text.
 */
#include "engine/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace engine {
namespace {

// Holds the language's name, not its code: SetLanguageAndCode writes it and EnsureCurrent matches
// it against the names in the sources.
constexpr const char* kRememberedLanguageKey = "LocalizationLanguage";
constexpr const char* kFallbackCode = "en";

struct LocalizationState {
  std::vector<LanguageSource> sources;
  std::string current;
  std::string currentCode;
  // Once true, adding sources no longer changes the current language; ClearSources sets it back to
  // false.
  bool chosen = false;
};

LocalizationState& L() { return World::Current().State<LocalizationState>(); }

// Cuts the region off a name: "German (Switzerland)" is cut at the bracket to "German ", and the
// trailing space then goes, leaving "German". A name without a bracket loses only trailing spaces.
std::string BaseName(const std::string& name) {
  size_t p = name.find_first_of("([");
  std::string base = p == std::string::npos ? name : name.substr(0, p);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  return base;
}

// Merges by name alone and keeps disabled languages, so callers filter on the enabled flag
// themselves. Two names that share a code both stay.
std::vector<LanguageData> AllLanguages() {
  std::vector<LanguageData> out;
  for (auto& s : L().sources)
    for (auto& l : s.languages())
      if (std::none_of(out.begin(), out.end(),
                       [&](const LanguageData& o) { return o.name == l.name; }))
        out.push_back(l);
  return out;
}

bool IsRtlCode(const std::string& code) {
  std::string base = code.substr(0, code.find('-'));
  for (const char* rtl : {"ar", "he", "fa", "ur", "ps", "yi", "dv"})
    if (base == rtl) return true;
  return false;
}

// Picks the start language once: the remembered one, else the device's
// system language, else the first of the sources.
void EnsureCurrent() {
  auto& st = L();
  // These early returns leave chosen false, so the next call tries again once a source with
  // languages is there.
  if (st.chosen || st.sources.empty()) return;
  auto langs = AllLanguages();
  if (langs.empty()) return;
  std::string want;
  if (PlayerPrefs::HasKey(kRememberedLanguageKey))
    want = PlayerPrefs::GetString(kRememberedLanguageKey);
  // A remembered language that the sources do not offer, or have disabled, gives way to the
  // device's language.
  if (want.empty() || LocalizationManager::GetSupportedLanguage(want).empty())
    want = World::Current().device().systemLanguage;
  std::string found = LocalizationManager::GetSupportedLanguage(want);
  if (found.empty()) found = langs.front().name;
  for (auto& l : langs)
    if (l.name == found) {
      st.current = l.name;
      st.currentCode = l.code;
    }
  st.chosen = true;
}

std::vector<std::string> SplitCodePoints(const std::string& s) {
  std::vector<std::string> cps;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length in UTF-8: 0xD7 >> 5 is 6, so two bytes. A stray continuation
    // byte counts as one, so the loop moves on, and substr shortens a sequence cut off at the end
    // of the text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    cps.push_back(s.substr(i, n));
    i += n;
  }
  return cps;
}

}  // namespace

int LanguageSource::AddLanguage(const std::string& name, const std::string& code, bool enabled) {
  // The code identifies a language within a source: adding it again returns the old index and
  // keeps the first name and enabled flag.
  int i = IndexOfCode(code);
  if (i >= 0) return i;
  languages_.push_back({name, code, enabled});
  return static_cast<int>(languages_.size()) - 1;
}

void LanguageSource::SetTranslation(const std::string& term, const std::string& code,
                                    const std::string& text) {
  // Replaces an earlier text. The code need not be listed yet, but Get reaches the text only
  // through a language with exactly this code.
  terms_[term][code] = text;
}

std::optional<std::string> LanguageSource::Get(const std::string& term, int language) const {
  // Accepts the -1 of IndexOfCode and IndexOfName as "no such language", so GetTranslation can
  // pass their result straight on.
  if (language < 0 || language >= static_cast<int>(languages_.size())) return std::nullopt;
  auto t = terms_.find(term);
  if (t == terms_.end()) return std::nullopt;
  auto v = t->second.find(languages_[language].code);
  if (v == t->second.end()) return std::nullopt;
  return v->second;
}

int LanguageSource::IndexOfCode(const std::string& code) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].code == code) return static_cast<int>(i);
  return -1;
}

int LanguageSource::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<LanguageSource> LanguageSource::FromJson(const std::string& text,
                                                       std::string* error) {
  // The last argument turns exceptions off: bad input comes back as a discarded value, which is
  // tested below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  auto fail = [&](const std::string& why) -> std::optional<LanguageSource> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto langs = j.find("languages");
  auto terms = j.find("terms");
  if (langs == j.end() || !langs->is_array()) return fail("no \"languages\" list");
  LanguageSource src;
  for (auto& l : *langs) {
    if (!l.is_object() || !l.contains("name") || !l.contains("code") || !l["name"].is_string() ||
        !l["code"].is_string())
      return fail("a language without name and code");
    // A missing or non-boolean "enabled" counts as true; the order of the tests keeps get<bool>()
    // from running on another type.
    bool enabled = !l.contains("enabled") || !l["enabled"].is_boolean() || l["enabled"].get<bool>();
    src.AddLanguage(l["name"].get<std::string>(), l["code"].get<std::string>(), enabled);
  }
  // Terms are optional, but of the wrong type they fail the whole source. Inside them, an entry
  // that is not an object or a text that is not a string is only skipped.
  if (terms != j.end()) {
    if (!terms->is_object()) return fail("\"terms\" is not an object");
    for (auto t = terms->begin(); t != terms->end(); ++t) {
      if (!t->is_object()) continue;
      for (auto v = t->begin(); v != t->end(); ++v)
        if (v->is_string()) src.SetTranslation(t.key(), v.key(), v->get<std::string>());
    }
  }
  return src;
}

void LocalizationManager::AddSource(LanguageSource source) {
  L().sources.push_back(std::move(source));
  EnsureCurrent();
}

// Also forgets the current language, so the next source added picks one again; the remembered
// preference stays.
void LocalizationManager::ClearSources() { L() = LocalizationState{}; }

size_t LocalizationManager::sourceCount() { return L().sources.size(); }

std::optional<std::string> LocalizationManager::GetTranslation(const std::string& term,
                                                               const std::string& overrideLanguage,
                                                               bool fixForRTL,
                                                               int maxLineLengthForRTL,
                                                               bool ignoreRTLnumbers) {
  EnsureCurrent();
  auto& st = L();
  const std::string& lang = overrideLanguage.empty() ? st.current : overrideLanguage;
  auto find = [&](const std::string& language) -> std::optional<std::string> {
    for (auto it = st.sources.rbegin(); it != st.sources.rend(); ++it) {
      int idx = it->IndexOfName(language);
      // The language may be given by name or by code: "de" matches no language called "German" by
      // name, but finds it by its code.
      if (idx < 0) idx = it->IndexOfCode(language);
      if (auto v = it->Get(term, idx)) return v;
    }
    return std::nullopt;
  };
  auto v = find(lang);
  // A term a language's catalogue lacks shows in English, not as its key.
  if (!v) v = find(kFallbackCode);
  if (!v) return std::nullopt;
  if (fixForRTL && IsRight2Left()) return ApplyRTLfix(*v, maxLineLengthForRTL, ignoreRTLnumbers);
  return v;
}

std::string LocalizationManager::CurrentLanguage() {
  EnsureCurrent();
  return L().current;
}

std::string LocalizationManager::CurrentLanguageCode() {
  EnsureCurrent();
  return L().currentCode;
}

bool LocalizationManager::IsRight2Left() { return IsRtlCode(CurrentLanguageCode()); }

void LocalizationManager::SetLanguageAndCode(const std::string& name, const std::string& code,
                                             bool rememberLanguage) {
  auto& st = L();
  // Stored without a check against the sources. Setting chosen keeps EnsureCurrent from replacing
  // the pair later.
  st.current = name;
  st.currentCode = code;
  st.chosen = true;
  if (rememberLanguage) PlayerPrefs::SetString(kRememberedLanguageKey, name);
}

std::string LocalizationManager::GetSupportedLanguage(const std::string& name,
                                                      bool allowDiscardRegion, bool skipDisabled) {
  // Must not call EnsureCurrent, which calls this method before chosen is set and would recurse
  // without end.
  auto langs = AllLanguages();
  for (auto& l : langs)
    if ((!skipDisabled || l.enabled) && l.name == name) return l.name;
  if (!allowDiscardRegion) return "";
  std::string base = BaseName(name);
  // Runs after the whole-name pass, so an exact match wins wherever it stands. "German (Austria)"
  // can return "German (Switzerland)", the first listed name with the same base.
  for (auto& l : langs)
    if ((!skipDisabled || l.enabled) && BaseName(l.name) == base) return l.name;
  return "";
}

std::string LocalizationManager::GetLanguageFromCode(const std::string& code, bool exactMatch) {
  auto langs = AllLanguages();
  for (auto& l : langs)
    if (l.code == code) return l.name;
  if (exactMatch) return "";
  std::string base = code.substr(0, code.find('-'));
  // Compares the parts before the dash: "de-AT" finds "de-CH" when no code matches whole. Disabled
  // languages count here too.
  for (auto& l : langs)
    if (l.code.substr(0, l.code.find('-')) == base) return l.name;
  return "";
}

std::vector<std::string> LocalizationManager::GetAllLanguages(bool skipDisabled) {
  std::vector<std::string> out;
  for (auto& l : AllLanguages())
    if (!skipDisabled || l.enabled) out.push_back(l.name);
  return out;
}

std::vector<std::string> LocalizationManager::GetAllLanguagesCode(bool skipDisabled) {
  std::vector<std::string> out;
  // Same order and filter as GetAllLanguages, so equal indexes in the two lists mean the same
  // language.
  for (auto& l : AllLanguages())
    if (!skipDisabled || l.enabled) out.push_back(l.code);
  return out;
}

std::string LocalizationManager::ApplyRTLfix(const std::string& text, int /*maxLineLength*/,
                                             bool ignoreNumbers) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    // When the text ends in a newline, start equals its size here, and the last line is simply
    // empty.
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    auto cps = SplitCodePoints(line);
    // Reverses whole code points, since reversing bytes would break UTF-8. With ignoreNumbers, "ab
    // 12" becomes "21 ba" and then "12 ba", as the digit run is turned back.
    std::reverse(cps.begin(), cps.end());
    if (ignoreNumbers) {
      // Runs of digits keep their reading order.
      for (size_t i = 0; i < cps.size();) {
        if (cps[i].size() == 1 && std::isdigit(static_cast<unsigned char>(cps[i][0]))) {
          size_t j = i;
          while (j < cps.size() && cps[j].size() == 1 &&
                 std::isdigit(static_cast<unsigned char>(cps[j][0])))
            ++j;
          std::reverse(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(j));
          i = j;
        } else {
          ++i;
        }
      }
    }
    for (auto& c : cps) out += c;
    if (nl == std::string::npos) break;
    out += '\n';
    start = nl + 1;
  }
  return out;
}

}  // namespace engine
