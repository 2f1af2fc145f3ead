/*
 * Fetches the consent texts from the backend at start, keeps its content hidden until they arrive,
 * and records the outcome. Start either finishes at once for a player who accepted earlier or
 * posts the request; HandleReply then fills and shows the popup, finishes without consent, or
 * reports an error. Acceptance and refusal both end in Done, which raises the flag that start-up
 * waits for and destroys the popup.
 */
#include "game/services/GDPRPopup.h"

#include <cctype>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "game/common/SceneKit.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/OpenUrlOnClick.h"

namespace game {
namespace {
struct ConsentState {
  bool done = false;
};

constexpr const char* kRefusedLog = "Consent texts refused; going on without consent.";
constexpr const char* kNoReplyLog = "Consent texts did not arrive: no usable reply of ";
constexpr const char* kBadLinkLog = "Consent link is not a web address; it stays closed.";

using scene::Label;

}  // namespace

// Lives in the current World's state, so a new World begins with the flag false.
bool& GDPRPopup::GdprDone() { return engine::World::Current().State<ConsentState>().done; }

bool GDPRPopup::IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url) {
    // Without the cast, bytes above 0x7F could be negative where char is signed and would be
    // rejected as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (const char* scheme : {"http://", "https://"}) {
    std::string s = scheme;
    if (lower.rfind(s, 0) == 0 && lower.size() > s.size() && lower[s.size()] != '/') return true;
  }
  return false;
}

void GDPRPopup::Start() {
  engine::Time::set_targetFrameRate(kFrameRate);
  if (engine::PlayerPrefs::GetInt(kAcceptedPref) == 1) {
    GdprDone() = true;
    engine::Destroy(gameObject());
    return;
  }
  // The popup may be gone when the reply arrives, so the callback tests its Ref before using it.
  engine::Ref<GDPRPopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->HandleReply(reply);
                         });
}

void GDPRPopup::HandleReply(const std::optional<Json>& root) {
  // The texts are all the popup has: without them the player would face an
  // empty screen. The simple popup's Restart asks again.
  const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
  // A reply without the field counts as a refusal, but a flag that cannot be read counts as an
  // unusable reply and takes the error path below.
  const auto accepted = success ? JsonReader::ToFlag(*success) : std::optional<bool>(false);
  const Json* data = root ? JsonReader::Object(*root, "data") : nullptr;
  if (!root || !accepted || (*accepted && !data)) {
    engine::Debug::LogWarning(std::string(kNoReplyLog) + kScript);
    // GdprDone stays false and the container hidden here, so start-up goes on waiting.
    if (hooks().showScriptError) hooks().showScriptError(true);
    return;
  }
  if (!*accepted) {
    engine::Debug::LogWarning(kRefusedLog);
    Done(false);
    return;
  }
  auto fill = [&](const engine::Ref<engine::TextLabel>& label, const char* key) {
    if (label) label->text = JsonReader::String(*data, key);
  };
  fill(Title, "title");
  fill(Text, "text");
  fill(AcceptButtonText, "button_text");
  fill(ReadMoreButtonText, "link_text");
  std::string link = JsonReader::String(*data, "link");
  // An empty link is accepted without a warning; a rejected one is emptied, so the button never
  // receives it.
  if (!link.empty() && !IsWebAddress(link)) {
    engine::Debug::LogWarning(kBadLinkLog);
    link.clear();
  }
  ReadMoreLink = link;
  if (UrlButton) {
    UrlButton->Url = link;
    UrlButton->AlternativeMobileUrl = link;
  }
  if (Container) Container->SetActive(true);
}

void GDPRPopup::Accept() { Done(true); }

void GDPRPopup::Done(bool success) {
  // Only acceptance is stored, so after a refusal the next start asks again.
  if (success) engine::PlayerPrefs::SetInt(kAcceptedPref, 1);
  GdprDone() = true;
  engine::Destroy(gameObject());
}

engine::GameObject* GDPRPopup::Build(engine::Transform* parent) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("GDPRPopup", parent);
  auto* popup = root->AddComponent<GDPRPopup>();
  GameObject* container = GameObject::Create("Container", root->transform());
  // Everything below hangs under the container, so HandleReply shows texts and buttons together
  // with one call.
  container->SetActive(false);
  popup->Container = container;
  popup->Title = Label("Title", container->transform(), {0, 3, 0});
  popup->Text = Label("Text", container->transform(), {0, 1, 0});

  GameObject* accept = GameObject::Create("AcceptButton", container->transform());
  accept->transform()->set_localPosition({0, -2, 0});
  accept->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
  engine::Ref<GDPRPopup> self(popup);
  accept->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Accept();
  });
  popup->AcceptButtonText = Label("AcceptButtonText", accept->transform(), {0, 0, -0.1f});

  GameObject* more = GameObject::Create("ReadMoreButton", container->transform());
  more->transform()->set_localPosition({0, -3.5f, 0});
  more->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
  popup->UrlButton = more->AddComponent<OpenUrlOnClick>();
  popup->ReadMoreButtonText = Label("ReadMoreButtonText", more->transform(), {0, 0, -0.1f});
  return root;
}

GDPRPopup::Hooks& GDPRPopup::hooks() {
  static Hooks h;
  return h;
}

}  // namespace game
