// The writes anyone may make without a session: a flood from one device or
// address stays under its limit and its row cap, every other caller is still
// served, and a refused write leaves nothing behind.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/Database.h"
#include "backend/KelmService.h"
#include "backend/RateLimiter.h"
#include "backend/RowCap.h"

namespace {

using backend::Fields;
using backend::RateLimiter;
using raw_post::Answer;

constexpr std::int64_t kStart = 1709546400;  // 2024-03-04 10:00:00 UTC
// Linux answers the whole of 127/8 on loopback, so a second caller can come
// from an address of its own.
constexpr const char* kFlooderAddress = "127.0.0.2";
constexpr const char* kOtherAddress = "127.0.0.1";

TEST(RateLimiter, SpendsTheBurstThenRefillsOneTokenAPeriod) {
  std::int64_t now = kStart;
  RateLimiter limiter({.burst = 3, .refill_seconds = 10}, [&] { return now; });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a")) << i;
  EXPECT_FALSE(limiter.Take("a"));
  EXPECT_TRUE(limiter.Take("b")) << "another key has its own bucket";

  now += 9;
  EXPECT_FALSE(limiter.Take("a"));
  now += 1;
  EXPECT_TRUE(limiter.Take("a"));
  EXPECT_FALSE(limiter.Take("a"));

  // A long pause fills the bucket, never past the burst.
  now += 1000;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a")) << i;
  EXPECT_FALSE(limiter.Take("a"));
  // A clock set back earns nothing, then counts from where it was set.
  now -= 500;
  EXPECT_FALSE(limiter.Take("a"));
  now += 9;
  EXPECT_FALSE(limiter.Take("a"));
  now += 1;
  EXPECT_TRUE(limiter.Take("a"));
  EXPECT_FALSE(limiter.Take("a"));
}

TEST(RateLimiter, ACostAboveWhatIsLeftSpendsNothing) {
  std::int64_t now = kStart;
  RateLimiter limiter({.burst = 10, .refill_seconds = 60}, [&] { return now; });
  EXPECT_TRUE(limiter.Take("a", 6));
  EXPECT_FALSE(limiter.Take("a", 5));
  EXPECT_TRUE(limiter.Take("a", 4));
  EXPECT_FALSE(limiter.Take("a", 1));
  EXPECT_FALSE(RateLimiter({.burst = 10}, [&] { return now; }).Take("b", 11));
}

TEST(RateLimiter, TracksAtMostItsKeysAndForgetsTheOneUsedLongestAgo) {
  std::int64_t now = kStart;
  RateLimiter limiter({.burst = 1, .refill_seconds = 1000, .max_keys = 2}, [&] { return now; });
  EXPECT_TRUE(limiter.Take("a"));
  EXPECT_TRUE(limiter.Take("b"));
  EXPECT_FALSE(limiter.Take("a"));  // a is now the one used last
  EXPECT_TRUE(limiter.Take("c"));   // b goes
  EXPECT_EQ(limiter.KeysTracked(), 2u);
  EXPECT_FALSE(limiter.Take("a")) << "a was used more recently than b and is still tracked";
  EXPECT_FALSE(limiter.Take("c"));
  EXPECT_TRUE(limiter.Take("b")) << "b was forgotten and starts full";
  for (int i = 0; i < 1000; ++i) limiter.Take("key-" + std::to_string(i));
  EXPECT_EQ(limiter.KeysTracked(), 2u);
}

TEST(RowCap, KeepsTheNewestRowsOnly) {
  backend::Database db(backend::Database::kInMemory);
  db.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER NOT NULL)");
  for (std::int64_t i = 1; i <= 25; ++i) {
    db.Execute("INSERT INTO t (v) VALUES (?)", {i});
    backend::KeepNewestRows(db, "t", 10);
  }
  const auto rows = db.Query("SELECT MIN(v) AS low, MAX(v) AS high, COUNT(*) AS n FROM t").at(0);
  EXPECT_EQ(rows.at("n"), 10);
  EXPECT_EQ(rows.at("low"), 16);
  EXPECT_EQ(rows.at("high"), 25);
}

// One kept-alive connection from a chosen source address, as a flooding
// client would hold it.
class Poster {
 public:
  explicit Poster(const char* address) : curl_(curl_easy_init()) {
    curl_easy_setopt(curl_, CURLOPT_INTERFACE, address);
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 20000L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &raw_post::Collect);
  }
  ~Poster() { curl_easy_cleanup(curl_); }
  Poster(const Poster&) = delete;
  Poster& operator=(const Poster&) = delete;

  Answer Post(const std::string& url, const std::string& body) {
    Answer a;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, body.data());
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &a.body);
    if (curl_easy_perform(curl_) == CURLE_OK)
      curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &a.status);
    a.json = nlohmann::json::parse(a.body, nullptr, false);
    return a;
  }

 private:
  CURL* curl_;
};

// Public, for the cases of the table below to reach.
class QuotasTest : public raw_post::ScriptTest {
 public:
  QuotasTest() : ScriptTest(kStart) {}
  using ScriptTest::now_;
  using ScriptTest::server_;

  Answer Api(Poster& from, const std::string& script, const Fields& fields) {
    return from.Post(
        server_.ApiUrl() + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
        raw_post::FormBody(fields));
  }
  Answer Kelm(Poster& from, const std::string& script, Fields fields) {
    fields.emplace_back("token", backend::kDefaultKelmAppToken);
    return from.Post(server_.KelmUrl() + script +
                         "?auth=" + backend::Sign(fields, backend::kDefaultKelmAppSecret),
                     raw_post::FormBody(fields));
  }

  std::int64_t Count(const std::string& sql) {
    return server_.Db().Query(sql).at(0).at("n").get<std::int64_t>();
  }

  // A seeded player with an e-mail address, for the reminders.
  void AccountWithEmail(const std::string& key, const std::string& email) {
    const std::string uid = NewDevice(key);
    server_.Db().Execute(
        "UPDATE accounts SET email = ? WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
        {email, std::stoll(uid)});
  }

  Poster flooder_{kFlooderAddress};
  Poster other_{kOtherAddress};
};

bool ApiRefused(const Answer& a) {
  return a.status == 200 && !raw_post::Success(a) &&
         raw_post::Code(a) == backend::AccountScripts::kCodeTooMany && !a.json.contains("error");
}
bool ErrorReportRefused(const Answer& a) {
  return a.status == 429 && raw_post::Code(a) == backend::AccountScripts::kCodeTooMany;
}
bool KelmRefused(const Answer& a) {
  return a.status == 429 && !raw_post::Success(a) &&
         raw_post::Code(a) == backend::KelmService::kCodeTooMany;
}

struct FloodCase {
  const char* name;
  // One call of the flood, the n-th.
  std::function<Answer(QuotasTest&, Poster&, int)> call;
  std::function<bool(const Answer&)> accepted;
  std::function<bool(const Answer&)> refused;
  // What the flood made the server keep.
  std::function<std::int64_t(QuotasTest&)> stored;
  // How many calls pass before the refusals, and how much one passing call
  // stores.
  int passing;
  std::int64_t stored_per_call;
  // Seconds until one more call passes.
  std::int64_t refill_seconds;
  // Another caller's call, served while the flood is refused.
  std::function<Answer(QuotasTest&, Poster&)> other;
};

class QuotasFloodTest : public QuotasTest, public testing::WithParamInterface<FloodCase> {};

constexpr int kBatch = 100;

std::string BatchOf(int events) {
  std::string text = "[";
  for (int i = 0; i < events; ++i)
    text += std::string(i ? "," : "") + "\"e" + std::to_string(i) + "\"";
  return text + "]";
}

Fields DeviceFields(const std::string& device, Fields more) {
  Fields fields{{"device_id", device}, {"advertising_id", "ad-1"}, {"platform", "android"}};
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

const FloodCase kFloods[] = {
    {"error_reporting",
     [](QuotasTest& t, Poster& p, int) {
       return t.Api(p, "error_reporting.php",
                    {{"script_name", "x.php"}, {"error", std::string(4000, 'e')}});
     },
     [](const Answer& a) { return a.status == 200 && raw_post::Success(a); }, ErrorReportRefused,
     [](QuotasTest& t) {
       return t.Count("SELECT COUNT(*) AS n FROM error_reports WHERE script_name = 'x.php'");
     },
     60, 1, 10,
     [](QuotasTest& t, Poster& p) {
       return t.Api(p, "error_reporting.php", {{"script_name", "y.php"}, {"error", "e"}});
     }},
    {"log_event",
     [](QuotasTest& t, Poster& p, int) {
       return t.Kelm(p, "log_event.php", DeviceFields("flood", {{"event_name", "tap"}}));
     },
     raw_post::Success, KelmRefused,
     [](QuotasTest& t) {
       return t.Count("SELECT COUNT(*) AS n FROM kelm_events WHERE device_id = 'flood'");
     },
     5000, 1, 1,
     [](QuotasTest& t, Poster& p) {
       return t.Kelm(p, "log_event.php", DeviceFields("player", {{"event_name", "tap"}}));
     }},
    {"batch_log_events",
     [](QuotasTest& t, Poster& p, int) {
       return t.Kelm(p, "batch_log_events.php",
                     DeviceFields("flood", {{"events", BatchOf(kBatch)}}));
     },
     raw_post::Success, KelmRefused,
     [](QuotasTest& t) {
       return t.Count("SELECT COUNT(*) AS n FROM kelm_events WHERE device_id = 'flood'");
     },
     5000 / kBatch, kBatch, kBatch,
     [](QuotasTest& t, Poster& p) {
       return t.Kelm(p, "batch_log_events.php", DeviceFields("player", {{"events", BatchOf(3)}}));
     }},
    {"realtime_ad_revenue",
     [](QuotasTest& t, Poster& p, int) {
       return t.Kelm(p, "realtime_ad_revenue.php",
                     DeviceFields("flood", {{"all_data", std::string(4000, 'd')}}));
     },
     raw_post::Success, KelmRefused,
     [](QuotasTest& t) {
       return t.Count("SELECT COUNT(*) AS n FROM kelm_ad_revenue WHERE device_id = 'flood'");
     },
     300, 1, 10,
     [](QuotasTest& t, Poster& p) {
       return t.Kelm(p, "realtime_ad_revenue.php",
                     DeviceFields("player", {{"all_data", "{\"r\":1}"}}));
     }},
    {"get_unique_identifier",
     [](QuotasTest& t, Poster& p, int n) {
       return t.Api(p, "get_unique_identifier.php", {{"uid", "minted-" + std::to_string(n)}});
     },
     [](const Answer& a) { return raw_post::Success(a) && a.json["data"].is_string(); }, ApiRefused,
     [](QuotasTest& t) {
       return t.Count("SELECT COUNT(*) AS n FROM devices WHERE device_key LIKE 'minted-%'");
     },
     200, 1, 30,
     [](QuotasTest& t, Poster& p) {
       return t.Api(p, "get_unique_identifier.php", {{"uid", "new-phone"}});
     }},
    {"restore_password",
     [](QuotasTest& t, Poster& p, int) {
       return t.Api(p, "restore_password.php", {{"e", "victim@example.com"}});
     },
     [](const Answer& a) { return raw_post::Success(a) && raw_post::Code(a) == 0; }, ApiRefused,
     [](QuotasTest& t) {
       const auto mails = t.server_.accounts().SentMails();
       return std::count_if(mails.begin(), mails.end(),
                            [](const auto& mail) { return mail.to == "victim@example.com"; });
     },
     3, 1, 1200,
     [](QuotasTest& t, Poster& p) {
       return t.Api(p, "restore_password.php", {{"e", "player@example.com"}});
     }},
};

TEST_P(QuotasFloodTest, AFloodStaysUnderItsLimitAndOthersAreServed) {
  const FloodCase& c = GetParam();
  AccountWithEmail("victim-phone", "victim@example.com");
  AccountWithEmail("player-phone", "player@example.com");
  const std::int64_t before = c.stored(*this);

  const int calls = c.passing + 20;
  int passed = 0;
  for (int n = 0; n < calls; ++n) {
    const Answer a = c.call(*this, flooder_, n);
    if (c.accepted(a)) {
      ++passed;
      EXPECT_LE(passed, c.passing) << "call " << n << " passed over the limit";
    } else {
      ASSERT_TRUE(c.refused(a)) << "call " << n << ": " << a.status << " " << a.body;
      EXPECT_GE(n, c.passing) << "a call under the limit was refused";
    }
  }
  EXPECT_EQ(passed, c.passing);
  // Refused calls wrote nothing, passing ones all they carried.
  EXPECT_EQ(c.stored(*this) - before, c.passing * c.stored_per_call);

  const std::int64_t flooded = c.stored(*this);
  const Answer served = c.other(*this, other_);
  EXPECT_TRUE(c.accepted(served)) << served.status << " " << served.body;
  EXPECT_EQ(c.stored(*this), flooded) << "the other caller's write is not the flooder's";

  // Time brings the flooder one call a period, no more.
  now_ += c.refill_seconds - 1;
  EXPECT_TRUE(c.refused(c.call(*this, flooder_, calls)));
  now_ += 1;
  EXPECT_TRUE(c.accepted(c.call(*this, flooder_, calls + 1)));
  EXPECT_TRUE(c.refused(c.call(*this, flooder_, calls + 2)));
}

INSTANTIATE_TEST_SUITE_P(SessionlessWrites, QuotasFloodTest, testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuotasTest, EventsKeepTheNewestRowsWhateverTheDevicesSay) {
  // Devices are made up at will: each gets its own limit, and the table
  // its cap all the same.
  const std::string batch = BatchOf(1000);
  for (int device = 0; device < 12; ++device) {
    for (int i = 0; i < 5; ++i) {
      const Answer a = Kelm(flooder_, "batch_log_events.php",
                            DeviceFields("made-up-" + std::to_string(device), {{"events", batch}}));
      ASSERT_TRUE(raw_post::Success(a)) << a.body;
    }
  }
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_events"), 50000);
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_events WHERE device_id = 'made-up-11'"), 5000);
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM kelm_events WHERE device_id = 'made-up-0'"), 0);
}

TEST_F(QuotasTest, AKnownDeviceKeyGetsItsIdAfterTheAddressMadeItsAccounts) {
  Poster flooder(kFlooderAddress);
  const Answer first = Api(flooder, "get_unique_identifier.php", {{"uid", "my-phone"}});
  ASSERT_TRUE(raw_post::Success(first));
  for (int n = 0; n < 300; ++n)
    Api(flooder, "get_unique_identifier.php", {{"uid", "minted-" + std::to_string(n)}});
  const Answer again = Api(flooder, "get_unique_identifier.php", {{"uid", "my-phone"}});
  ASSERT_TRUE(raw_post::Success(again)) << again.body;
  EXPECT_EQ(again.json["data"], first.json["data"]);
}

TEST_F(QuotasTest, AccountsNobodyCameBackToGoAfterTenThousandNewerOnes) {
  // A player who started up (his registration check sends "real_uid"), and
  // an id a flood made up before him.
  const std::string minted = NewDevice("minted-first");
  const std::string player = NewDevice("player-phone");
  ASSERT_TRUE(raw_post::Success(Call("check_registration.php", player, {{"real_uid", "kd_ad"}})));
  const auto accountOf = [&](const std::string& uid) {
    return Count("SELECT COUNT(*) AS n FROM devices WHERE uid = " + uid);
  };

  // One address, slow enough for its limit, for long enough.
  for (int n = 0; n < 10010; ++n) {
    now_ += 30;
    const Answer a =
        Api(flooder_, "get_unique_identifier.php", {{"uid", "minted-" + std::to_string(n)}});
    ASSERT_TRUE(raw_post::Success(a)) << n << ": " << a.body;
  }
  EXPECT_EQ(accountOf(minted), 0) << "the made-up device's account is still kept";
  EXPECT_EQ(accountOf(player), 1);
  EXPECT_TRUE(raw_post::Success(Call("check_registration.php", player, {{"real_uid", "kd_ad"}})));
  // Each new account past the window took the oldest made-up one with it.
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM devices WHERE device_key LIKE 'minted-%'"), 10000);
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM devices WHERE device_key = 'minted-9'"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM devices WHERE device_key = 'minted-10'"), 1);
}

TEST_F(QuotasTest, OneCallerAsksForFewRemindersWhateverTheAddresses) {
  // Reminders for unknown addresses send nothing but still count.
  int answered = 0;
  for (int n = 0; n < 30; ++n) {
    const Answer a =
        Api(flooder_, "restore_password.php", {{"e", "nobody" + std::to_string(n) + "@x.org"}});
    if (!ApiRefused(a)) ++answered;
  }
  EXPECT_EQ(answered, 10);
  EXPECT_TRUE(server_.accounts().SentMails().empty());
}

}  // namespace
