#pragma once
// The game's own clock, for the text view and autoplay: a frame is one frame
// length of game time, run as soon as the last one is done. While a transfer
// is out the frame waits for a reply, so the clock never runs ahead of the
// backend however busy the machine, and a reply that is ready ends the wait
// at once; a backend that stalls holds the clock kMaxReplyWait of wall time,
// after which the frames wait no more than their own length until nothing is
// out. Under the text view it stands still between commands: the game moves
// only while a command plays out, so a player may read as long as he likes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Commands.h"
#include "TextView.h"
#include "engine/World.h"

namespace trekvale {

class GameClock {
 public:
  // A tap plays out until the screen settles, at most this long.
  static constexpr double kMaxSettle = 1;
  // The screen is settled once its text has held this long with no reply
  // outstanding.
  static constexpr double kSettledFor = 0.25;
  // The first screen comes after the start-up's splash, loading and calls.
  static constexpr double kMaxStart = 30;
  // Wall seconds the frames wait for replies while transfers stay out.
  static constexpr double kMaxReplyWait = 10;

  explicit GameClock(engine::World& world, double maxReplyWait = kMaxReplyWait)
      : world_(world),
        unixNow_(std::make_shared<std::atomic<int64_t>>(world.clock().UnixNow())),
        maxReplyWait_(maxReplyWait),
        replyWaitLeft_(maxReplyWait) {}

  // The game's date and time in Unix seconds as of its last frame, for a
  // backend beside it to keep; safe from any thread, for as long as it is held.
  std::function<int64_t()> UnixTime() const {
    return [now = unixNow_] { return now->load(); };
  }

  void Frame();
  void Frames(int n);
  // Runs frames until that much unscaled time has passed, which moves on
  // while the game is paused.
  void Wait(double seconds);
  // Runs frames until the view's screen has held the same text for
  // kSettledFor with no transfer out and something on it to tap, or `limit`
  // seconds have passed: a splash or a loading screen holds still but is no
  // place to stop.
  void Settle(const TextView& view, double limit = kMaxSettle);
  // The first frame, then the start-up until its first screen settles.
  void Start(const TextView& view);
  // The text view's commands on this clock, settling on the view's screen.
  Commands::Driver DriverFor(const TextView& view);

 private:
  double FrameLength() const;

  engine::World& world_;
  std::shared_ptr<std::atomic<int64_t>> unixNow_;
  double maxReplyWait_;
  double replyWaitLeft_;
};

}  // namespace trekvale
