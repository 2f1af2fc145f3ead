/*
 * Turns an address into a file path by digest and checks, deletes, writes or links to the file
 * there. The public methods ask Folder() afresh on each call and keep no state, so the disk alone
 * says what is cached. HasCache, RemoveCache and WriteCache test for an empty folder first,
 * because urlToCachePath builds a path regardless. The two Base64 helpers stand apart from this.
 */
#include "game/net/WWWCache.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/Crypto.h"

namespace game {
namespace {

// Without a cache folder nothing is cached: a bare "/" + digest would land
// in the file system's root.
std::filesystem::path Folder() {
  const auto& tmp = engine::World::Current().temporaryCachePath();
  if (tmp.empty()) return {};
  return std::filesystem::absolute(tmp);
}

}  // namespace

std::string WWWCache::strToBase64(const std::string& str) {
  // Four characters for each started group of three bytes, plus the terminating zero the encoder
  // writes: 5 bytes need 4 * 2 + 1 = 9.
  std::vector<unsigned char> out(4 * ((str.size() + 2) / 3) + 1);
  int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(str.data()),
                          static_cast<int>(str.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), n < 0 ? 0 : static_cast<size_t>(n));
}

std::string WWWCache::base64ToStr(const std::string& base64) {
  if (base64.size() % 4 != 0) return {};
  std::vector<unsigned char> out(base64.size() / 4 * 3 + 1);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                          static_cast<int>(base64.size()));
  if (n < 0) return {};
  // The block decoder counts the padding as zero bytes.
  size_t pad = 0;
  // "TWE=" decodes to three bytes with one '=' counted, so the length becomes 2 and the text is
  // "Ma".
  for (size_t i = base64.size(); i > 0 && base64[i - 1] == '=' && pad < 2; --i) ++pad;
  size_t len = static_cast<size_t>(n) >= pad ? static_cast<size_t>(n) - pad : 0;
  return std::string(reinterpret_cast<const char*>(out.data()), len);
}

std::string WWWCache::urlToCachePath(const std::string& url) {
  return Folder().string() + "/" + CalculateSHA1(url);
}

bool WWWCache::HasCache(const std::string& url) {
  if (Folder().empty()) return false;
  // With the error code, a failed query reads as no file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(urlToCachePath(url), ec);
}

void WWWCache::RemoveCache(const std::string& url) {
  if (Folder().empty()) return;
  std::error_code ec;
  std::filesystem::remove(urlToCachePath(url), ec);
}

void WWWCache::WriteCache(const engine::WebRequest& www, const std::string& url) {
  // Unlike the lookups, a missing folder throws here, so the caller learns that nothing was
  // stored.
  if (Folder().empty()) throw std::runtime_error("no temporary cache folder");
  std::filesystem::create_directories(Folder());
  const std::string path = urlToCachePath(url);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot open " + path);
  const std::string& bytes = www.text();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string WWWCache::CacheUrl(const std::string& url) {
  if (HasCache(url)) return "file://" + urlToCachePath(url);
  engine::Debug::LogWarning(kNoCacheWarning + url);
  return {};
}

}  // namespace game
