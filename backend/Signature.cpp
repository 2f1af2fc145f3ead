/*
 * Signs request fields with a shared key, checks a given signature against them, and offers the
 * hex and SHA-256 helpers. Sign and Sha256Hex both print their digest through Hex.
 */
#include "backend/Signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>

namespace backend {

// Only values are joined, not names: key "k" with b=2 and a=1 hashes "k12k". The stable sort keeps
// fields of the same name in their given order, which affects the result.
std::string Sign(const Fields& fields, const std::string& key) {
  Fields sorted = fields;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = key;
  for (const auto& field : sorted) text += field.second;
  text += key;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  return Hex(digest, length);
}

std::string Hex(const unsigned char* bytes, std::size_t length) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string Sha256Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex(digest, length);
}

bool SignatureMatches(const Fields& fields, const std::string& key, const std::string& given) {
  const std::string expected = Sign(fields, key);
  // Sizes must match first, because the comparison reads expected.size() bytes from both.
  // Upper-case hex does not match.
  return given.size() == expected.size() &&
         CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace backend
