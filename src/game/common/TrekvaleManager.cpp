#include "game/common/TrekvaleManager.h"

#include <cstdlib>
#include <string_view>

#include "engine/Localization.h"
#include "engine/World.h"
#include "game/common/MathUtils.h"
#include "platform/Culture.h"

namespace game {
namespace {

constexpr const char* kCultureTerm = "CULTURE";

struct HelperFlags {
  bool loggingActivity = false;
};

}  // namespace

std::string TrekvaleManager::GetTranslatedTerm(const std::string& term, const std::string& language) {
  bool rtl = engine::LocalizationManager::IsRight2Left();
  auto text = engine::LocalizationManager::GetTranslation(term, language, rtl, 0, false);
  if (!text || text->empty()) return term;
  return *text;
}

float TrekvaleManager::GetTranslatedFloat(const std::string& term) {
  std::string text = GetTranslatedTerm(term);
  if (text == term) return 0;
  // Invariant culture: a point is the decimal separator whatever the language.
  const char* begin = text.c_str();
  char* end = nullptr;
  float v = std::strtof(begin, &end);
  while (end && *end == ' ') ++end;
  if (end == begin || (end && *end != '\0')) return 0;
  return v;
}

std::string TrekvaleManager::GetPrettyNumber(int64_t number) {
  // Without a culture term (or with one naming no culture) the device's
  // culture serves, so a missing translation costs no warning per number.
  std::string culture = GetTranslatedTerm(kCultureTerm);
  if (!platform::Culture::Find(culture)) culture = engine::World::Current().device().cultureName;
  return MathUtils::GetNumberInCultureFormat(number, culture);
}

engine::Rect TrekvaleManager::SafeArea() {
  const auto& d = engine::World::Current().device();
  return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

bool& TrekvaleManager::LoggingActivity() {
  return engine::World::Current().State<HelperFlags>().loggingActivity;
}

}  // namespace game
