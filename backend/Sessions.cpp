/*
 * Keeps one row per device user id with the hash of its current session secret. Issue hands the
 * hex text to the caller and stores its hash; Check hashes the text it is given and compares that
 * with the row.
 */
#include "backend/Sessions.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "backend/AccountScripts.h"
#include "backend/Signature.h"

namespace backend {
namespace {

// Longer texts are no secret of ours; they are not even hashed.
constexpr std::size_t kMaxSecretChars = 128;

}  // namespace

Sessions::Sessions(Database& db) : db_(db) {
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS sessions ("
      "uid INTEGER PRIMARY KEY REFERENCES devices(uid) ON DELETE CASCADE, "
      "secret_hash TEXT NOT NULL, "
      "issued_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now')))");
}

std::string Sessions::Hash(std::string_view st) { return Sha256Hex(std::string(st)); }

std::string Sessions::Issue(std::int64_t uid) {
  unsigned char bytes[kSecretBytes];
  if (RAND_bytes(bytes, static_cast<int>(kSecretBytes)) != 1)
    throw std::runtime_error("no random bytes");
  std::string secret = Hex(bytes, kSecretBytes);
  OPENSSL_cleanse(bytes, kSecretBytes);
  db_.Execute(
      "INSERT INTO sessions (uid, secret_hash) VALUES (?, ?) "
      "ON CONFLICT (uid) DO UPDATE SET secret_hash = excluded.secret_hash, "
      "issued_at = strftime('%s', 'now')",
      {uid, Hash(secret)});
  return secret;
}

bool Sessions::Check(std::string_view uid, std::string_view st) {
  const auto id = ParseDecimal(uid);
  // A malformed id, an empty secret or one over the limit fails here, before any query or hashing.
  if (!id || st.empty() || st.size() > kMaxSecretChars) return false;
  const auto rows = db_.Query("SELECT secret_hash FROM sessions WHERE uid = ?", {*id});
  if (rows.empty()) return false;
  const std::string stored = Text(rows[0], "secret_hash");
  const std::string given = Hash(st);
  // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
  // how much matched. It needs equal lengths, hence the size test before it.
  return stored.size() == given.size() &&
         CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
}

}  // namespace backend
