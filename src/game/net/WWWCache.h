#pragma once
// The disk cache of downloaded pictures: one file per address in the app's
// temporary cache folder, named by the address's SHA-1, holding the raw
// response bytes. No index, no expiry; a file goes when a load served from
// it fails or the system clears the folder.
#include <string>

#include "engine/WebRequest.h"

namespace game {

class WWWCache {
 public:
  static constexpr const char* kNoCacheWarning = "dont have cache url:";
  static constexpr const char* kWriteFailed = "Could not write to cache. ";

  // Base64 of the text's UTF-8 bytes, standard alphabet with padding.
  static std::string strToBase64(const std::string& str);
  // The text of the decoded bytes; empty for input that is not Base64.
  static std::string base64ToStr(const std::string& base64);

  // Folder + "/" + 40 upper-case hex digits of the address's SHA-1. The name
  // is a digest, so no address can point outside the folder.
  static std::string urlToCachePath(const std::string& url);
  static bool HasCache(const std::string& url);
  // No error when the file is missing.
  static void RemoveCache(const std::string& url);
  // Replaces the file with the request's response bytes. Throws on a file
  // system failure.
  static void WriteCache(const engine::WebRequest& www, const std::string& url);
  // "file://" + the file's path when it exists; otherwise logs a warning and
  // gives the empty string.
  static std::string CacheUrl(const std::string& url);
};

}  // namespace game
