/*
 * Turns a push message into a banner with cleaned texts, and reports a banner as seen by its id.
 * Clean walks the text one UTF-8 sequence at a time, so a character is kept or dropped whole.
 */
#include "game/services/QzNotification.h"

#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kIdField = "i";
constexpr const char* kTypeKey = "type";
constexpr const char* kTypeArena = "arena";
constexpr const char* kTypeChat = "chat";

bool KeptAscii(unsigned char c) {
  // The span from space to ":" already holds the digits and marks such as "!", "," and "/".
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c >= ' ' && c <= ':') || c == ';' || c == '?' || c == '_';
}

// The second byte of å ä ö Å Ä Ö after 0xC3 in UTF-8.
bool KeptNordic(unsigned char second) {
  return second == 0xA5 || second == 0xA4 || second == 0xB6 || second == 0x85 || second == 0x84 ||
         second == 0x96;
}

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 never start a valid sequence, so they
  // count as stray.
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string QzNotification::Clean(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (KeptAscii(c)) out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Capped at what is left, so a sequence cut off at the end is never read past. When n is 2,
    // the byte at i + 1 exists.
    size_t n = std::min(SequenceLength(c), text.size() - i);
    if (n == 2 && c == 0xC3 && KeptNordic(static_cast<unsigned char>(text[i + 1])))
      out.append(text, i, 2);
    // Dropped characters are skipped whole: "Hé!" becomes "H!".
    i += n;
  }
  return out;
}

std::optional<QzNotification> QzNotification::Build(const platform::PushMessage* message) {
  if (!message || !message->notification) return std::nullopt;
  QzNotification n;
  n.Title = Clean(message->notification->title);
  n.Message = Clean(message->notification->body);
  for (const auto& [key, value] : message->data) {
    // Other keys are ignored, and an unknown type leaves the default, Notification.
    if (key != kTypeKey) continue;
    if (value == kTypeArena) n.Type = QzNotificationType::Arena;
    if (value == kTypeChat) n.Type = QzNotificationType::Chat;
  }
  n.Route = kPushRoute;
  n.AutoHide = true;
  n.ShowTime = kPushShowSeconds;
  n.Id = 0;
  return n;
}

void QzNotification::Seen() const {
  WwwManager::DoPost(WwwManager::API_URL() + kSeenScript,
                     FormFields{{kIdField, std::to_string(Id)}});
}

}  // namespace game
