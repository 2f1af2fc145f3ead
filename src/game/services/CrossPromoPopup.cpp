/*
 * Promotes another game: Show picks a tag, ShowTag records it and asks the backend which popup
 * scene belongs to it, and the reply opens that popup. On the popup, Start fills in the texts and
 * the first tap on the button grants the tickets before the store link opens. AllowCrossPromo
 * reads the two preferences per tag that MarkCrossPromoShown writes, so their keys and the tick
 * format must stay in step.
 */
#include "game/services/CrossPromoPopup.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/SystemServices.h"

namespace game {
namespace {

// The search resumes behind the inserted value, so a value holding the mark is not replaced again:
// "a#b#" with "#" to "##" gives "a##b##". The mark must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
}

// "{0}" and "{1}" in one pass, so a game name holding such a mark stays.
std::string FillIn(const std::string& pattern, const std::string& a, const std::string& b) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The length test comes before the look at i + 2, so a pattern ending in "{0" is copied as it
    // stands. With a = "Run {1}" and b = "5", "{0}: {1}" becomes "Run {1}: 5".
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
      out += pattern[i + 1] == '0' ? a : b;
      // Together with the loop's own step this passes the mark's three characters.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Plain decimal digits with an optional minus sign that fit in 64 bits.
std::optional<int64_t> ParseTicks(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be used up: "12a" reads as 12 but stops before the "a" and is refused. A
  // number too large for 64 bits comes back as an error in `ec`.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void CrossPromoPopup::Show() {
  const std::optional<std::string> tag = TagToShow();
  if (!tag) {
    engine::Debug::Log(kNoTagLog);
    return;
  }
  ShowTag(*tag);
}

void CrossPromoPopup::ShowTag(const std::string& tag) {
  // Counted before the request goes out, so a tag uses up one of its shows even when no popup
  // comes of it.
  MarkCrossPromoShown(tag);
  WwwManager::DoPostJson(WwwManager::API_URL() + kSceneScript, FormFields{{"t", tag}},
                         [tag](const std::optional<Json>& reply) {
                           std::string scene;
                           bool refused = false;
                           if (reply && reply->is_object() && JsonReader::Has(*reply, "success")) {
                             const Json* code = JsonReader::Find(*reply, "code");
                             // A missing or unreadable code counts as 0, which lets `data` be
                             // taken as the scene name.
                             const int64_t c = code ? JsonReader::ToLong(*code).value_or(0) : 0;
                             const Json* data = JsonReader::Find(*reply, "data");
                             if (c == 0 && data && data->is_string())
                               scene = data->get<std::string>();
                             const Json* success = JsonReader::Find(*reply, "success");
                             // `refused` does not affect the scene name; it only decides whether
                             // an empty one is reported below.
                             refused = success && JsonReader::ToBool(*success) == false;
                           }
                           // Empty after a missing reply, a code other than 0, or `data` that is
                           // absent, not a string or an empty string.
                           if (scene.empty()) {
                             engine::Debug::LogError(kNoSceneLog + tag);
                             // A tag the backend does not know shows nothing; a reply that
                             // arrived but cannot be read is told (none was told already).
                             if (reply && !refused)
                               WwwManager::ReportUnusableReply(kSceneScript, "no scene name");
                             return;
                           }
                           if (PopupsManager* popups = PopupsManager::Instance())
                             popups->ShowAssetBundlePopup(scene, true, true, false, false);
                         });
}

void CrossPromoPopup::MarkCrossPromoShown(const std::string& tag) {
  // Written as decimal text, the form ParseTicks accepts when AllowCrossPromo reads it back.
  engine::PlayerPrefs::SetString(kShownPrefix + tag, std::to_string(DateTime::Now().Ticks()));
  const std::string count = kCountPrefix + tag;
  engine::PlayerPrefs::SetInt(count, engine::PlayerPrefs::GetInt(count, 0) + 1);
}

// The limit on shows is checked first and holds however long ago the last show was. A tag never
// shown is allowed, while a stored time that cannot be read blocks it. Otherwise the last show
// must lie strictly before `allowTime`: stored 500 against 600 passes, 600 against 600 does not.
bool CrossPromoPopup::AllowCrossPromo(const std::string& tag, DateTime allowTime) {
  if (engine::PlayerPrefs::GetInt(kCountPrefix + tag, 0) >= MAX_SHOWS) return false;
  const std::string stored = engine::PlayerPrefs::GetString(kShownPrefix + tag, "");
  if (stored.empty()) return true;
  const std::optional<int64_t> ticks = ParseTicks(stored);
  if (!ticks) return false;
  return *ticks < allowTime.Ticks();
}

void CrossPromoPopup::Start() {
  // GameName and Tickets are read once here, so they have to be set before Start runs; a later
  // change does not reach the header.
  if (HeaderText)
    HeaderText->text =
        FillIn(TrekvaleManager::GetTranslatedTerm(kHeaderTerm), GameName, std::to_string(Tickets));
  if (ButtonText) ButtonText->text = TrekvaleManager::GetTranslatedTerm(kButtonTerm);
  clicked = false;
}

void CrossPromoPopup::Download() {
  if (clicked) {
    OpenStore();
    return;
  }
  // Set before the grant is sent, so a second tap during the wait opens the store but does not
  // grant the tickets twice.
  clicked = true;
  // The answer may arrive after the popup is gone; the reference then yields null and no store
  // opens.
  engine::Ref<CrossPromoPopup> self(this);
  GrantTickets([self](bool) {
    if (CrossPromoPopup* popup = self.get()) popup->OpenStore();
  });
}

// The store link opens from the grant's answer, whatever it is.
void CrossPromoPopup::GrantTickets(const std::function<void(bool)>& done) {
  CurrencyWallet::AddTickets(Tickets, /*update=*/true, done);
}

void CrossPromoPopup::OpenStore() {
  const std::string& language = Player::Data().language;
  // The links are changed in place. Once the marks are replaced, a later tap finds none and opens
  // the same link.
  ReplaceAll(IosLink, kLanguageMark, language);
  ReplaceAll(AndroidLink, kLanguageMark, language);
  platform::SystemServices::Current().OpenUrl(AndroidLink);
}

// Wires the texts and the button only; the game name, ticket count and links are not set here.
engine::GameObject* CrossPromoPopup::BuildTemplate() {
  using namespace engine;
  GameObject* root = GameObject::Create("CrossPromoPopup");
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<CrossPromoPopup>();
  GameObject* header = GameObject::Create("HeaderText", root->transform());
  header->transform()->set_localPosition({0, 1.5f, 0});
  popup->HeaderText = header->AddComponent<TextLabel>();
  GameObject* button = GameObject::Create("DownloadButton", root->transform());
  button->transform()->set_localPosition({0, -1.5f, 0});
  button->AddComponent<BoxCollider2D>()->size = {3, 0.9f};
  button->AddComponent<CrossPromoDownloadButton>()->Popup = popup;
  GameObject* label = GameObject::Create("ButtonText", button->transform());
  popup->ButtonText = label->AddComponent<TextLabel>();
  return root;
}

void CrossPromoDownloadButton::Awake() {
  Handle(messages::kClicked, &CrossPromoDownloadButton::Clicked);
}

void CrossPromoDownloadButton::Clicked() {
  // `Popup` here is the button's field, which holds the CrossPromoPopup, and not the Popup
  // component on the root.
  if (Popup) Popup->Download();
}

}  // namespace game
