#pragma once
// User names as players tell them apart. Two user names are one name when
// their keys are equal: the name with its control and format characters
// removed, in NFKC with case folding (which drops the other invisible
// characters too). So a zero-width space, a direction override or a
// full-width letter cannot make a second name that reads as an existing
// one. New names may hold no control or format character at all.
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/Database.h"

namespace backend {

class UserNames {
 public:
  // Creates the key table and keys the names saved before it. Inside the
  // caller's transaction.
  static void Prepare(Database& db);

  // The comparison key of a UTF-8 name (ill-formed bytes read as U+FFFD).
  static std::string Key(std::string_view name);
  // True when the text holds a control (Cc) or format (Cf) character, or is
  // not UTF-8.
  static bool HasControlOrFormat(std::string_view text);

  // Whether another account's user name has this key.
  static bool TakenByOther(Database& db, const std::string& key, std::int64_t accountId);
  // Keeps the key of the account's new user name. Inside the caller's
  // transaction, after TakenByOther answered false.
  static void Keep(Database& db, std::int64_t accountId, const std::string& key);
};

}  // namespace backend
