/*
 * Turns one typed line into pointer, touch, key or push input for the running game, then shows the
 * text view again. Run picks a handler by the first word and the number of words, and a line that
 * fits no form ends at the help text. The handlers share a pattern: check the target and leave
 * with an answer if it fails, note the view's print count, feed the input system while the driver
 * runs frames, and finish in ShowAfter. The count has to be taken before the first frame runs,
 * because ShowAfter compares it to learn whether the view printed in the meantime.
 */
#include "Commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityDragController.h"
#include "game/services/NotificationsManager.h"
#include "game/startup/RestoreInputField.h"
#include "game/travel/GlobeRotator.h"
#include "platform/CloudServicesStandIn.h"

namespace trekvale {
namespace {

// Splits at whitespace and drops it, so a blank line gives an empty list. Run goes back to the raw
// line for typed text, where the inner spaces matter.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Succeeds only if the number takes up the whole word: "12" parses, "12x" gives invalid_argument,
// and so does "+5", since from_chars takes no plus sign. An overflow keeps its own code,
// result_out_of_range, which Run uses to tell a number too big for any object from a word that is
// no number.
template <class T>
std::errc ParseWhole(const std::string& s, T* value) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value);
  if (ec == std::errc() && end != s.data() + s.size()) return std::errc::invalid_argument;
  return ec;
}

// Reads each word as a finite number of at most `limit` in size.
bool Numbers(const std::vector<std::string>& words, size_t first, double limit,
             std::vector<double>* out) {
  out->clear();
  for (size_t i = first; i < words.size(); ++i) {
    double v = 0;
    // from_chars also reads "inf" and "nan". The finite test is needed for the latter, because a
    // NaN compared with the limit is false and would pass. The limit works on the absolute value,
    // so callers that want no negatives test the sign themselves.
    if (ParseWhole(words[i], &v) != std::errc() || !std::isfinite(v) || std::abs(v) > limit)
      return false;
    out->push_back(v);
  }
  return true;
}

// Uses the stream's default precision of six significant digits, so 1234.567 is shown as 1234.57.
std::string Point(engine::Vector2 p) {
  std::ostringstream out;
  out << '(' << p.x << ", " << p.y << ')';
  return out.str();
}

// Where a finger presses to drag the city: inside the drag area, on the
// screen, where the area itself is the front-most collider (no place,
// walker or button on it); the spot nearest the middle of the screen.
std::optional<engine::Vector2> FreeSpot(const engine::Collider2D& area) {
  // Tries a 15 by 15 grid of points inside the screen, leaving out the edges. On a screen 1600
  // pixels wide the columns lie 100 pixels apart, from 100 to 1500 past its left side. Distance is
  // measured in pixels, but the spot returned is a world point. Of two equally near spots the
  // first one found stays.
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) return std::nullopt;
  const engine::Rect screen = cam->pixelRect();
  constexpr int kSteps = 16;
  std::optional<engine::Vector2> best;
  float bestDistance = 0;
  for (int i = 1; i < kSteps; ++i) {
    for (int k = 1; k < kSteps; ++k) {
      const engine::Vector2 at(screen.x + screen.width * static_cast<float>(i) / kSteps,
                               screen.y + screen.height * static_cast<float>(k) / kSteps);
      std::optional<engine::Vector2> world = TextView::ScreenToWorld(at);
      // Comparing addresses asks whether the collider reported at this point is the area itself.
      // If another one is reported, a press here would go to that one, so the point is skipped.
      if (!world || engine::Physics2D::OverlapPoint(*world) != &area) continue;
      const float distance = glm::length(
          at - engine::Vector2(screen.x + screen.width / 2, screen.y + screen.height / 2));
      if (!best || distance < bestDistance) {
        best = *world;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// The view knows the general text fields; the start screen's restore view
// has its own kind.
bool TextFieldSelected() {
  if (TextView::SelectedTextField()) return true;
  for (auto* f : engine::FindObjectsOfType<game::RestoreInputField>(false))
    if (f->isActiveAndEnabled() && f->Selected()) return true;
  return false;
}

// Gives none when there is no drag controller, when its box is missing or switched off, and when
// FreeSpot finds no camera or no uncovered grid point.
std::optional<engine::Vector2> CityDragSpot() {
  game::CityDragController* drag = game::CityDragController::Instance();
  auto* area = drag ? drag->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!area || !area->isActiveAndEnabled()) return std::nullopt;
  return FreeSpot(*area);
}

}  // namespace

// Each form tests its word count along with its word, so "quit now" does not quit. When a number
// fails to parse or lies out of range, the line falls through the later forms to the help. An
// empty line prints nothing and goes on.
bool Commands::Run(const std::string& line) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return true;
  const std::string& word = words[0];
  long printsBefore = view_.prints();

  if (words.size() == 1 && word == "quit") return false;
  if (words.size() == 1 && word == "back") {
    engine::World::Current().input().PressBack();
    driver_.frames(kBackFrames);
    ShowAfter(printsBefore);
    return true;
  }
  if (words.size() == 2 && word == "push") {
    PushRoute(words[1]);
    return true;
  }
  if (words.size() == 2 && word == "key") {
    Key(words[1]);
    return true;
  }
  if (words.size() == 2 && word == "wait") {
    double seconds = -1;
    // A NaN fails both comparisons, so it ends at the help like a negative time.
    if (ParseWhole(words[1], &seconds) == std::errc() && seconds >= 0 && seconds <= kMaxWait) {
      driver_.wait(seconds);
      // No settling here: it would let more time pass than the player asked for.
      ShowAfter(printsBefore, false);
      return true;
    }
  }
  if (words.size() >= 2 && word == "type") {
    // The text is the rest of the line as typed, inner spaces and all.
    std::string text = line.substr(line.find(word) + word.size());
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    Type(text);
    return true;
  }
  if (words.size() == 1 && word == "look") {
    Look();
    return true;
  }
  std::vector<double> n;
  if (words.size() == 3 && word == "tap" && Numbers(words, 1, kMaxCoordinate, &n)) {
    TapAt({static_cast<float>(n[0]), static_cast<float>(n[1])});
    return true;
  }
  // The word count tells the drags apart: three words drag the city, four an object, five or six
  // go between two points. Only the first five words are read here, since the sixth is a time with
  // a limit of its own.
  if ((words.size() == 5 || words.size() == 6) && word == "drag" &&
      Numbers({words.begin(), words.begin() + 5}, 1, kMaxCoordinate, &n)) {
    const engine::Vector2 from(static_cast<float>(n[0]), static_cast<float>(n[1]));
    const engine::Vector2 to(static_cast<float>(n[2]), static_cast<float>(n[3]));
    if (words.size() == 5) {
      DragAt(from, to, -1);
      return true;
    }
    // This overwrites n, which is why both points were copied out first. The sign test matters
    // because DragAt takes a negative time to mean an untimed drag.
    if (Numbers(words, 5, kMaxPress, &n) && n[0] >= 0) {
      DragAt(from, to, n[0]);
      return true;
    }
  }
  if (words.size() == 4 && word == "hold" && Numbers(words, 1, kMaxCoordinate, &n) && n[2] >= 0 &&
      n[2] <= kMaxPress) {
    Hold({static_cast<float>(n[0]), static_cast<float>(n[1])}, n[2]);
    return true;
  }
  if (words.size() == 3 && word == "drag" && Numbers(words, 1, kMaxDrag, &n)) {
    DragCity({static_cast<float>(n[0]), static_cast<float>(n[1])});
    return true;
  }
  // Numbers lets -2 through, as its size is under the limit; the lower bound is what turns it
  // away.
  if (words.size() == 2 && word == "pinch" && Numbers(words, 1, kMaxPinch, &n) &&
      n[0] >= kMinPinch) {
    Pinch(n[0]);
    return true;
  }
  if (words.size() == 4 && word == "drag") {
    long long number = 0;
    double dx = 0, dy = 0;
    // The result is kept rather than tested at once, so that both distances are checked first: a
    // bad distance gives the help, while a huge object number with good distances is answered as
    // not on the screen.
    std::errc ec = ParseWhole(words[1], &number);
    if (ParseWhole(words[2], &dx) == std::errc() && ParseWhole(words[3], &dy) == std::errc() &&
        std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) <= kMaxDrag &&
        std::abs(dy) <= kMaxDrag) {
      if (ec == std::errc()) {
        Drag(number, dx, dy);
        return true;
      }
      if (ec == std::errc::result_out_of_range) {
        Answer("No [" + words[1] + "] on this screen.");
        return true;
      }
    }
  }
  // A lone number is tried after the named commands. One that overflows long long cannot be in the
  // list, so it gets the same kind of answer as any other missing number.
  if (words.size() == 1) {
    long long number = 0;
    std::errc ec = ParseWhole(word, &number);
    if (ec == std::errc()) {
      Tap(number);
      return true;
    }
    if (ec == std::errc::result_out_of_range) {
      Answer("No [" + word + "] on this screen.");
      return true;
    }
  }
  Answer(kHelp);
  return true;
}

// Ends with the prompt and a flush, so the answer is out before the next line is read. It runs no
// frames.
void Commands::Answer(const std::string& text) {
  view_.out() << text << '\n' << TextView::kPrompt << '\n' << std::flush;
}

// Numbers start at 1, so with five entries 3 picks index 2 and 6 is refused. Tap and Drag
// dereference the screen point without a check of their own, relying on the one made here with no
// frame run in between.
std::optional<Tappable> Commands::Target(long long number) {
  std::ostream& out = view_.out();
  const auto& list = view_.tappables();
  if (number < 1 || number > static_cast<long long>(list.size())) {
    out << "No [" << number << "] on this screen";
    if (list.empty())
      out << ": nothing to tap.\n";
    else
      out << ": pick 1 to " << list.size() << ".\n";
    out << TextView::kPrompt << '\n' << std::flush;
    return std::nullopt;
  }
  Tappable target = list[static_cast<size_t>(number - 1)];
  // An entry with neither object nor name is answered as if the number did not exist. One that
  // still has its name but has lost its object, or has nothing left to aim at, is reported gone,
  // and the screen is shown again.
  if (!target.object && target.name.empty()) {
    Answer("No [" + std::to_string(number) + "] on this screen.");
    return std::nullopt;
  }
  if (!target.object || (!target.collider && !target.rect)) {
    out << '[' << number << "] " << target.name << " is gone.\n";
    view_.Show();
    return std::nullopt;
  }
  if (!TextView::ScreenPoint(target)) {
    if (target.rect)
      Answer('[' + std::to_string(number) + "] " + target.name + " is not on the screen now.");
    else
      Answer("No camera to tap through.");
    return std::nullopt;
  }
  return target;
}

void Commands::Tap(long long number) {
  std::optional<Tappable> target = Target(number);
  if (!target) return;
  long printsBefore = view_.prints();
  // Aim where the object is now: it may have moved since it was listed.
  engine::Vector2 at = *TextView::ScreenPoint(*target);
  engine::InputSystem& input = engine::World::Current().input();
  // Press and release are both handed over before a frame runs; kTapFrames then gives each its own
  // frame to land in.
  input.PointerDown(at);
  input.PointerUp(at);
  driver_.frames(kTapFrames);
  ShowAfter(printsBefore);
}

void Commands::Drag(long long number, double dx, double dy) {
  std::optional<Tappable> target = Target(number);
  if (!target) return;
  long printsBefore = view_.prints();
  const engine::Vector2 from = *TextView::ScreenPoint(*target);
  // The end point is worked out before the press, so it stays put even if the object moves along
  // with the pointer. If the shifted point has no screen position, the pointer stays where it
  // pressed.
  const engine::Vector2 to =
      TextView::ScreenPoint(*target, {static_cast<float>(dx), static_cast<float>(dy)})
          .value_or(from);
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(from);
  driver_.frames(1);
  // Equal steps, one to a frame: from 100 to 180 pixels the pointer visits 110, 120 and so on up
  // to 180. The last step lands on the end point, so the release adds no movement.
  for (int i = 1; i <= kDragSteps; ++i) {
    input.PointerMove(from + (to - from) * (static_cast<float>(i) / kDragSteps));
    driver_.frames(1);
  }
  input.PointerUp(to);
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::Look() {
  std::string text = TextView::LookText();
  // Answer adds a newline of its own, so one at the end is dropped to avoid an empty line before
  // the prompt.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  Answer(text);
}

// The camera is checked first because the conversion's result is dereferenced unchecked.
std::optional<engine::Vector2> Commands::Reach(engine::Vector2 world) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) {
    Answer("No camera to tap through.");
    return std::nullopt;
  }
  const engine::Vector2 at = *TextView::WorldToScreen(world);
  if (!cam->pixelRect().Contains(at)) {
    Answer(Point(world) + " is off the screen.");
    return std::nullopt;
  }
  return at;
}

void Commands::TapAt(engine::Vector2 world) {
  std::optional<engine::Vector2> at = Reach(world);
  if (!at) return;
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*at);
  input.PointerUp(*at);
  driver_.frames(kTapFrames);
  ShowAfter(printsBefore);
}

void Commands::DragAt(engine::Vector2 fromWorld, engine::Vector2 toWorld, double seconds) {
  std::optional<engine::Vector2> from = Reach(fromWorld);
  if (!from) return;
  // Both ends are checked before the press, so a refused end point leaves no finger down.
  std::optional<engine::Vector2> to = Reach(toWorld);
  if (!to) return;
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*from);
  driver_.frames(1);
  if (seconds < 0) {
    for (int i = 1; i <= kDragSteps; ++i) {
      input.PointerMove(*from + (*to - *from) * (static_cast<float>(i) / kDragSteps));
      driver_.frames(1);
    }
  } else {
    // A frame at a time on the unscaled clock, which runs on while the game
    // is paused; the frame count bounds it should that clock stand still.
    const double start = engine::Time::unscaledTime();
    // Allows a thousand frames for each second plus a few: 2 seconds gives at most 2008 frames.
    const long maxFrames = static_cast<long>(seconds * 1000) + kDragSteps;
    for (long f = 0; f < maxFrames; ++f) {
      // Share of the time gone by: half a second into a 2 second drag gives 0.25, a quarter of the
      // way. The tiny floor keeps a time of 0 from dividing by zero.
      const double done = (engine::Time::unscaledTime() - start) / std::max(seconds, 1e-9);
      if (done >= 1) break;
      input.PointerMove(*from + (*to - *from) * static_cast<float>(done));
      driver_.frames(1);
    }
    // The loop stops without a move to the end itself, so the pointer is brought there before it
    // lifts.
    input.PointerMove(*to);
    driver_.frames(1);
  }
  input.PointerUp(*to);
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::Hold(engine::Vector2 world, double seconds) {
  std::optional<engine::Vector2> at = Reach(world);
  if (!at) return;
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*at);
  driver_.frames(1);
  // The wait comes on top of the frame that lands the press, so the finger is down slightly longer
  // than the time given.
  driver_.wait(seconds);
  input.PointerUp(*at);
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::DragCity(engine::Vector2 shift) {
  std::optional<engine::Vector2> spot = CityDragSpot();
  // The globe is tried only when no spot drags the city, so the city wins if both are there.
  if (!spot && engine::FindObjectOfType<game::GlobeRotator>()) {
    DragGlobe(shift);
    return;
  }
  if (!spot) {
    Answer("Nothing here drags the city.");
    return;
  }
  std::optional<engine::Vector2> from = TextView::WorldToScreen(*spot);
  // Unlike DragAt, the end may lie off the screen: only the start has to be a point that can be
  // pressed.
  std::optional<engine::Vector2> to = TextView::WorldToScreen(*spot + shift);
  if (!from || !to) {
    Answer("No camera to tap through.");
    return;
  }
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*from);
  driver_.frames(1);
  for (int i = 1; i <= kDragSteps; ++i) {
    input.PointerMove(*from + (*to - *from) * (static_cast<float>(i) / kDragSteps));
    driver_.frames(1);
  }
  input.PointerUp(*to);
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::DragGlobe(engine::Vector2 shift) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) {
    Answer("No camera to tap through.");
    return;
  }
  const engine::Rect screen = cam->pixelRect();
  const engine::Vector2 from(screen.x + screen.width / 2, screen.y + screen.height / 2);
  // The shift is in world units, so the middle is taken to the world, moved there and brought back
  // to pixels.
  std::optional<engine::Vector2> middle = TextView::ScreenToWorld(from);
  std::optional<engine::Vector2> to = middle ? TextView::WorldToScreen(*middle + shift) : middle;
  if (!to) {
    Answer("No camera to tap through.");
    return;
  }
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(from);
  driver_.frames(1);
  // The finger lifts as it makes its last move, so the globe is flicked:
  // the last step's movement is what leaves it spinning.
  for (int i = 1; i < kDragSteps; ++i) {
    input.PointerMove(from + (*to - from) * (static_cast<float>(i) / kDragSteps));
    driver_.frames(1);
  }
  input.PointerUp(*to);
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::Pinch(double factor) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) {
    Answer("No camera to tap through.");
    return;
  }
  long printsBefore = view_.prints();
  // Two fingers on the screen's middle line, the same way out from its
  // middle; each frame both move, so the pinch follows every step.
  const engine::Rect screen = cam->pixelRect();
  const engine::Vector2 middle(screen.x + screen.width / 2, screen.y + screen.height / 2);
  // On a screen 1600 pixels wide the fingers start 400 apart, 200 to each side. Factor 0.5 brings
  // them to 100 each, and the largest, 4, to 800, which is just the screen's edge.
  const float startHalf = screen.width * kPinchSpan / 2;
  const float endHalf = startHalf * static_cast<float>(factor);
  auto finger = [&](int id, float half) {
    return middle + engine::Vector2(id == 0 ? -half : half, 0);
  };
  engine::InputSystem& input = engine::World::Current().input();
  for (int id : {0, 1}) input.TouchBegin(id, finger(id, startHalf));
  driver_.frames(1);
  for (int i = 1; i <= kDragSteps; ++i) {
    const float half = startHalf + (endHalf - startHalf) * (static_cast<float>(i) / kDragSteps);
    // Both fingers move before the frame runs, so no frame sees one moved without the other and
    // the middle stays fixed.
    for (int id : {0, 1}) input.TouchMove(id, finger(id, half));
    driver_.frames(1);
  }
  for (int id : {0, 1}) input.TouchEnd(id, finger(id, endHalf));
  driver_.frames(1);
  ShowAfter(printsBefore);
}

void Commands::Type(const std::string& text) {
  // Without a selected field nothing is sent, not even the Return.
  if (!TextFieldSelected()) {
    Answer("No text field is selected: tap one first.");
    return;
  }
  long printsBefore = view_.prints();
  engine::InputSystem& input = engine::World::Current().input();
  input.TypeText(text);
  input.PressKey(engine::KeyCode::Return);
  driver_.frames(kTypeFrames);
  ShowAfter(printsBefore);
}

// The message is delivered even when the result is false, since the route is tried only
// afterwards.
bool Commands::Push(const std::string& route) {
  platform::PushMessage message;
  message.notification = platform::PushNotification{kPushTitle, route};
  message.data = {{"route", route}};
  platform::CloudServicesStandIn::Current().DeliverMessage(std::move(message));
  // The banner the game makes of it follows no route; opening the message
  // from outside the game does.
  return game::NotificationsManager::HandleRoute(route);
}

std::optional<engine::KeyCode> Commands::KeyNamed(const std::string& name) {
  std::string lower;
  // The cast to unsigned char is needed: tolower is undefined for the negative values a plain char
  // can hold.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Counts on the letter codes following each other in KeyCode, as the digit codes must below: "c"
  // is A plus 2, "7" is Alpha0 plus 7.
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) +
                                        (lower[0] - '0'));
  if (lower == "escape") return engine::KeyCode::Escape;
  if (lower == "return") return engine::KeyCode::Return;
  if (lower == "backspace") return engine::KeyCode::Backspace;
  if (lower == "space") return engine::KeyCode::Space;
  return std::nullopt;
}

void Commands::PushRoute(const std::string& route) {
  long printsBefore = view_.prints();
  if (!Push(route)) {
    Answer("The game follows no route \"" + route + "\".");
    return;
  }
  driver_.frames(kPushFrames);
  ShowAfter(printsBefore);
}

void Commands::Key(const std::string& name) {
  std::optional<engine::KeyCode> key = KeyNamed(name);
  if (!key) {
    Answer("No key \"" + name + "\": name a letter, a digit, escape, return, backspace or space.");
    return;
  }
  long printsBefore = view_.prints();
  engine::World::Current().input().PressKey(*key);
  driver_.frames(kKeyFrames);
  ShowAfter(printsBefore);
}

void Commands::ShowAfter(long printsBefore, bool settle) {
  // Settling comes before the comparison, so that anything the view prints while the game settles
  // is counted too. The driver may have no settle function, and calling an empty one would throw.
  if (settle && driver_.settle) driver_.settle();
  if (view_.prints() != printsBefore)
    view_.Refresh();
  else
    view_.Show();
}

}  // namespace trekvale
