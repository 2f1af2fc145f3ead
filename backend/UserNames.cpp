/*
 * Reduces user names to comparison keys and keeps one key per account in a table where no two
 * accounts can share one. Prepare fills in keys for names that have none. For a new name the order
 * is Key, then TakenByOther, then Keep, in one transaction so that the answer still holds when the
 * key is written.
 */
#include "backend/UserNames.h"

#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <stdexcept>

#include "backend/AccountScripts.h"

namespace backend {
namespace {

bool Hidden(UChar32 c) {
  const auto type = static_cast<UCharCategory>(u_charType(c));
  return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

// Steps by code point, not by UTF-16 unit, so a character stored as a surrogate pair is tested and
// copied whole.
icu::UnicodeString WithoutHidden(const icu::UnicodeString& text) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if (!Hidden(c)) out.append(c);
  }
  return out;
}

// ICU owns this shared instance, so callers must not delete it.
const icu::Normalizer2& Folding() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status) || folding == nullptr) throw std::runtime_error("no Unicode normaliser");
  return *folding;
}

}  // namespace

// Can be run again: the join picks only accounts with a name and no key. A name that loses its key
// to an earlier account is skipped by OR IGNORE, stays without a row and is tried again next time.
void UserNames::Prepare(Database& db) {
  db.Execute(R"(CREATE TABLE IF NOT EXISTS user_name_keys (
                  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
                  name_key TEXT NOT NULL UNIQUE))");
  // Of older names that share a key, the first saved keeps it.
  for (const auto& row : db.Query(
           "SELECT a.id AS id, a.username AS username FROM accounts a LEFT JOIN user_name_keys k "
           "ON k.account_id = a.id WHERE a.username IS NOT NULL AND a.username != '' AND "
           "k.account_id IS NULL ORDER BY a.id")) {
    db.Execute("INSERT OR IGNORE INTO user_name_keys (account_id, name_key) VALUES (?, ?)",
               {Number(row, "id"), Key(Text(row, "username"))});
  }
}

// A full-width "Ａ", a zero-width space and "NNA" give "anna": the space is removed first, then
// folding turns the rest into plain lower case. A name of hidden characters alone gives an empty
// key.
std::string UserNames::Key(std::string_view name) {
  const icu::Normalizer2& folding = Folding();
  icu::UnicodeString text = WithoutHidden(icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))));
  // Folding can bring a hidden character out of a compatibility form, and
  // removing one can join what it kept apart; twice settles both.
  for (int round = 0; round < 2; ++round) {
    // Fresh for each round, since ICU calls do nothing when handed a status that already holds a
    // failure.
    UErrorCode status = U_ZERO_ERROR;
    text = WithoutHidden(folding.normalize(text, status));
    if (U_FAILURE(status)) throw std::runtime_error("a name could not be normalised");
  }
  std::string key;
  text.toUTF8String(key);
  return key;
}

bool UserNames::HasControlOrFormat(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    // Advances i past the whole sequence and sets c negative when the bytes are ill-formed.
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || Hidden(c)) return true;
  }
  return false;
}

// His own row is left out, so he may change "Anna" to "ANNA", which has the same key.
bool UserNames::TakenByOther(Database& db, const std::string& key, std::int64_t accountId) {
  return !db.Query("SELECT 1 FROM user_name_keys WHERE name_key = ? AND account_id != ?",
                   {key, accountId})
              .empty();
}

// A rename replaces his row, which frees the old key. The conflict clause covers only the account,
// so a key held by another account makes the statement fail.
void UserNames::Keep(Database& db, std::int64_t accountId, const std::string& key) {
  db.Execute(
      "INSERT INTO user_name_keys (account_id, name_key) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET name_key = excluded.name_key",
      {accountId, key});
}

}  // namespace backend
