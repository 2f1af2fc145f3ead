#pragma once
// The request signature the game client puts in the "auth" query field:
// SHA-1 of key + the field values in key order + key, in lower-case hex.
#include <cstddef>
#include <string>

#include "backend/FormFields.h"

namespace backend {

// The key both sides use unless configured otherwise.
inline constexpr const char* kDefaultSigningKey =
    "7bbac884d52c26c55de171448e246497a814d2f14930c1ac738d636037b7e800cd688bea2e1cdd74";

std::string Sign(const Fields& fields, const std::string& key);
// Compares in constant time, so the check leaks nothing of the expected value.
bool SignatureMatches(const Fields& fields, const std::string& key, const std::string& given);

// Bytes as lower-case hex, two digits each.
std::string Hex(const unsigned char* bytes, std::size_t length);
// The SHA-256 digest of data, in lower-case hex.
std::string Sha256Hex(const std::string& data);

}  // namespace backend
