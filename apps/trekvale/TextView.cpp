/*
 * Turns the running scene into a numbered text screen and into a plain list of what is in view.
 * Find gathers what can be tapped, in the world and in the interface, lets namers rename or drop
 * entries and rankers move some to the front; Compose hangs labels on them and writes the text.
 * For the live view Now puts Number between the two, so that objects keep their numbers from one
 * screen to the next. Print records which numbers the reader has seen, and Number relies on that
 * record when it hands out new ones.
 */
#include "TextView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/PointerEvents.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Toggle.h"
#include "engine/UIButton.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/GeneralInputTextField.h"
#include "game/ui/InputTextField.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"

namespace trekvale {
namespace {

using engine::GameObject;

// One line per label: markup gone, runs of white space (line breaks too)
// become one space.
std::string OneLine(const std::string& text) {
  // White space is only remembered, and written once a further visible character follows, so none
  // is left at either end: " a  b " becomes "a b".
  std::string out;
  bool space = false;
  for (char ch : text) {
    if (std::isspace(static_cast<unsigned char>(ch))) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += ch;
  }
  return out;
}

bool HandlesClicked(const GameObject& go) {
  for (auto& c : go.components())
    if (c->HasHandler(game::RaycastHandler::kClicked)) return true;
  return false;
}

bool IgnoresRaycasts(const GameObject& go) {
  return go.CompareTag(TextView::kIgnoreRaycast) ||
         go.layer() == engine::LayerMask::NameToLayer(TextView::kIgnoreRaycast);
}

// A tappable with what the sort needs: its point on the screen and its place in the world's object
// list, which settles ties.
struct Candidate {
  Tappable tappable;
  engine::Vector2 screen;
  size_t index;
};

// Gathers the answer of each describer that has one; an empty string counts as no answer. A
// non-empty result is itself enough to make an object a candidate for the list, even without a
// click handler.
std::vector<std::string> Describe(const GameObject& go, const std::vector<Describer>& describers) {
  std::vector<std::string> states;
  for (const Describer& d : describers) {
    if (!d) continue;
    if (std::optional<std::string> state = d(go); state && !state->empty())
      states.push_back(OneLine(*state));
  }
  return states;
}

// Objects that would get "Clicked" from a tap at their own centre, or that
// a describer speaks of: only the front-most collider there is hit, so
// anything covered is left out, and so is anything off the screen.
void FindWorldTappables(const std::vector<Describer>& describers, std::vector<Candidate>& found) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam) return;
  engine::Rect screen = cam->pixelRect();
  const auto& objects = engine::World::Current().objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* go = objects[i].get();
    if (!go->alive() || !go->activeInHierarchy() || IgnoresRaycasts(*go) ||
        !go->GetComponent<engine::Collider2D>())
      continue;
    std::vector<std::string> states = Describe(*go, describers);
    if (states.empty() && !HandlesClicked(*go)) continue;
    // An object may carry several colliders; the first whose own tap point is on the screen and
    // hits that very collider stands for it, and the search stops there, so an object gets one
    // entry.
    for (engine::Collider2D* c : go->GetComponents<engine::Collider2D>()) {
      if (!c->isActiveAndEnabled()) continue;
      engine::Vector3 at = cam->WorldToScreenPoint(TextView::TapPoint(*c));
      if (!screen.Contains({at.x, at.y})) continue;
      engine::Ray ray = cam->ScreenPointToRay(at);
      if (engine::Physics2D::OverlapPoint({ray.origin.x, ray.origin.y}) != c) continue;
      found.push_back({{go, c, nullptr, go->name(), {}, std::move(states)}, {at.x, at.y}, i});
      break;
    }
  }
}

bool Interactable(const GameObject& go) {
  for (engine::UIButton* b : go.GetComponents<engine::UIButton>())
    if (b->IsInteractable()) return true;
  for (engine::Toggle* t : go.GetComponents<engine::Toggle>())
    if (t->IsInteractable()) return true;
  return false;
}

bool IsOrIsAbove(const GameObject* above, const GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

// Interface buttons and switches that a press at their middle clicks: shown
// (not faded out), on the screen and not covered. A described object needs
// only that the press lands on it or inside it.
void FindInterfaceTappables(const std::vector<Describer>& describers,
                            std::vector<Candidate>& found) {
  const engine::DeviceInfo& device = engine::World::Current().device();
  const engine::Rect screen{0, 0, static_cast<float>(device.screenWidth),
                            static_cast<float>(device.screenHeight)};
  // One line an object, though it carries a collider too.
  std::unordered_set<const GameObject*> listed;
  // What the collider search found is skipped here, so this must run after FindWorldTappables on
  // the same list.
  for (const Candidate& c : found) listed.insert(c.tappable.object.get());
  const auto& objects = engine::World::Current().objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* go = objects[i].get();
    auto* rect = go->alive() && go->activeInHierarchy() ? go->GetComponent<engine::RectTransform>()
                                                        : nullptr;
    if (!rect || IgnoresRaycasts(*go) || listed.count(go)) continue;
    const bool button = Interactable(*go);
    std::vector<std::string> states = Describe(*go, describers);
    if (!button && states.empty()) continue;
    if (engine::CanvasGroup::EffectiveAlpha(go) <= 0) continue;
    Tappable t{go, nullptr, rect, go->name(), {}, std::move(states)};
    std::optional<engine::Vector2> at = TextView::ScreenPoint(t);
    if (!at || !screen.Contains(*at)) continue;
    GameObject* hit = engine::PointerEventSystem::Raycast(*at);
    // A press may hit a child, such as a button's caption. For a button, the click handler found
    // from the hit must be this object; for one that is only described, a hit on it or on a
    // descendant will do.
    const bool reached =
        button ? engine::PointerEventSystem::FindHandler<engine::IPointerClickHandler>(hit) == go
               : IsOrIsAbove(go, hit);
    if (reached) found.push_back({std::move(t), *at, i});
  }
}

std::vector<Tappable> FindTappables(const std::vector<Describer>& describers) {
  std::vector<Candidate> found;
  FindWorldTappables(describers, found);
  FindInterfaceTappables(describers, found);
  // Top to bottom, then left to right, as the eye reads a screen.
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    // Screen y grows upwards, so the larger y comes first. The index fixes the order when two
    // points coincide, as std::sort promises none among equals.
    if (a.screen.y != b.screen.y) return a.screen.y > b.screen.y;
    if (a.screen.x != b.screen.x) return a.screen.x < b.screen.x;
    return a.index < b.index;
  });
  std::vector<Tappable> out;
  out.reserve(found.size());
  for (auto& c : found) out.push_back(std::move(c.tappable));
  return out;
}

struct VisibleLabel {
  engine::TextLabel* label;
  std::string text;
  size_t index;
};

// Visible labels in draw order, then top to bottom, then left to right.
std::vector<VisibleLabel> FindLabels(const std::vector<Relabeler>& relabelers) {
  std::vector<VisibleLabel> out;
  for (auto& o : engine::World::Current().objects()) {
    if (!o->alive() || !o->activeInHierarchy()) continue;
    for (engine::TextLabel* l : o->GetComponents<engine::TextLabel>()) {
      if (!l->isVisible() || l->alpha() <= 0) continue;
      // The first relabeler with an answer wins and its text replaces the label's own; an empty
      // answer takes the label off the screen. Without an answer the parsed text stands.
      std::optional<std::string> shown;
      for (const Relabeler& relabel : relabelers)
        if (relabel && (shown = relabel(*l))) break;
      std::string text = OneLine(shown ? *shown : l->ParsedText());
      if (!text.empty()) out.push_back({l, std::move(text), out.size()});
    }
  }
  std::sort(out.begin(), out.end(), [](const VisibleLabel& a, const VisibleLabel& b) {
    if (a.label->sortingOrder != b.label->sortingOrder)
      return a.label->sortingOrder < b.label->sortingOrder;
    engine::Vector3 pa = a.label->transform()->position(), pb = b.label->transform()->position();
    if (pa.y != pb.y) return pa.y > pb.y;
    if (pa.x != pb.x) return pa.x < pb.x;
    return a.index < b.index;
  });
  return out;
}

// The popup stack from the bottom up, then the simple and the text popup
// when they are not on the stack already.
std::vector<std::string> PopupNames() {
  // Repeats are found by object, not by name, so two different popups with the same name are both
  // listed. A text popup that is showing but has no object to find is given by its scene name
  // instead.
  std::vector<GameObject*> listed;
  std::vector<std::string> names;
  auto add = [&](GameObject* go) {
    if (!go || std::find(listed.begin(), listed.end(), go) != listed.end()) return;
    listed.push_back(go);
    names.push_back(go->name());
  };
  if (game::PopupsManager* m = game::PopupsManager::Existing())
    for (auto& p : m->Popups) add(p.get());
  if (game::SimplePopupHandler* s = game::SimplePopupHandler::SimplePopupInstance())
    add(s->gameObject());
  if (game::TextPopupScript::Showing()) {
    if (auto* t = engine::FindObjectOfType<game::TextPopupScript>(true))
      add(t->gameObject());
    else
      names.push_back(game::TextPopupScript::kSceneName);
  }
  return names;
}

void Quoted(std::ostream& out, const std::vector<std::string>& texts) {
  for (auto& t : texts) out << " \"" << t << '"';
}

// The drawn renderer that tints the object: the first one shown and not
// see-through; null when the object draws nothing one could see.
engine::ColoredRenderer* DrawnRenderer(const GameObject& go) {
  // A label with blank text is passed over and the search goes on, so a second renderer on the
  // same object can still be the answer.
  for (engine::ColoredRenderer* r : go.GetComponents<engine::ColoredRenderer>()) {
    if (!r->isVisible() || r->alpha() <= 0) continue;
    if (auto* label = dynamic_cast<engine::TextLabel*>(r);
        label && OneLine(label->ParsedText()).empty())
      continue;
    return r;
  }
  return nullptr;
}

// To 0.1, with no minus sign on a zero.
std::string Tenths(float v) {
  // -0.04 formats as "-0.0", which is then turned into "0.0"; -0.06 stays "-0.1".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  std::string s = buf;
  if (s == "-0.0") s = "0.0";
  return s;
}

std::string Hex(const engine::Color& c) {
  // Clamped first, so a channel outside 0 to 1 cannot spill past two digits; 0.5 gives 127.5,
  // rounded to 128 and written 80. Alpha is added only when it does not come to 255:
  // half-transparent white is #FFFFFF80.
  auto byte = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  char buf[16];
  if (byte(c.a) == 255)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

}  // namespace

// The main camera comes first and the rig's orthographic one stands in for it. The result can be
// null, and the methods here that use it test for that.
engine::Camera* TextView::TapCamera() {
  if (engine::Camera* cam = engine::Camera::main()) return cam;
  if (game::CameraHandler* rig = game::CameraHandler::Instance(nullptr))
    return rig->GetCamera(game::CameraHandlerCameraType::OrthographicCamera);
  return nullptr;
}

engine::Vector3 TextView::TapPoint(const engine::Collider2D& collider) {
  const engine::Vector3 centre =
      collider.transform()->TransformPoint({collider.offset.x, collider.offset.y, 0});
  // A box whose middle lies off the screen is pressed where a finger
  // reaches it: the middle of its part on the screen.
  engine::Camera* cam = TapCamera();
  const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider);
  if (!cam || !cam->orthographic || !box) return centre;
  const engine::Rect screen = cam->pixelRect();
  const engine::Vector3 mid = cam->WorldToScreenPoint(centre);
  if (screen.Contains({mid.x, mid.y})) return centre;
  // The four corners are projected and their bounding rectangle is cut to the screen. Bit 0 of i
  // picks left or right, bit 1 bottom or top, and corner 0 sets the first minimum and maximum. On
  // a screen 800 wide, a box from 600 to 1400 has its middle at 1000, off the screen; the cut
  // leaves 600 to 800 and the press goes to 700.
  float left = 0, right = 0, bottom = 0, top = 0;
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 local =
        box->offset +
        engine::Vector2((i & 1 ? 0.5f : -0.5f) * box->size.x, (i & 2 ? 0.5f : -0.5f) * box->size.y);
    const engine::Vector3 at =
        cam->WorldToScreenPoint(collider.transform()->TransformPoint({local.x, local.y, 0}));
    left = i ? std::min(left, at.x) : at.x;
    right = i ? std::max(right, at.x) : at.x;
    bottom = i ? std::min(bottom, at.y) : at.y;
    top = i ? std::max(top, at.y) : at.y;
  }
  left = std::max(left, screen.x);
  right = std::min(right, screen.x + screen.width);
  bottom = std::max(bottom, screen.y);
  top = std::min(top, screen.y + screen.height);
  // No part of the box is on the screen, so the plain centre goes back; FindWorldTappables then
  // drops it with its own screen test.
  if (left >= right || bottom >= top) return centre;
  const engine::Ray ray = cam->ScreenPointToRay({(left + right) / 2, (bottom + top) / 2, 0});
  // x and y can come straight from the ray's origin because the camera is orthographic here; z
  // stays the collider's.
  return {ray.origin.x, ray.origin.y, centre.z};
}

// An interface element is placed through its canvas, another object through its collider and the
// tap camera. worldShift is added before the projection, so it is not a distance in pixels. Null
// when the object or collider is gone, or when a collider has no camera to project it.
std::optional<engine::Vector2> TextView::ScreenPoint(const Tappable& tappable,
                                                     engine::Vector2 worldShift) {
  const engine::Vector3 shift(worldShift.x, worldShift.y, 0);
  if (engine::RectTransform* rect = tappable.rect.get()) {
    if (!tappable.object) return std::nullopt;
    auto corners = rect->GetWorldCorners();
    return engine::PointerEventSystem::CanvasToScreenPoint(
        *tappable.object, (corners[0] + corners[2]) * 0.5f + shift);
  }
  engine::Collider2D* collider = tappable.collider.get();
  engine::Camera* cam = TapCamera();
  if (!collider || !cam) return std::nullopt;
  engine::Vector3 at = cam->WorldToScreenPoint(TapPoint(*collider) + shift);
  return engine::Vector2(at.x, at.y);
}

std::optional<engine::Vector2> TextView::WorldToScreen(engine::Vector2 world) {
  engine::Camera* cam = TapCamera();
  if (!cam) return std::nullopt;
  const engine::Vector3 at = cam->WorldToScreenPoint({world.x, world.y, 0});
  return engine::Vector2(at.x, at.y);
}

std::optional<engine::Vector2> TextView::ScreenToWorld(engine::Vector2 screen) {
  engine::Camera* cam = TapCamera();
  if (!cam) return std::nullopt;
  const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  if (cam->orthographic) return engine::Vector2(ray.origin.x, ray.origin.y);
  // For a perspective camera the answer is where the ray meets the plane z = 0. From z = -10 with
  // a direction z of 0.5, t is 10 / 0.5 = 20. A ray almost parallel to the plane, or one that
  // would meet it behind its origin, gives null.
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0) return std::nullopt;
  const engine::Vector3 p = ray.GetPoint(t);
  return engine::Vector2(p.x, p.y);
}

// Null means there is no camera, an empty list that nothing is in view; LookText tells the two
// apart. Unlike Capture it lists what is drawn, whether or not it can be tapped, and leaves out
// objects without a name.
std::optional<std::vector<Seen>> TextView::Look() {
  engine::Camera* cam = TapCamera();
  if (!cam) return std::nullopt;
  const engine::Rect view = cam->pixelRect();
  const engine::DeviceInfo& device = engine::World::Current().device();
  const engine::Rect screen{0, 0, static_cast<float>(device.screenWidth),
                            static_cast<float>(device.screenHeight)};
  struct Found {
    Seen seen;
    size_t index;
  };
  std::vector<Found> found;
  const auto& objects = engine::World::Current().objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* go = objects[i].get();
    if (!go->alive() || !go->activeInHierarchy() || go->name().empty()) continue;
    engine::ColoredRenderer* drawn = DrawnRenderer(*go);
    if (!drawn) continue;
    // Shrunk to nothing, as a ring before it grows.
    const engine::Vector3 scale = go->transform()->lossyScale();
    if (scale.x == 0 || scale.y == 0) continue;
    Seen seen{go->name(), {0, 0}, drawn->color(), {}};
    if (auto* label = dynamic_cast<engine::TextLabel*>(drawn))
      seen.text = OneLine(label->ParsedText());
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
      // An interface element: the middle of its rectangle as its canvas
      // shows it, taken back into the world through the tap camera.
      if (engine::CanvasGroup::EffectiveAlpha(go) <= 0) continue;
      auto corners = rect->GetWorldCorners();
      std::optional<engine::Vector2> at =
          engine::PointerEventSystem::CanvasToScreenPoint(*go, (corners[0] + corners[2]) * 0.5f);
      if (!at || !screen.Contains(*at)) continue;
      std::optional<engine::Vector2> world = ScreenToWorld(*at);
      if (!world) continue;
      seen.at = *world;
    } else {
      const engine::Vector3 p = go->transform()->position();
      const engine::Vector3 at = cam->WorldToScreenPoint(p);
      // A point behind a perspective camera can still project inside the view, so its depth is
      // tested as well.
      if (at.z < 0 || !view.Contains({at.x, at.y})) continue;
      seen.at = {p.x, p.y};
    }
    found.push_back({std::move(seen), i});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.seen.at.y != b.seen.at.y) return a.seen.at.y > b.seen.at.y;
    if (a.seen.at.x != b.seen.at.x) return a.seen.at.x < b.seen.at.x;
    return a.index < b.index;
  });
  std::vector<Seen> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.seen));
  return out;
}

std::string TextView::LookText() {
  std::optional<std::vector<Seen>> seen = Look();
  if (!seen) return "No camera to look through.\n";
  if (seen->empty()) return "Nothing in view.\n";
  std::ostringstream out;
  out << "In view (x, y in world units):\n";
  for (const Seen& s : *seen) {
    out << "  " << s.name;
    if (!s.text.empty()) out << " \"" << s.text << '"';
    out << " (" << Tenths(s.at.x) << ", " << Tenths(s.at.y) << ") " << Hex(s.tint) << '\n';
  }
  return out.str();
}

GameObject* TextView::SelectedTextField() {
  for (auto& o : engine::World::Current().objects()) {
    if (!o->alive() || !o->activeInHierarchy()) continue;
    for (auto* f : o->GetComponents<game::InputTextField>())
      if (f->isActiveAndEnabled() && f->Selected()) return o.get();
    for (auto* f : o->GetComponents<game::GeneralInputTextField>())
      if (f->isActiveAndEnabled() && f->Selected()) return o.get();
  }
  return nullptr;
}

Screen TextView::Capture(const std::vector<Describer>& describers) {
  return Capture(ScreenExtras{describers, {}, {}, {}, {}});
}

// The order of the result matters to Number: ranked objects stand first. rankedCount may be null;
// it is counted up rather than set, so the caller starts it at 0.
std::vector<Tappable> TextView::Find(const ScreenExtras& extras, size_t* rankedCount) {
  std::vector<Tappable> tappables = FindTappables(extras.describers);
  for (const Namer& namer : extras.namers) {
    if (!namer) continue;
    // Each namer is asked in turn. No answer keeps the name, an empty one drops the entry, and
    // anything else renames it, so a later namer overrides an earlier one.
    std::erase_if(tappables, [&](Tappable& t) {
      if (!t.object) return false;
      std::optional<std::string> name = namer(*t.object);
      if (!name) return false;
      if (name->empty()) return true;
      t.name = OneLine(*name);
      return false;
    });
  }
  if (!extras.rankers.empty()) {
    auto rank = [&](const Tappable& t) -> std::optional<int> {
      if (!t.object) return std::nullopt;
      for (const Ranker& ranker : extras.rankers)
        if (ranker)
          if (std::optional<int> r = ranker(*t.object)) return r;
      return std::nullopt;
    };
    // Ranks are worked out once and sorted along with the tappables. Lower ranks go first and the
    // unranked last, and the stable sort keeps reading order among equals: A with no rank, B with
    // 2 and C with 1 become C, B, A, and rankedCount grows by 2.
    std::vector<std::pair<std::optional<int>, Tappable>> ranked;
    ranked.reserve(tappables.size());
    for (Tappable& t : tappables) ranked.emplace_back(rank(t), std::move(t));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
      return a.first && *a.first < *b.first;
    });
    tappables.clear();
    for (auto& [r, t] : ranked) {
      if (r && rankedCount) ++*rankedCount;
      tappables.push_back(std::move(t));
    }
  }
  return tappables;
}

Screen TextView::Capture(const ScreenExtras& extras) {
  return Compose(Find(extras, nullptr), extras);
}

// The position in the list is the printed number less one, so the caller decides the numbers. A
// slot without an object is a number not in use: it gets no label and no line, and the others keep
// theirs.
Screen TextView::Compose(std::vector<Tappable> numbered, const ScreenExtras& extras) {
  Screen screen;
  screen.tappables = std::move(numbered);
  std::unordered_map<const GameObject*, size_t> tappableAt;
  for (size_t i = 0; i < screen.tappables.size(); ++i)
    if (screen.tappables[i].object) tappableAt[screen.tappables[i].object.get()] = i;

  // A label belongs to the nearest numbered object above it; the others
  // are listed on their own.
  std::vector<std::string> loose;
  for (auto& l : FindLabels(extras.relabelers)) {
    Tappable* owner = nullptr;
    for (engine::Transform* t = l.label->transform(); t && !owner; t = t->parent())
      if (auto it = tappableAt.find(t->gameObject()); it != tappableAt.end())
        owner = &screen.tappables[it->second];
    if (owner)
      owner->texts.push_back(std::move(l.text));
    else
      loose.push_back(std::move(l.text));
  }

  std::ostringstream out;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  out << "== Scene: " << (active ? active->name() : std::string("(none)")) << " ==\n";
  std::vector<std::string> popups = PopupNames();
  if (!popups.empty()) {
    out << "Popups:";
    for (size_t i = 0; i < popups.size(); ++i) out << (i ? ", " : " ") << popups[i];
    out << '\n';
  }
  for (const Header& header : extras.headers)
    if (header)
      for (const std::string& line : header()) out << OneLine(line) << '\n';
  for (auto& text : loose) out << "  " << text << '\n';
  for (size_t i = 0; i < screen.tappables.size(); ++i) {
    const Tappable& t = screen.tappables[i];
    if (!t.object) continue;
    out << '[' << i + 1 << "] " << t.name;
    Quoted(out, t.texts);
    for (size_t k = 0; k < t.states.size(); ++k)
      out << (k ? ", " : " (") << t.states[k] << (k + 1 == t.states.size() ? ")" : "");
    out << '\n';
  }
  screen.text = out.str();
  return screen;
}

// Relies on found having its ranked objects first, as Find leaves them. Slots that nobody takes
// stay in the result without an object. numbers_ is replaced by this call's holders, so an object
// missing from one call has lost its claim to its old number by the next.
std::vector<Tappable> TextView::Number(std::vector<Tappable> found, size_t ranked) {
  std::vector<Tappable> numbered;
  std::vector<engine::Ref<GameObject>> holders;
  auto place = [&](size_t at, Tappable t) {
    if (numbered.size() <= at) {
      numbered.resize(at + 1);
      holders.resize(at + 1);
    }
    holders[at] = t.object;
    numbered[at] = std::move(t);
  };
  // A number the last printed screen showed stays unused until a screen
  // without it was printed: a number typed from the old screen reaches
  // nothing rather than another object.
  auto free = [&](size_t at) {
    // If [2] was printed and its object goes, a new object cannot take 2 on the next screen; once
    // that screen has been printed without a 2, the number is free again.
    return (at >= holders.size() || !holders[at]) && (at >= printed_.size() || !printed_[at]);
  };
  // Those shown before keep their numbers.
  std::vector<Tappable> fresh;
  size_t freshRanked = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    Tappable& t = found[i];
    auto held = std::find_if(numbers_.begin(), numbers_.end(),
                             [&](const auto& h) { return h && h.get() == t.object.get(); });
    if (held != numbers_.end()) {
      place(static_cast<size_t>(held - numbers_.begin()), std::move(t));
    } else {
      if (i < ranked) ++freshRanked;
      fresh.push_back(std::move(t));
    }
  }
  // New ranked objects take one run of numbers in their order (a quiz's
  // answers 1 to 4 when those are free), the lowest run free.
  size_t start = 0;
  // k counts the free slots in a row from start. A taken one moves start just past it and the
  // count begins again: with slots 0 and 2 taken and two objects to place, start goes 0, 1, 3, and
  // they become [4] and [5].
  for (size_t k = 0; k < freshRanked;) {
    if (free(start + k)) {
      ++k;
    } else {
      start += k + 1;
      k = 0;
    }
  }
  for (size_t k = 0; k < freshRanked; ++k) place(start + k, std::move(fresh[k]));
  // The others the lowest numbers free, in reading order.
  size_t next = 0;
  // free also sees the slots filled just above, and next only moves up, so these objects keep
  // their order.
  for (size_t k = freshRanked; k < fresh.size(); ++k) {
    while (!free(next)) ++next;
    place(next++, std::move(fresh[k]));
  }
  numbers_ = std::move(holders);
  return numbered;
}

// Numbering has to come between the other two: Number needs the count of ranked objects from Find,
// and Compose writes the numbers into the text.
Screen TextView::Now() {
  size_t ranked = 0;
  std::vector<Tappable> found = Find(extras_, &ranked);
  return Compose(Number(std::move(found), ranked), extras_);
}

// Prints when the text differs from the last one shown or when nothing has been printed yet, and
// returns whether it did.
bool TextView::Refresh() {
  Screen now = Now();
  if (prints_ > 0 && now.text == shown_.text) {
    // Same text: keep the numbering current for the next tap all the same.
    shown_.tappables = std::move(now.tappables);
    return false;
  }
  Print(std::move(now));
  return true;
}

void TextView::Show() { Print(Now()); }

void TextView::Print(Screen screen) {
  out_ << screen.text << kPrompt << '\n' << std::flush;
  // Filled before the screen is moved into shown_, as the move empties its list. A screen that was
  // composed but not printed never gets here, so its numbers are not held back as seen.
  printed_.assign(screen.tappables.size(), false);
  for (size_t i = 0; i < screen.tappables.size(); ++i)
    printed_[i] = static_cast<bool>(screen.tappables[i].object);
  shown_ = std::move(screen);
  ++prints_;
}

}  // namespace trekvale
