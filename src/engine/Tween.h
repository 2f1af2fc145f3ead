#pragma once
// Tweens: eased changes of positions, scales, rotations, colours, paths and
// plain values over time, with delays, loops, sequences and callbacks.
//
// Timing. Tweens advance once per frame, on scaled game time unless
// SetUpdate(true) asks for unscaled time, so a time scale of 0 freezes them.
// A tween advances first on the frame after the one it was started in, so
// settings chained on the starter all apply before it moves, and a tween of
// one second at 60 frames a second arrives on the sixtieth frame after it
// was started. Start values (the current position, colour, ...) are read
// when the tween begins, after its delay, so tweens can be chained.
// On its last frame a tween sets exactly its end value.
//
// Targets. A tween holds its target weakly: once the target's object is
// destroyed the tween stops by itself without touching it (OnKill runs,
// OnComplete does not).
//
// Capacity. At most Tweens::Capacity() tweens (tweeners and sequences, the
// ones inside sequences included) exist at once, 800 by default. A starter
// called past that logs a warning and returns an inactive handle, on which
// every call is harmless and nothing moves.
//
// The tweens of a world move in the world's tween system, before the game's
// Update (see World::Step), so every reader sees the same value in a frame;
// they go on through scene changes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Transform.h"

namespace engine {

class ColoredRenderer;
class Component;
class GameObject;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased progress at t (clamped to 0..1): exactly 0 at 0 and 1 at 1.
// Back and Elastic leave 0..1 on the way.
float EvaluateEase(Ease ease, float t);

// Restart jumps back to the start each loop, Yoyo plays every other loop
// backwards, Incremental carries on from where the last loop ended (value
// tweens only; paths and sequences treat it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

namespace tween_detail {
class Core;
}

// A handle to one tween. Copies refer to the same tween. A default or
// refused handle is inactive and ignores every call.
class Tweener {
 public:
  Tweener() = default;

  // Default: Ease::Linear.
  Tweener& SetEase(Ease ease);
  // Seconds before the tween begins; it counts once, not per loop.
  Tweener& SetDelay(float seconds);
  // count -1 loops forever (such a tween never completes).
  Tweener& SetLoops(int count, LoopType type = LoopType::Restart);
  // true: unscaled time, which goes on while the time scale is 0.
  Tweener& SetUpdate(bool unscaled);
  // After every change the tween applies.
  Tweener& OnUpdate(std::function<void()> fn);
  // Once, after the end values were set.
  Tweener& OnComplete(std::function<void()> fn);
  // Once when the tween ends for any reason, completion included.
  Tweener& OnKill(std::function<void()> fn);

  // Inside a sequence, the sequence's clock, Pause, Play and Complete rule;
  // the tween's own are ignored there.
  void Pause();
  void Play();
  // Jumps to the end, runs OnComplete and ends the tween. Ignored for
  // endless loops.
  void Complete();
  void Kill(bool complete = false);

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds played, the delay not counted; without loops, within this loop.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of all loops (infinity for endless loops), or of one loop.
  float Duration(bool includeLoops = true) const;

 protected:
  explicit Tweener(std::shared_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
  std::shared_ptr<tween_detail::Core> core_;
  friend class Tweens;
  friend class Sequence;
};

// Tweens and callbacks on one timeline. Build it in the frame it was made:
// once it has started, or once a tween has started, they can't be joined.
class Sequence : public Tweener {
 public:
  Sequence() = default;
  // At the end of the timeline so far.
  Sequence& Append(const Tweener& tween);
  // At the start of the tween appended or inserted last.
  Sequence& Join(const Tweener& tween);
  Sequence& Insert(float atSeconds, const Tweener& tween);
  Sequence& AppendInterval(float seconds);
  // Callbacks run on the way forward, once per loop.
  Sequence& AppendCallback(std::function<void()> fn);

 private:
  explicit Sequence(std::shared_ptr<tween_detail::Core> core) : Tweener(std::move(core)) {}
  friend class Tweens;
  bool Add(const Tweener& tween, double at);
};

class Tweens {
 public:
  static constexpr int kDefaultCapacity = 800;

  // World position, and one of its axes.
  static Tweener Move(Transform* target, const Vector3& to, float duration);
  static Tweener MoveX(Transform* target, float to, float duration);
  static Tweener MoveY(Transform* target, float to, float duration);
  static Tweener MoveZ(Transform* target, float to, float duration);
  static Tweener MoveLocal(Transform* target, const Vector3& to, float duration);
  static Tweener Scale(Transform* target, const Vector3& to, float duration);
  // To Euler angles in degrees, the short way round.
  static Tweener Rotate(Transform* target, const Vector3& toEuler, float duration);
  static Tweener RotateLocal(Transform* target, const Vector3& toEuler, float duration);
  // A turn by `degrees` about the world axis `axis` through the target's
  // own position.
  static Tweener RotateAround(Transform* target, const Vector3& axis, float degrees,
                              float duration);
  static Tweener Color(ColoredRenderer* target, const engine::Color& to, float duration);
  // Only the alpha; red, green and blue stay as they are.
  static Tweener Alpha(ColoredRenderer* target, float to, float duration);
  static Tweener Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Paths in world space at constant speed; both start at positions[0]
  // (the target jumps there) and need at least two positions. With
  // orientToPath the target's forward (+z) follows the path, up kept +y.
  // Spline: a Catmull-Rom curve through every position; the ends are
  // extended by mirroring their neighbour.
  static Tweener Spline(Transform* target, const std::vector<Vector3>& positions, float duration,
                        bool orientToPath = false);
  // Bezier: positions[0] is the first anchor; after each anchor the next
  // two positions are its control points and the third the next anchor
  // (a0 c c a1 c c a2 ...). A last group with one position is a straight
  // line to it, one with two a quadratic curve.
  static Tweener BezierPath(Transform* target, const std::vector<Vector3>& positions,
                            float duration, bool orientToPath = false);

  static Sequence NewSequence();

  // Ends the tweens on that object (its transform and its renderers) or on
  // that component, the ones inside sequences included; returns how many.
  // complete jumps them to their end first (not those inside sequences).
  static int Kill(const GameObject* target, bool complete = false);
  static int Kill(const Component* target, bool complete = false);
  static int KillAll(bool complete = false);

  static void SetCapacity(int maxTweens);
  static int Capacity();
  // Tweens that exist now, the ones inside sequences included.
  static int ActiveCount();
};

}  // namespace engine
