#pragma once
// Session secrets: what a caller proves he is the device user id he names
// by. Each device user id has at most one; issuing a new one ends the one
// before. Only the SHA-256 of a secret is stored, so the database alone
// lets nobody act as a player.
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/Database.h"

namespace backend {

class Sessions {
 public:
  static constexpr std::size_t kSecretBytes = 32;  // 64 hex digits on the wire

  // Creates the table; a device's secret is deleted with the device.
  explicit Sessions(Database& db);

  // A fresh secret for the device user id, replacing the one before.
  std::string Issue(std::int64_t uid);
  // Whether st is the current secret of the user id given as text.
  bool Check(std::string_view uid, std::string_view st);

  // The stored form of a secret.
  static std::string Hash(std::string_view st);

 private:
  Database& db_;
};

}  // namespace backend
