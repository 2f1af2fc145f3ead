// The passport's row: a spoiled fetch hands the book no passport, told
// with a line naming the script and a popup; the next fetch reads his own.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "game/passport/PassportData.h"

using namespace game;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;

BAD_REPLY_DRIVER(PassportData::kScript) {
  const char* script = PassportData::kScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 5, 10));
  auto fetch = [&test]() -> std::optional<std::optional<PassportReply>> {
    std::optional<std::optional<PassportReply>> got;
    PassportData::Get("", [&got](std::optional<PassportReply> r) { got = std::move(r); });
    if (!test.RunUntil([&got] { return got.has_value(); }, kLimit)) return std::nullopt;
    test.Settle();
    return got;
  };

  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = fetch();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the book hears back";
  EXPECT_FALSE(spoiled->has_value()) << "with no passport";
  test.ExpectToldAndClosed(script);

  const auto healed = fetch();
  ASSERT_TRUE(healed.has_value() && healed->has_value());
  EXPECT_EQ((*healed)->LocationId, 6);
  EXPECT_FALSE((*healed)->Locations.empty());
  test.ExpectTotalsAsTheServers();
}

}  // namespace
