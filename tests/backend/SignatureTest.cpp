// The backend answers only requests signed with its key, and keeps the
// client's error reports.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "backend/Server.h"
#include "backend/Signature.h"

namespace {

struct Answer {
  long status = 0;
  std::string body;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

Answer Post(const std::string& url, const std::string& body) {
  Answer a;
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  curl_easy_cleanup(c);
  return a;
}

TEST(BackendSignature, KnownAnswerForTwoFieldsInEitherOrder) {
  // The same value the client's signer must give.
  const std::string expected = "e62de25da4a17d603abb775828335bf23f84c0f4";
  EXPECT_EQ(backend::Sign({{"b", "2"}, {"a", "1"}}, backend::kDefaultSigningKey), expected);
  EXPECT_EQ(backend::Sign({{"a", "1"}, {"b", "2"}}, backend::kDefaultSigningKey), expected);
}

class SignedServerTest : public testing::Test {
 protected:
  SignedServerTest() {
    server_.Handle("ping.php", [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope());
    });
    server_.Start();
  }
  backend::Server server_;
};

struct AuthCase {
  const char* name;
  std::string query;  // appended to the script's address
  long status;
};

TEST_F(SignedServerTest, OnlyACorrectSignatureIsAnswered) {
  const std::string good = backend::Sign({{"b", "2"}, {"a", "1"}}, backend::kDefaultSigningKey);
  const AuthCase cases[] = {
      {"signed", "?auth=" + good, 200},
      {"signed after another field", "?x=1&auth=" + good, 200},
      {"missing", "", 403},
      {"wrong", "?auth=" + std::string(40, '0'), 403},
      {"upper case", "?auth=E62DE25DA4A17D603ABB775828335BF23F84C0F4", 403},
      {"other key", "?auth=" + backend::Sign({{"b", "2"}, {"a", "1"}}, std::string(80, 'a')), 403},
  };
  for (const auto& c : cases) {
    Answer a = Post(server_.ApiUrl() + "ping.php" + c.query, "b=2&a=1");
    EXPECT_EQ(a.status, c.status) << c.name;
    if (c.status == 403) {
      EXPECT_EQ(a.body, "") << c.name;
    }
  }
}

TEST_F(SignedServerTest, ConfiguredKeyReplacesTheDefault) {
  backend::ServerOptions options;
  options.signing_key = std::string(80, 'c');
  backend::Server other(options);
  other.Start();
  const std::string sig = backend::Sign({{"a", "1"}}, options.signing_key);
  EXPECT_EQ(Post(other.ApiUrl() + "error_reporting.php?auth=" + sig, "a=1").status, 200);
  const std::string old = backend::Sign({{"a", "1"}}, backend::kDefaultSigningKey);
  EXPECT_EQ(Post(other.ApiUrl() + "error_reporting.php?auth=" + old, "a=1").status, 403);
}

TEST_F(SignedServerTest, ErrorReportsAreStored) {
  // A report needs no user: one may come before the device has an id.
  backend::Fields fields{{"script_name", "get_city_data.php"}, {"error", "  "}};
  const std::string sig = backend::Sign(fields, backend::kDefaultSigningKey);
  Answer a = Post(server_.ApiUrl() + "error_reporting.php?auth=" + sig,
                  "script_name=get_city_data.php&error=%20%20");
  EXPECT_EQ(a.status, 200);
  auto reports = server_.ErrorReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "get_city_data.php");
  EXPECT_EQ(reports[0].second, "  ");
}

}  // namespace
