/*
 * Turns form text into ordered key and value pairs, and makes client text fit for storage.
 * ParseUrlEncoded splits on '&' and '=' first and decodes the parts afterwards, so an escaped
 * separator stays data. BoundedUtf8 is a separate step that walks its text with CharacterLength;
 * decoding does not check for valid UTF-8, so decoded values may still need it.
 */
#include "backend/FormFields.h"

#include <algorithm>

namespace backend {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // "%26" gives 2 * 16 + 6 = 38, the '&' character. The two digits are skipped here and the
      // loop's own step passes the '%'.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      // A stray '%' is kept as it came rather than guessed at.
      out += c;
    }
  }
  return out;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed character starting at text[0], or 0 when it
// is ill-formed; `consumed` is then how many bytes the replacement stands for.
std::size_t CharacterLength(std::string_view text, std::size_t& consumed) {
  const auto lead = static_cast<unsigned char>(text[0]);
  consumed = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return 0;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
    // Grows only after a byte has fitted. For E2 82 41 it stops at 2, so one replacement stands
    // for E2 82 and the 41 is read again as 'A'.
    consumed = i + 1;
  }
  return length;
}

}  // namespace

std::string BoundedUtf8(std::string_view text, std::size_t max_bytes) {
  std::string out;
  out.reserve(std::min(text.size(), max_bytes));
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t consumed = 0;
    const std::size_t length = CharacterLength(text.substr(i), consumed);
    const std::string_view piece = length > 0 ? text.substr(i, length) : kReplacement;
    // Stops rather than skips, so the result is always a prefix of the repaired text. With a limit
    // of 4, "abc" and a two-byte character would make 5, so "abc" is returned. A replacement
    // counts as three bytes.
    if (out.size() + piece.size() > max_bytes) break;
    out += piece;
    i += length > 0 ? length : consumed;
  }
  return out;
}

Fields ParseUrlEncoded(std::string_view text) {
  Fields fields;
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (piece.empty()) continue;
    const auto eq = piece.find('=');
    if (eq == std::string_view::npos) {
      fields.emplace_back(Decode(piece), std::string{});
    } else {
      // Only the first '=' splits: "a=b=c" gives the key "a" and the value "b=c".
      fields.emplace_back(Decode(piece.substr(0, eq)), Decode(piece.substr(eq + 1)));
    }
  }
  return fields;
}

std::optional<std::string> FindField(const Fields& fields, std::string_view key) {
  for (const auto& [k, v] : fields) {
    if (k == key) return v;
  }
  return std::nullopt;
}

}  // namespace backend
