/*
 * Hashes the text's bytes with OpenSSL's one-shot digest call and spells the result in
 * hexadecimal, high half of each byte first, so 0x0A becomes "0A".
 */
#include "game/common/Crypto.h"

#include <openssl/evp.h>

namespace game {

std::string CalculateSHA1(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha1(), nullptr);
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace game
