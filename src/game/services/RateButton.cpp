/*
 * Keeps one star rating per app version in the preferences and acts on it. A tap on a star reaches
 * RateStarClicked, which saves the rating, lights the stars, hides the panel and then opens either
 * the store page or a question popup. The popup's yes answer and SendEmail both build the mail
 * address at that moment, from translated texts, the app version and the hashed user id.
 */
#include "game/services/RateButton.h"

#include <cctype>
#include <cstdio>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/Crypto.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SystemServices.h"

namespace game {
namespace {
constexpr const char* kUidPref = "uid";

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const std::string& AppVersion() { return engine::World::Current().device().appVersion; }
}  // namespace

std::string RateButton::RatedKey() { return std::string(kRatedPrefPrefix) + AppVersion(); }

std::string RateButton::PlayerTag(const std::string& uid) {
  // The inner Lower matters: the outer hash runs over the hexadecimal text, so upper-case digits
  // would give a different tag.
  return Lower(CalculateSHA1(Lower(CalculateSHA1(uid))));
}

std::string RateButton::EscapeForMail(const std::string& text) {
  std::string out;
  // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9".
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '*') {
      out.push_back(c);
    } else if (c == ' ') {
      // Form encoding writes a space as "+"; mail programs want "%20".
      out += "%20";
    } else {
      // Room for the percent sign, two digits and the closing zero; a byte never needs more than
      // "%FF".
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    }
  }
  return out;
}

std::string RateButton::FeedbackMailAddress() {
  std::string subject = TrekvaleManager::GetTranslatedTerm(kMailSubject) +
                        " - Game version: " + AppVersion() +
                        " - User: " + PlayerTag(engine::PlayerPrefs::GetString(kUidPref));
  std::string body = TrekvaleManager::GetTranslatedTerm(kMailBody);
  // Only the texts are escaped. The "?" and "&" between the fields must stay raw, while an "&"
  // inside a text becomes "%26".
  return std::string("mailto:") + kSupportAddress + "?subject=" + EscapeForMail(subject) +
         "&body=" + EscapeForMail(body);
}

void RateButton::Start() {
  if (engine::PlayerPrefs::HasKey(RatedKey())) LightStars(engine::PlayerPrefs::GetInt(RatedKey()));
}

void RateButton::LightStars(int rating) {
  // Also switches off stars above the rating: 3 lights indexes 0 to 2 and darkens the rest. Empty
  // slots are skipped.
  for (size_t i = 0; i < ActiveStars.size(); ++i)
    if (ActiveStars[i]) ActiveStars[i]->SetActive(static_cast<int>(i) < rating);
}

void RateButton::RateStarClicked(int rateNumber) {
  engine::PlayerPrefs::SetInt(RatedKey(), rateNumber);
  LightStars(rateNumber);
  gameObject()->SetActive(false);
  if (rateNumber > 2) {
    platform::SystemServices::Current().OpenUrl(kStorePagePrefix +
                                                engine::World::Current().device().bundleIdentifier);
    return;
  }
  // The panel may be gone by the time the player answers.
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kFeedbackTitle),
                        TrekvaleManager::GetTranslatedTerm(kEmailAsk),
                        TrekvaleManager::GetTranslatedTerm(kYes),
                        [] { platform::SystemServices::Current().OpenUrl(FeedbackMailAddress()); },
                        TrekvaleManager::GetTranslatedTerm(kNo), {});
}

void RateButton::SendEmail() { platform::SystemServices::Current().OpenUrl(FeedbackMailAddress()); }

}  // namespace game
