// The program's clock against a backend slower than its frames: the game's
// time waits for a reply instead of running ahead of it, on a busy machine
// as on a quiet one, and a backend that stalls holds it only so long.
#include <gtest/gtest.h>

#include <chrono>

#include "BackendWorldTest.h"
#include "GameClock.h"
#include "backend/Server.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

using namespace std::chrono_literals;

namespace {

class GameClockBackendTest : public testing_support::BackendWorldTest {
 protected:
  backend::ServerOptions ServerOptions() const override {
    backend::ServerOptions o;
    o.require_signature = false;
    return o;
  }
  void SetUp() override {
    BackendWorldTest::SetUp();
    server().Handle("slow.php", [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope());
    });
  }
  // The game time from sending one delayed request to its reply.
  double GameTimeForReply(trekvale::GameClock& clock, std::chrono::milliseconds delay) {
    server().InjectFault("slow.php", backend::Fault::Delay(delay), 1);
    auto r = engine::WebRequest::Post(ApiUrl() + "slow.php", {});
    r->SendWebRequest();
    const double start = engine::Time::unscaledTime();
    for (int i = 0; i < 100000 && !r->isDone(); ++i) clock.Frame();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), engine::WebResult::Success) << r->error();
    return engine::Time::unscaledTime() - start;
  }
};

TEST_F(GameClockBackendTest, AReplySlowerThanManyFramesComesWithinAFrameOrTwo) {
  trekvale::GameClock clock(world());
  const double frame = 1.0 / std::max(1, engine::Time::targetFrameRate());
  EXPECT_LE(GameTimeForReply(clock, 600ms), 2 * frame + 1e-9);
  // Once nothing is out the wait is whole again for the next reply.
  EXPECT_LE(GameTimeForReply(clock, 600ms), 2 * frame + 1e-9);
}

TEST_F(GameClockBackendTest, AStalledBackendHoldsTheClockOnlyItsLimit) {
  // A quarter second of wall time for replies, then the frames go on at
  // their own pace: by the reply, two seconds later, the game has moved on.
  trekvale::GameClock clock(world(), 0.25);
  EXPECT_GE(GameTimeForReply(clock, 2000ms), 1.0);
}

}  // namespace
