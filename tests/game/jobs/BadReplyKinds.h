#pragma once
// What the tables of bad replies share: every kind of reply a feature may get
// in place of a usable one, injected for a script at the backend; the error
// popup answered as a player would; and the player's totals as the server
// holds them, to compare with what the client shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

namespace job_bad_replies {

struct BadKind {
  const char* name;
  backend::Fault fault;
  // The request client's silent retry covers it when it comes once per
  // request, so a feature sees it only when it keeps coming.
  bool transport;
};
inline void PrintTo(const BadKind& k, std::ostream* os) { *os << k.name; }

inline const std::vector<BadKind>& Kinds() {
  using backend::Fault;
  static const std::vector<BadKind> kinds = {
      {"Null", Fault::NullBody(), false},
      {"Blank", Fault::WhiteSpaceBody(), false},
      {"Empty", Fault::EmptyBody(), false},
      {"Html", Fault::HtmlPage(), false},
      {"ErrorMember", Fault::ErrorObject(), false},
      {"TruncatedJson", Fault::MalformedBody(), false},
      {"DataNull", Fault::Body(R"({"success":true,"code":0,"data":null})"), false},
      {"WrongType", Fault::Body(R"({"success":true,"code":0,"data":[true,"1"]})"), false},
      {"DeepNesting",
       Fault::Body(R"({"success":true,"code":0,"data":)" + std::string(300, '[') + "1" +
                   std::string(300, ']') + "}"),
       false},
      {"Dropped", Fault::Drop(), true},
      {"Http500", Fault::HttpError(500), true},
  };
  return kinds;
}

// The kinds a feature itself must handle, and the transport ones.
inline std::vector<BadKind> ReplyKinds() {
  std::vector<BadKind> out;
  for (const auto& k : Kinds())
    if (!k.transport) out.push_back(k);
  return out;
}

struct Totals {
  int64_t coins = -1;
  int64_t tickets = -1;
  int64_t energy = -1;
  bool operator==(const Totals&) const = default;
};
inline void PrintTo(const Totals& t, std::ostream* os) {
  *os << "coins " << t.coins << ", tickets " << t.tickets << ", energy " << t.energy;
}

// `Base` is the feature's own fixture (a GameTest).
template <class Base>
class BadReplyFixture : public Base {
 protected:
  using Base::Base;

  // The kind comes `times` times in a row; every time when not given.
  void Inject(const std::string& script, const BadKind& kind,
              std::optional<int> times = std::nullopt) {
    this->server().InjectFault(script, kind.fault, times);
  }
  // The first attempt of a step and its client-side retry both fail on a
  // transport kind; a reply kind spoils one attempt.
  static int OneAttempt(const BadKind& kind) { return kind.transport ? 2 : 1; }

  // The script was posted `calls` times, every time with one request id.
  ::testing::AssertionResult OneRequestId(const std::string& script, int calls) {
    const auto sent = this->Calls(script);
    if (static_cast<int>(sent.size()) != calls)
      return ::testing::AssertionFailure() << script << " posted " << sent.size() << " times";
    std::set<std::string> ids;
    for (const auto& c : sent) ids.insert(c.Field(game::WwwManager::kRequestIdField).value_or(""));
    if (ids.size() != 1 || ids.begin()->empty())
      return ::testing::AssertionFailure() << script << " carried " << ids.size() << " ids";
    return ::testing::AssertionSuccess();
  }

  static game::SimplePopupHandler* Popup() {
    return game::SimplePopupHandler::SimplePopupInstance();
  }

  // The error popup is up with its OK button, and OK closes it. (That the
  // popup is front-most and takes the taps is the request client's own
  // table's to show; here the button is clicked.)
  void AnswerErrorPopup(double within = 10) {
    ASSERT_TRUE(this->RunUntil([] { return Popup() != nullptr; }, within)) << "no error popup";
    this->Frames(3);
    game::SimplePopupHandler* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* ok = popup->OkeyButton.get();
    ASSERT_TRUE(ok && ok->activeInHierarchy()) << "the popup offers no OK";
    engine::Ref<game::SimplePopupHandler> shown(popup);
    ok->SendMessage(game::messages::kClicked);
    ASSERT_TRUE(this->RunUntil([shown] { return !shown; }, 5)) << "OK does not close the popup";
  }

  // An error line names the script.
  bool LoggedError(const std::string& script) const {
    return this->Logged(engine::LogLevel::Error, script);
  }

  // The totals as the server holds them, read past the client's record.
  Totals ServerTotals() {
    std::optional<Totals> read;
    bool done = false;
    this->server().ClearFaults();
    game::WwwManager::DoPostJson(
        game::WwwManager::API_URL() + game::CurrencyManager::kUserCurrencyScript,
        game::FormFields{}, [&](const std::optional<game::Json>& reply) {
          done = true;
          const game::Json* data = reply ? game::JsonReader::Object(*reply, "data") : nullptr;
          if (!data) return;
          read = Totals{game::JsonReader::Long(*data, "coins"),
                        game::JsonReader::Long(*data, "tickets"),
                        game::JsonReader::Long(*data, "energy")};
        });
    EXPECT_TRUE(this->RunUntil([&] { return done; }, 10));
    EXPECT_TRUE(read.has_value()) << "the server gave no totals";
    return read.value_or(Totals{});
  }
  static Totals ClientTotals() {
    return {game::CurrencyManager::Coins(), game::CurrencyManager::Tickets(),
            game::CurrencyManager::Energy()};
  }
  // Once the client's reload is in, it shows what the server holds.
  void ExpectTotalsAsServer() {
    this->Frames(2);
    ASSERT_TRUE(this->RunUntil(
        [] {
          return !game::CurrencyManager::Loading() && game::WwwManager::PendingCalls().empty();
        },
        10));
    EXPECT_EQ(ClientTotals(), ServerTotals());
  }
};

}  // namespace job_bad_replies
