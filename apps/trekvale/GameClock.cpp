/*
 * Steps the world one frame at a time and builds the longer waits on that one step. Frame keeps
 * the budget for replies and publishes the date, Frames and Wait repeat it up to a count or a
 * time, and Settle also compares the screen from frame to frame. The loops end early once the
 * world asks to quit.
 */
#include "GameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/WebRequest.h"

namespace trekvale {

double GameClock::FrameLength() const { return 1.0 / std::max(1, world_.time().targetFrameRate); }

void GameClock::Frame() {
  const double frame = FrameLength();
  world_.Step(frame);
  unixNow_->store(world_.clock().UnixNow());
  if (world_.web().inFlight() == 0) {
    replyWaitLeft_ = maxReplyWait_;
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // With 10 s of budget the wait is at most 10000 ms; if it took 4 s, the next one gets 6000 ms.
  // With the budget spent, a frame at 60 fps waits up to 17 ms.
  world_.web().WaitForFinished(
      std::max(1, static_cast<int>(std::lround(std::max(frame, replyWaitLeft_) * 1000))));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  replyWaitLeft_ = std::max(0.0, replyWaitLeft_ - waited);
}

void GameClock::Frames(int n) {
  for (int i = 0; i < n && !world_.quitRequested(); ++i) Frame();
}

void GameClock::Wait(double seconds) {
  const double end = world_.time().unscaledTime + seconds - 1e-9;
  while (world_.time().unscaledTime < end && !world_.quitRequested()) Frame();
}

void GameClock::Start(const TextView& view) {
  Frame();
  Settle(view, kMaxStart);
}

void GameClock::Settle(const TextView& view, double limit) {
  const double start = world_.time().unscaledTime;
  Screen last = TextView::Capture(view.extras());
  double heldSince = start;
  while (!world_.quitRequested()) {
    const double now = world_.time().unscaledTime;
    if (now - start >= limit - 1e-9) return;
    if (now - heldSince >= kSettledFor - 1e-9 && world_.web().inFlight() == 0 &&
        !last.tappables.empty())
      return;
    Frame();
    Screen screen = TextView::Capture(view.extras());
    // A transfer that is out restarts the hold even when the text is unchanged.
    if (screen.text != last.text || world_.web().inFlight() > 0) {
      last = std::move(screen);
      heldSince = world_.time().unscaledTime;
    }
  }
}

Commands::Driver GameClock::DriverFor(const TextView& view) {
  return {[this](int frames) { Frames(frames); }, [this](double seconds) { Wait(seconds); },
          [this, &view] { Settle(view); }};
}

}  // namespace trekvale
