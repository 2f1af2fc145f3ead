#pragma once
// The localisation library: languages, terms by "Category/KEY", the current
// language, and sources added at run time (from a content bundle). State is
// per world.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LanguageData {
  std::string name;  // "English", "German (Switzerland)"
  std::string code;  // "en", "de-CH"
  bool enabled = true;
};

// A table of terms with one translation per language of the source.
class LanguageSource {
 public:
  int AddLanguage(const std::string& name, const std::string& code, bool enabled = true);
  void SetTranslation(const std::string& term, const std::string& code, const std::string& text);
  const std::vector<LanguageData>& languages() const { return languages_; }
  // The text of the term in the language of that index, none when absent.
  std::optional<std::string> Get(const std::string& term, int language) const;
  int IndexOfCode(const std::string& code) const;
  int IndexOfName(const std::string& name) const;
  size_t termCount() const { return terms_.size(); }

  // A source from JSON: {"languages":[{"name":..,"code":..}],
  // "terms":{"Category/KEY":{"en":"..","de":".."}}}. None when malformed.
  static std::optional<LanguageSource> FromJson(const std::string& text, std::string* error);

 private:
  std::vector<LanguageData> languages_;
  std::map<std::string, std::map<std::string, std::string>> terms_;  // term -> code -> text
};

class LocalizationManager {
 public:
  // Later sources win for terms they share.
  static void AddSource(LanguageSource source);
  static void ClearSources();
  static size_t sourceCount();

  // The translation in the current (or given) language, else in English;
  // none when neither has it.
  static std::optional<std::string> GetTranslation(const std::string& term,
                                                   const std::string& overrideLanguage = "",
                                                   bool fixForRTL = true,
                                                   int maxLineLengthForRTL = 0,
                                                   bool ignoreRTLnumbers = true);

  static std::string CurrentLanguage();
  static std::string CurrentLanguageCode();
  static bool IsRight2Left();
  // Switches language; remembers it in the preferences when asked.
  static void SetLanguageAndCode(const std::string& name, const std::string& code,
                                 bool rememberLanguage = true);
  // The language of that name, matched whole or (when allowed) without its
  // region; empty when none.
  static std::string GetSupportedLanguage(const std::string& name, bool allowDiscardRegion = true,
                                          bool skipDisabled = true);
  static bool HasLanguage(const std::string& name, bool allowDiscardRegion = true,
                          bool skipDisabled = true) {
    return !GetSupportedLanguage(name, allowDiscardRegion, skipDisabled).empty();
  }
  static std::string GetLanguageFromCode(const std::string& code, bool exactMatch = true);
  static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
  static std::vector<std::string> GetAllLanguagesCode(bool skipDisabled = true);
  // Right-to-left text turned for display, line by line.
  static std::string ApplyRTLfix(const std::string& text, int maxLineLength = 0,
                                 bool ignoreNumbers = true);
};

}  // namespace engine
