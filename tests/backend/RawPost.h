#pragma once
// A bare libcurl form POST for the backend's tests: the server is the peer,
// so its tests speak plain HTTP rather than through the client's code.
#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backend/FormFields.h"

namespace raw_post {

struct Answer {  // NOLINT(bugprone-exception-escape): only json's destructor, which may allocate
  long status = 0;
  std::string body;
  nlohmann::json json;  // discarded when the body is not JSON
};

inline size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

inline std::string Encode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

inline std::string FormBody(const backend::Fields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += Encode(key) + "=" + Encode(value);
  }
  return body;
}

inline Answer Post(const std::string& url, const std::string& body,
                   const char* contentType = "application/x-www-form-urlencoded") {
  Answer a;
  CURL* c = curl_easy_init();
  curl_slist* headers =
      curl_slist_append(nullptr, (std::string("Content-Type: ") + contentType).c_str());
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 20000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  a.json = nlohmann::json::parse(a.body, nullptr, false);
  return a;
}

}  // namespace raw_post
