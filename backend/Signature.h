#pragma once
// The request signature the game client puts in the "auth" query field:
// SHA-1 of key + the field values in key order + key, in lower-case hex.
#include <string>

#include "backend/FormFields.h"

namespace backend {

// The key both sides use unless configured otherwise.
inline constexpr const char* kDefaultSigningKey =
    "7bbac884d52c26c55de171448e246497a814d2f14930c1ac738d636037b7e800cd688bea2e1cdd74";

std::string Sign(const Fields& fields, const std::string& key);
// Compares in constant time, so the check leaks nothing of the expected value.
bool SignatureMatches(const Fields& fields, const std::string& key, const std::string& given);

}  // namespace backend
