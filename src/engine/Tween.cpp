/*
 * Runs eased changes of values over time, singly or on the timeline of a sequence. A starter
 * builds a Core for its kind of value, ties it to its target if it has one, and passes it to
 * Admit, which checks the capacity and files it in the world's Registry. Once per frame
 * Registry::Tick advances the playing top-level tweens and calls Render, which turns time into
 * eased progress and applies it; a SequenceCore does this for its children. End marks a tween as
 * ended and unindexes it at once, while the sweep closing Tick drops it from the list.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TweenPath.h"
#include "engine/World.h"

namespace engine {
namespace tween_detail {

// Allowance for rounding in summed frame times: sixty steps of 1/60 may add up to a hair under 1,
// and the tween should still end on that frame.
constexpr double kEps = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr const char* kMissingTarget = "A tween was asked for on a missing target; nothing moves.";
constexpr const char* kCantJoin =
    "A tween that has started or is in a sequence already can't join one, and a sequence "
    "that has started takes nothing more; the tween plays on its own.";
constexpr const char* kSequenceStarted = "A sequence that has started takes nothing more.";
constexpr const char* kEndlessInSequence =
    "A tween inside a sequence can't loop forever; it plays once there.";
constexpr const char* kShortPath = "A path tween needs at least two positions; nothing moves.";
constexpr const char* kNoAxis = "A turn about a zero axis was asked for; nothing moves.";

class SequenceCore;
class Registry;

// A throwing callback is logged; the other tweens go on.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    Debug::LogError("Unknown exception in a tween callback");
  }
}

void Call(const std::function<void()>& fn) {
  if (fn) Guarded(fn);
}

// Negative, infinite and NaN times count as 0.
double Seconds(double s) { return std::isfinite(s) && s > 0 ? s : 0; }

// Holds the clock and settings of a tween and the way from time to progress; subclasses read their
// start values in Startup and write in Apply. KillIndexed calls shared_from_this, so a Core must
// be owned by a shared_ptr.
class Core : public std::enable_shared_from_this<Core> {
 public:
  virtual ~Core() = default;

  Ease ease = Ease::Linear;
  double delay = 0;
  double duration = 0;  // of one loop
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onUpdate, onComplete, onKill;

  std::shared_ptr<Life> life;         // the target's; none for plain values
  const void* target = nullptr;       // the component tweened
  const GameObject* owner = nullptr;  // and its object
  std::weak_ptr<Registry> registry;
  // Not an owner and not cleared again: the sequence's entries keep the child alive, and ending
  // the sequence ends the child.
  SequenceCore* parent = nullptr;  // set once joined to a sequence

  bool active = true;
  bool playing = true;
  bool started = false;   // past its delay, start values read
  bool rendered = false;  // has applied a value
  bool locked = false;    // has begun to run: can't join a sequence
  double time = 0;        // seconds since it was started, delay included
  long createdFrame = 0;
  long order = 0;  // admission order: the registry's list keeps it

  bool Endless() const { return loops < 0; }
  bool TargetGone() const { return life && !life->alive; }
  virtual double LoopDuration() const { return duration; }
  // The delay counts once: a delay of 0.5 and 3 loops of 2 seconds give 6.5. With infinity for
  // endless tweens, the clock in Tick never reaches the span.
  double Span() const { return Endless() ? kInfinity : delay + LoopDuration() * loops; }
  virtual SequenceCore* AsSequence() { return nullptr; }

  // The loop and the position in it, `local` seconds after the delay.
  void Locate(double local, double dur, long long& loop, double& pos) const {
    local = std::max(0.0, local);
    // A loop without length can't be divided into, so the last loop is taken at once; Render reads
    // this case as progress 1.
    if (dur <= 0) {
      loop = Endless() ? 0 : loops - 1;
      pos = 0;
      return;
    }
    // Keeps the very end inside the last loop. With 3 loops of 2 seconds, 5 is loop 2 at position
    // 1 and 6 is loop 2 at position 2; plain division would make 6 loop 3 at position 0 and show
    // the start value.
    if (!Endless() && local + kEps >= dur * loops) {
      loop = loops - 1;
      pos = dur;
      return;
    }
    loop = static_cast<long long>(std::floor(local / dur));
    pos = std::clamp(local - static_cast<double>(loop) * dur, 0.0, dur);
  }

  // Puts the tween where it is t seconds after its start.
  virtual void Render(double t) {
    if (t + kEps < delay) return;
    // Stays set through Rewind, so a looping sequence replays a value tween from the start values
    // read the first time.
    if (!started) {
      started = true;
      Startup();
    }
    const double dur = LoopDuration();
    long long loop;
    double pos;
    Locate(t - delay, dur, loop, pos);
    const double raw = dur > 0 ? pos / dur : 1;
    // Odd Yoyo loops are mirrored before easing: a quarter into loop 1 hands 0.75 to the ease.
    // After an even number of loops the tween rests at its start value.
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double e = EvaluateEase(ease, static_cast<float>(back ? 1 - raw : raw));
    // Incremental adds the loops already done to the progress: halfway through loop 1 with a
    // linear ease gives 1.5, so a tween from 0 to 10 stands at 15.
    Apply(loopType == LoopType::Incremental && Incremental() ? static_cast<double>(loop) + e : e);
    rendered = true;
    Call(onUpdate);
  }

  // Back to the start values (a sequence looping or going back).
  virtual void Rewind() {
    if (started && !TargetGone()) Apply(0);
    rendered = false;
  }

 protected:
  virtual void Startup() {}
  // p is the eased progress: 0 start, 1 end, more for later loops.
  virtual void Apply(double /*p*/) {}
  virtual bool Incremental() const { return true; }
};

class Registry {
 public:
  ~Registry();
  std::vector<std::shared_ptr<Core>> tweens;  // top level, in start order
  int capacity = Tweens::kDefaultCapacity;
  int live = 0;
  bool warned = false;
  long admitted = 0;
  // The live tweens of each object and of each component tweened, so that a
  // kill by target costs what that target has running.
  std::unordered_map<const void*, std::vector<Core*>> byOwner, byTarget;

  void Tick(long frame, double dt, double unscaledDt);
  void Index(Core& c);
  void Unindex(Core& c);
};

void Registry::Index(Core& c) {
  if (c.owner) byOwner[c.owner].push_back(&c);
  if (c.target) byTarget[c.target].push_back(&c);
}

void Registry::Unindex(Core& c) {
  auto drop = [&c](std::unordered_map<const void*, std::vector<Core*>>& index, const void* key) {
    if (!key) return;
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, &c);
    if (it->second.empty()) index.erase(it);
  };
  drop(byOwner, c.owner);
  drop(byTarget, c.target);
}

struct TweenState {
  std::shared_ptr<Registry> registry = std::make_shared<Registry>();
  bool installed = false;  // as the world's tween system
};

// Callbacks may hold handles to their own tween; dropping them once the
// tween is gone breaks that cycle. Never done while one may be running.
void Release(Core& c);
void EndChildren(Core& c);

// Ends a tween and the ones inside it, children first. Without its world
// (a handle kept past it) no callback runs.
void End(Core& c) {
  if (!c.active) return;
  // Cleared before any callback runs, so an onKill that kills the same tween again returns at once
  // and live drops once per tween. The core stays in the registry's list until the sweep, since
  // its Render may still be on the stack.
  c.active = false;
  auto reg = c.registry.lock();
  if (reg) {
    --reg->live;
    reg->Unindex(c);
  }
  EndChildren(c);
  if (reg) Call(c.onKill);
}

void Finish(Core& c) {
  Call(c.onComplete);
  End(c);
}

void Complete(Core& c) {
  if (!c.active || c.Endless() || c.parent) return;
  // Render may run callbacks, and a locked sequence refuses new entries, which keeps the vector
  // that RenderAt walks from being reallocated under it.
  c.locked = true;
  if (c.TargetGone()) {
    End(c);
    return;
  }
  c.time = c.Span();
  c.Render(c.time);
  // An onUpdate may have killed the tween during Render; onComplete must not follow that.
  if (c.active) Finish(c);
}

// A tween whose value is a position on a timeline. It sets the clocks of its children itself and
// leaves finished ones active, since a later loop may play them again.
class SequenceCore final : public Core {
 public:
  struct Entry {
    std::shared_ptr<Core> tween;
    double start = 0;
    double lastT = -1;  // where it was put last; -1: not reached
    bool completed = false;
  };
  struct Callback {
    double at;
    std::function<void()> fn;
  };
  std::vector<Entry> entries;
  std::vector<Callback> callbacks;  // by time
  double end = 0;                   // intervals and callbacks lengthen it
  double lastStart = 0;

  SequenceCore* AsSequence() override { return this; }
  // Worked out anew on each call, so a delay or loop count set on a child after it joined still
  // counts. With end at 1 and a 2 second tween starting at 1, the result is 3.
  double LoopDuration() const override {
    double d = end;
    for (const Entry& e : entries) d = std::max(d, e.start + e.tween->Span());
    return d;
  }

  void Render(double t) override {
    if (t + kEps < delay) return;
    started = true;
    const double dur = LoopDuration();
    long long loop;
    double pos;
    Locate(t - delay, dur, loop, pos);
    const bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
    // A backward loop reads the timeline from its far end: 1 second into loop 1 of a 4 second
    // timeline is position 3.
    if (!forward) pos = dur - pos;
    // The ease bends the clock of the whole timeline; the clamp is for Back and Elastic, which
    // would otherwise carry the position off either end.
    if (dur > 0 && ease != Ease::Linear)
      pos = std::clamp<double>(EvaluateEase(ease, static_cast<float>(pos / dur)), 0, 1) * dur;
    RenderAt(pos, dur, loop, forward);
    if (!active) return;
    rendered = true;
    Call(onUpdate);
  }

  void Rewind() override {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->lastT >= 0 && it->tween->active) it->tween->Rewind();
      it->lastT = -1;
      it->completed = false;
    }
    rendered = false;
    firedUpTo_ = -1;
  }

 private:
  bool Incremental() const override { return false; }

  void RenderAt(double pos, double dur, long long loop, bool forward) {
    if (!rendered) {
      firedUpTo_ = -1;
    } else if (loop != lastLoop_) {
      // A frame seldom lands exactly on the end of a loop, so callbacks between the last position
      // and dur would be lost without this. Backward loops run none and have nothing to catch up
      // on.
      if (lastForward_) FireCallbacks(dur);  // the rest of the loop just left
      if (!active) return;
      firedUpTo_ = -1;
    }
    lastLoop_ = loop;
    lastForward_ = forward;
    // Tweens not reached go back to their start, latest first, so that the
    // earliest tween of a target has the last word.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (!it->tween->active || it->lastT < 0 || pos + kEps >= it->start) continue;
      it->tween->Rewind();
      it->lastT = -1;
      it->completed = false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      Entry& e = entries[i];
      std::shared_ptr<Core> c = e.tween;
      if (!c->active || pos + kEps < e.start) continue;
      const double span = c->Span();
      // The child's own time, held within its span: with a start of 1 and a span of 2, position
      // 2.5 gives 1.5 and position 5 gives 2.
      double ct = std::min(std::max(0.0, pos - e.start), span);
      if (ct + kEps >= span) ct = span;
      // A child already standing at this time is not rendered again, so a finished tween leaves
      // its target to a later tween of the same property.
      if (ct == e.lastT) continue;
      if (c->TargetGone()) {
        End(*c);
        continue;
      }
      c->locked = true;
      c->time = ct;
      c->Render(ct);
      e.lastT = ct;
      if (ct < span) {
        e.completed = false;
      } else if (c->active && !e.completed) {
        // Finish would end the child and the next loop could not replay it, so only onComplete
        // runs here. The flag is lowered when the child moves back before its end or is rewound.
        e.completed = true;
        Call(c->onComplete);
      }
      if (!active) return;
    }
    // Comes after the children, so a callback sees the values that belong to this position.
    if (forward) FireCallbacks(pos);
  }

  void FireCallbacks(double upTo) {
    for (size_t i = 0; i < callbacks.size() && active; ++i) {
      const double at = callbacks[i].at;
      if (at > firedUpTo_ && at <= upTo + kEps) {
        firedUpTo_ = std::max(firedUpTo_, at);
        Call(callbacks[i].fn);
      }
    }
    firedUpTo_ = std::max(firedUpTo_, upTo);
  }

  double firedUpTo_ = -1;
  long long lastLoop_ = -1;
  bool lastForward_ = true;
};

void EndChildren(Core& c) {
  if (SequenceCore* s = c.AsSequence())
    for (auto& e : s->entries) End(*e.tween);
}

// Goes down into the children too, because joined tweens leave the registry's list and the sweep
// does not release them by themselves.
void Release(Core& c) {
  c.onUpdate = nullptr;
  c.onComplete = nullptr;
  c.onKill = nullptr;
  if (SequenceCore* s = c.AsSequence()) {
    for (auto& e : s->entries) Release(*e.tween);
    s->callbacks.clear();
  }
}

Registry::~Registry() {
  for (auto& c : tweens) Release(*c);
}

void Registry::Tick(long frame, double dt, double unscaledDt) {
  // Tweens started meanwhile are appended and wait for the next frame. The
  // list holds every tween until the sweep below, so the pointer stays good.
  for (size_t i = 0; i < tweens.size(); ++i) {
    Core* c = tweens[i].get();
    if (!c->active || c->parent || !c->playing || c->createdFrame == frame) continue;
    const double d = c->unscaled ? unscaledDt : dt;
    // A frozen clock repeats no render, yet a tween that has not applied a value goes through, so
    // one of zero length without a delay still completes at time scale 0.
    if (d <= 0 && c->rendered) continue;
    c->locked = true;
    if (c->TargetGone()) {
      End(*c);
      continue;
    }
    const double span = c->Span();
    c->time += d;
    // Snapping to the span makes the last render land on the exact end whatever the frame length:
    // 0.98 plus a step of 0.05 with a span of 1 becomes 1, not 1.03.
    if (c->time + kEps >= span) c->time = span;
    c->Render(c->time);
    if (c->active && c->time >= span) Finish(*c);
  }
  std::erase_if(tweens, [](const std::shared_ptr<Core>& c) {
    // Joined children leave the list without Release, since their callbacks are still needed; from
    // here on the sequence's entries own them.
    if (c->active) return c->parent != nullptr;
    Release(*c);
    return true;
  });
}

TweenState& State() { return World::Current().State<TweenState>(); }

std::shared_ptr<Core> Refused(const char* why) {
  Debug::LogWarning(why);
  return nullptr;
}

// Registers a new tween, or refuses it past the capacity.
std::shared_ptr<Core> Admit(std::shared_ptr<Core> c, double duration) {
  TweenState& st = State();
  Registry& reg = *st.registry;
  if (reg.live >= reg.capacity) {
    // One warning per run of refusals: the flag falls again as soon as a tween is admitted.
    if (!reg.warned)
      Debug::LogWarning("Tween capacity of " + std::to_string(reg.capacity) +
                        " reached: new tweens are not started until some end (see "
                        "Tweens::SetCapacity).");
    reg.warned = true;
    return nullptr;
  }
  reg.warned = false;
  if (!st.installed) {
    // Runs the world's tweens once per frame; the registry may go first.
    World::Current().SetSystem(EngineSystem::Tweens, [weak = std::weak_ptr(st.registry)] {
      if (std::shared_ptr<Registry> r = weak.lock()) {
        const TimeState& t = World::Current().time();
        r->Tick(t.frameCount, t.deltaTime, t.unscaledDeltaTime);
      }
    });
    st.installed = true;
  }
  c->duration = Seconds(duration);
  c->registry = st.registry;
  // Tick passes over a tween in the frame noted here, which leaves that frame for chained settings
  // and for joining a sequence.
  c->createdFrame = World::Current().time().frameCount;
  c->order = reg.admitted++;
  ++reg.live;
  reg.Index(*c);
  reg.tweens.push_back(c);
  return c;
}

template <class T>
T Mix(const T& a, const T& b, double p) {
  // The ends are returned as they are, because a + (b - a) can miss b by rounding. Progress
  // outside 0..1 extrapolates, as Back eases and Incremental loops need: from 2 to 6 at 1.5 gives
  // 8.
  if (p == 0) return a;
  if (p == 1) return b;
  return a + (b - a) * static_cast<float>(p);
}
Quaternion Mix(const Quaternion& a, const Quaternion& b, double p) {
  if (p == 0) return a;
  if (p == 1) return b;
  // slerp takes the shorter arc between the two rotations, so a turn of more than 180 degrees
  // can't be expressed this way; RotateAroundCore handles those.
  return glm::slerp(a, b, static_cast<float>(p));
}
engine::Color Mix(const engine::Color& a, const engine::Color& b, double p) {
  return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}

// Euler degrees to a rotation in the order Transform uses: z, then x, then y.
Quaternion FromEuler(const Vector3& deg) {
  Vector3 r = glm::radians(deg);
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

// Forward (+z) along dir, up as near +y as it can be.
Quaternion LookRotation(const Vector3& dir) {
  Vector3 up(0, 1, 0);
  // Within about 0.8 degrees of vertical the cross product with +y nears zero and can't be
  // normalized. For dir (0, 1, 0) the substitute gives right (1, 0, 0). dir itself must have unit
  // length, as it becomes a matrix column unchanged.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = Vector3(0, 0, -1);
  Vector3 right = glm::normalize(glm::cross(up, dir));
  return glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir));
}

template <class Target>
void Aim(Core& c, Target* t) {
  c.life = t->life();
  c.target = t;
  c.owner = t->gameObject();
}

template <class Target, class T, class Get, class Set>
class PropertyCore final : public Core {
 public:
  PropertyCore(Target* t, T to, Get get, Set set) : target_(t), to_(to), get_(get), set_(set) {}

 private:
  void Startup() override { from_ = get_(*target_); }
  void Apply(double p) override { set_(*target_, Mix(from_, to_, p)); }
  // A raw pointer that may outlive its object. Tick, Complete, RenderAt and Rewind test TargetGone
  // before they reach Startup or Apply, and a new caller of Render must do the same.
  Target* target_;
  T from_{};
  T to_;
  Get get_;
  Set set_;
};

template <class Target, class T, class Get, class Set>
std::shared_ptr<Core> Property(Target* t, const T& to, float duration, Get get, Set set) {
  if (!t) return Refused(kMissingTarget);
  auto c = std::make_shared<PropertyCore<Target, T, Get, Set>>(t, to, get, set);
  Aim(*c, t);
  return Admit(std::move(c), duration);
}

class ValueCore final : public Core {
 public:
  ValueCore(float from, float to, std::function<void(float)> fn)
      : from_(from), to_(to), fn_(std::move(fn)) {}

 private:
  void Apply(double p) override {
    // The value function is user code called from Apply rather than through Call, so it needs its
    // own guard; an exception would otherwise leave Tick before the remaining tweens had moved.
    if (fn_) Guarded([&] { fn_(Mix(from_, to_, p)); });
  }
  float from_, to_;
  std::function<void(float)> fn_;
};

class RotateAroundCore final : public Core {
 public:
  RotateAroundCore(Transform* t, Vector3 axis, float degrees)
      : target_(t), axis_(glm::normalize(axis)), degrees_(degrees) {}

 private:
  void Startup() override { start_ = target_->rotation(); }
  void Apply(double p) override {
    float angle = glm::radians(static_cast<float>(degrees_ * p));
    // Each frame turns the start rotation by the whole angle so far, so errors don't build up and
    // 720 degrees really makes two turns. Multiplying from the left makes the axis a world axis.
    target_->set_rotation(glm::angleAxis(angle, axis_) * start_);
  }
  Transform* target_;
  Vector3 axis_;
  float degrees_;
  Quaternion start_{1, 0, 0, 0};
};

class PathCore final : public Core {
 public:
  PathCore(Transform* t, TweenPath path, bool orient)
      : target_(t), path_(std::move(path)), orient_(orient) {}

 private:
  bool Incremental() const override { return false; }
  void Apply(double p) override {
    // With Incremental refused above, only an overshooting ease can leave 0..1, and here it is
    // held at the end of the path.
    float f = static_cast<float>(std::clamp(p, 0.0, 1.0));
    target_->set_position(path_.PointAt(f));
    if (!orient_) return;
    Vector3 d = path_.DirectionAt(f);
    if (d != Vector3(0)) target_->set_rotation(LookRotation(d));
  }
  Transform* target_;
  TweenPath path_;
  bool orient_;
};

std::shared_ptr<Core> Path(Transform* t, TweenPath::Kind kind,
                           const std::vector<Vector3>& positions, float duration, bool orient) {
  if (!t) return Refused(kMissingTarget);
  if (positions.size() < 2) return Refused(kShortPath);
  auto c = std::make_shared<PathCore>(t, TweenPath(kind, positions), orient);
  Aim(*c, t);
  return Admit(std::move(c), duration);
}

std::shared_ptr<Core> MoveAxis(Transform* t, int axis, float to, float duration) {
  return Property(
      t, to, duration, [axis](Transform& x) { return x.position()[axis]; },
      [axis](Transform& x, float v) {
        // Reads the position afresh and replaces one component, so MoveX and MoveY can run on one
        // transform together without undoing each other.
        Vector3 p = x.position();
        p[axis] = v;
        x.set_position(p);
      });
}

template <class Match>
int KillNested(SequenceCore& s, const Match& match) {
  int n = 0;
  // Walks a copy that also holds the tweens, because End runs onKill callbacks. A nested sequence
  // that matches ends with all its children but adds one to the count.
  std::vector<SequenceCore::Entry> entries = s.entries;
  for (auto& e : entries) {
    if (!e.tween->active) continue;
    if (match(*e.tween)) {
      End(*e.tween);
      ++n;
    } else if (SequenceCore* inner = e.tween->AsSequence()) {
      n += KillNested(*inner, match);
    }
  }
  return n;
}

// Kills what matches under one top-level tween: itself, or the tweens
// inside it when it is a sequence.
template <class Match>
int KillUnder(Core& c, const Match& match, bool complete) {
  if (!c.active || c.parent) return 0;
  if (match(c)) {
    // Complete does nothing for an endless tween, so End follows in either case; after a
    // successful Complete it returns at once.
    if (complete) Complete(c);
    End(c);
    return 1;
  }
  if (SequenceCore* s = c.AsSequence()) return KillNested(*s, match);
  return 0;
}

int KillAllTweens(bool complete) {
  std::shared_ptr<Registry> reg = State().registry;
  // A copy: callbacks may start or end tweens.
  std::vector<std::shared_ptr<Core>> list = reg->tweens;
  int n = 0;
  for (auto& c : list)
    n += KillUnder(
        *c, [](const Core&) { return true; }, complete);
  return n;
}

// Kills the live tweens the index lists under `key`, visiting their
// top-level tweens in the registry's order as a walk of the whole list would.
template <class Match>
int KillIndexed(const std::unordered_map<const void*, std::vector<Core*>>& index, const void* key,
                const Match& match, bool complete) {
  auto it = index.find(key);
  if (it == index.end()) return 0;
  // Taken first: callbacks may start or end tweens.
  std::vector<std::shared_ptr<Core>> tops;
  tops.reserve(it->second.size());
  for (Core* c : it->second) {
    Core* top = c;
    while (top->parent) top = top->parent;
    tops.push_back(top->shared_from_this());
  }
  std::sort(tops.begin(), tops.end(),
            [](const auto& a, const auto& b) { return a->order < b->order; });
  // Two matching tweens in one sequence lead to the same top-level tween twice. The sort has put
  // equal pointers side by side, and each sequence is then walked once.
  tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
  int n = 0;
  for (auto& c : tops) n += KillUnder(*c, match, complete);
  return n;
}

}  // namespace tween_detail

using namespace tween_detail;

// ---- handles ---------------------------------------------------------------

Tweener& Tweener::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
  if (core_) core_->delay = Seconds(seconds);
  return *this;
}

Tweener& Tweener::SetLoops(int count, LoopType type) {
  if (!core_) return *this;
  if (count < 0 && core_->parent) {
    Debug::LogWarning(kEndlessInSequence);
    count = 1;
  }
  // A count of 0 becomes 1 and each negative count becomes -1, the value Endless looks for.
  core_->loops = count < 0 ? -1 : std::max(1, count);
  core_->loopType = type;
  return *this;
}

Tweener& Tweener::SetUpdate(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}

Tweener& Tweener::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

void Tweener::Pause() {
  if (core_ && !core_->parent) core_->playing = false;
}

void Tweener::Play() {
  if (core_ && !core_->parent) core_->playing = true;
}

void Tweener::Complete() {
  if (core_) tween_detail::Complete(*core_);
}

void Tweener::Kill(bool complete) {
  if (!core_) return;
  // A tween inside a sequence ignores Complete, so there complete = true has no effect and the
  // tween simply ends where it stands.
  if (complete) tween_detail::Complete(*core_);
  End(*core_);
}

bool Tweener::IsActive() const { return core_ && core_->active; }

bool Tweener::IsPlaying() const { return core_ && core_->active && core_->playing; }

float Tweener::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  double t = std::max(0.0, core_->time - core_->delay);
  const double dur = core_->LoopDuration();
  // With a delay of 1, 3 loops of 2 seconds and the clock at 6, t is 5; without loops the result
  // is 1, the position in the third loop.
  if (!core_->Endless()) t = std::min(t, dur * core_->loops);
  if (includeLoops) return static_cast<float>(t);
  long long loop;
  double pos;
  core_->Locate(t, dur, loop, pos);
  return static_cast<float>(pos);
}

float Tweener::Duration(bool includeLoops) const {
  if (!core_) return 0;
  const double dur = core_->LoopDuration();
  if (!includeLoops) return static_cast<float>(dur);
  return core_->Endless() ? std::numeric_limits<float>::infinity()
                          : static_cast<float>(dur * core_->loops);
}

// ---- sequences -------------------------------------------------------------

bool Sequence::Add(const Tweener& tween, double at) {
  SequenceCore* seq = core_ ? core_->AsSequence() : nullptr;
  Core* c = tween.core_.get();
  if (!seq || !seq->active || !c || !c->active) return false;  // refused: warned already
  bool inside = false;
  // Climbs through the enclosing sequences, so that a sequence can't be put inside itself or
  // inside one of its own descendants, which would make LoopDuration recurse without end.
  for (Core* p = seq; p; p = p->parent) inside |= p == c;
  if (seq->locked || c->locked || c->parent || inside) {
    Debug::LogWarning(kCantJoin);
    return false;
  }
  if (c->Endless()) {
    Debug::LogWarning(kEndlessInSequence);
    // An endless child would have an infinite span and make the whole timeline infinite, so it is
    // cut to one loop.
    c->loops = 1;
  }
  c->parent = seq;
  seq->entries.push_back({tween.core_, at});
  // Join reads this. After appending A of 2 seconds and B of 1, B starts at 2 and a joined C does
  // too; if C lasts 3 seconds, the next Append starts at 5.
  seq->lastStart = at;
  return true;
}

Sequence& Sequence::Append(const Tweener& tween) {
  if (core_) Add(tween, core_->LoopDuration());
  return *this;
}

Sequence& Sequence::Join(const Tweener& tween) {
  if (SequenceCore* s = core_ ? core_->AsSequence() : nullptr) Add(tween, s->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tweener& tween) {
  if (core_) Add(tween, Seconds(atSeconds));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = core_ ? core_->AsSequence() : nullptr;
  if (!s || !s->active) return *this;
  if (s->locked) {
    Debug::LogWarning(kSequenceStarted);
    return *this;
  }
  // Pushes the end out from the furthest point so far, 2 plus 0.5 giving 2.5. lastStart is left
  // alone, so a Join after an interval still goes to the start of the last tween.
  s->end = s->LoopDuration() + Seconds(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  SequenceCore* s = core_ ? core_->AsSequence() : nullptr;
  if (!s || !s->active) return *this;
  if (s->locked) {
    Debug::LogWarning(kSequenceStarted);
    return *this;
  }
  const double at = s->LoopDuration();
  auto pos = std::upper_bound(s->callbacks.begin(), s->callbacks.end(), at,
                              [](double t, const SequenceCore::Callback& cb) { return t < cb.at; });
  s->callbacks.insert(pos, {at, std::move(fn)});
  s->end = std::max(s->end, at);
  return *this;
}

// ---- starters --------------------------------------------------------------

Tweener Tweens::Move(Transform* t, const Vector3& to, float duration) {
  return Tweener(Property(
      t, to, duration, [](Transform& x) { return x.position(); },
      [](Transform& x, const Vector3& v) { x.set_position(v); }));
}

Tweener Tweens::MoveX(Transform* t, float to, float duration) {
  return Tweener(MoveAxis(t, 0, to, duration));
}
Tweener Tweens::MoveY(Transform* t, float to, float duration) {
  return Tweener(MoveAxis(t, 1, to, duration));
}
Tweener Tweens::MoveZ(Transform* t, float to, float duration) {
  return Tweener(MoveAxis(t, 2, to, duration));
}

Tweener Tweens::MoveLocal(Transform* t, const Vector3& to, float duration) {
  return Tweener(Property(
      t, to, duration, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, const Vector3& v) { x.set_localPosition(v); }));
}

Tweener Tweens::Scale(Transform* t, const Vector3& to, float duration) {
  return Tweener(Property(
      t, to, duration, [](Transform& x) { return x.localScale(); },
      [](Transform& x, const Vector3& v) { x.set_localScale(v); }));
}

// The Euler angles become one rotation before the tween starts, so 270 degrees about z from no
// rotation is played as 90 degrees the other way.
Tweener Tweens::Rotate(Transform* t, const Vector3& toEuler, float duration) {
  return Tweener(Property(
      t, FromEuler(toEuler), duration, [](Transform& x) { return x.rotation(); },
      [](Transform& x, const Quaternion& q) { x.set_rotation(q); }));
}

Tweener Tweens::RotateLocal(Transform* t, const Vector3& toEuler, float duration) {
  return Tweener(Property(
      t, FromEuler(toEuler), duration, [](Transform& x) { return x.localRotation(); },
      [](Transform& x, const Quaternion& q) { x.set_localRotation(q); }));
}

Tweener Tweens::RotateAround(Transform* t, const Vector3& axis, float degrees, float duration) {
  if (!t) return Tweener(Refused(kMissingTarget));
  // Written as a negated comparison so that an axis with NaN is refused along with a zero one;
  // normalizing either gives no usable axis.
  if (!(glm::length(axis) > 1e-6f)) return Tweener(Refused(kNoAxis));
  auto c = std::make_shared<RotateAroundCore>(t, axis, degrees);
  Aim(*c, t);
  return Tweener(Admit(std::move(c), duration));
}

Tweener Tweens::Color(ColoredRenderer* r, const engine::Color& to, float duration) {
  return Tweener(Property(
      r, to, duration, [](ColoredRenderer& x) { return x.color(); },
      [](ColoredRenderer& x, const engine::Color& c) { x.set_color(c); }));
}

Tweener Tweens::Alpha(ColoredRenderer* r, float to, float duration) {
  return Tweener(Property(
      r, to, duration, [](ColoredRenderer& x) { return x.alpha(); },
      [](ColoredRenderer& x, float a) { x.set_alpha(a); }));
}

Tweener Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // Has no target, so neither Kill by object nor by component finds it; it ends by its handle, by
  // KillAll, with an enclosing sequence or by completing.
  return Tweener(Admit(std::make_shared<ValueCore>(from, to, std::move(onValue)), duration));
}

Tweener Tweens::Spline(Transform* t, const std::vector<Vector3>& positions, float duration,
                       bool orientToPath) {
  return Tweener(Path(t, TweenPath::Kind::CatmullRom, positions, duration, orientToPath));
}

Tweener Tweens::BezierPath(Transform* t, const std::vector<Vector3>& positions, float duration,
                           bool orientToPath) {
  return Tweener(Path(t, TweenPath::Kind::Bezier, positions, duration, orientToPath));
}

// The 0 is not used as a length, since SequenceCore works out its own from its entries. The
// sequence itself takes one place of the capacity.
Sequence Tweens::NewSequence() { return Sequence(Admit(std::make_shared<SequenceCore>(), 0)); }

// ---- control ---------------------------------------------------------------

int Tweens::Kill(const GameObject* target, bool complete) {
  if (!target) return 0;
  return KillIndexed(
      State().registry->byOwner, target, [target](const Core& c) { return c.owner == target; },
      complete);
}

int Tweens::Kill(const Component* target, bool complete) {
  if (!target) return 0;
  const void* key = target;
  return KillIndexed(
      State().registry->byTarget, key, [key](const Core& c) { return c.target == key; }, complete);
}

int Tweens::KillAll(bool complete) { return KillAllTweens(complete); }

// Only Admit compares against this, so lowering it ends no running tween; new ones are refused
// until live has fallen below it, and 0 refuses all.
void Tweens::SetCapacity(int maxTweens) { State().registry->capacity = std::max(0, maxTweens); }

int Tweens::Capacity() { return State().registry->capacity; }

int Tweens::ActiveCount() { return State().registry->live; }

}  // namespace engine
