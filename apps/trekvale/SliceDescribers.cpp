/*
 * Tells the slicing game in text. SliceLines gives the scale, the pay and the costs, then a second
 * line with the objects in view, their places and whether they rise or fall; AddSliceDescribers
 * labels the same objects one by one. Uncut decides for both which objects count, so a cut one
 * drops out of the list and loses its label together.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/minigames/action/slice/SliceObject.h"

namespace trekvale {
namespace {

// Lower than this a thrown object is below the screen.
constexpr float kInViewAboveY = -5.5f;

std::string At(engine::Vector3 p) {
  // Rounds before printing so that no "-0.0" shows: -0.04 rounds to -0, which equals 0 and is
  // replaced by a plain 0.
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

// A thrown object not cut yet, alive and up.
bool Uncut(const game::SliceObject& o) {
  return !o.isSliced && Up(o.gameObject()) &&
         o.gameObject()->CompareTag(game::SliceController::kObjectsTag);
}

std::string Kind(const game::SliceObject& o) {
  // An obstacle is told as one even if it has a typeName; "fruit" stands in for an empty name.
  return o.isObstacle ? std::string("obstacle") : o.typeName.empty() ? "fruit" : o.typeName;
}

}  // namespace

void SliceLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::SliceController>();
  if (!game) return;
  std::ostringstream line;
  line << "Slicing: the scale shows " << (game->scaleText ? game->scaleText->text : "nothing")
       << "; a fruit pays " << game->SalaryPerItem << ", an obstacle costs " << game->Punishment;
  if (game->maySlice)
    line << "; drag across a fruit to slice it (drag X1 Y1 X2 Y2, or drag N 0 -2 from its "
            "number), not across an obstacle";
  lines.push_back(line.str());

  std::ostringstream air;
  int n = 0;
  for (game::SliceObject* o : engine::FindObjectsOfType<game::SliceObject>()) {
    if (!Uncut(*o)) continue;
    const engine::Vector3 at = o->transform()->position();
    if (at.y < kInViewAboveY) continue;
    const auto* body = o->GetComponent<engine::Rigidbody2D>();
    // n counts the objects told so far: the first brings the heading, later ones a comma, and a
    // count of 0 leaves the whole line out.
    air << (n++ ? ", " : "In the air: ") << Kind(*o) << " at " << At(at)
        << (body && body->velocity().y < 0 ? " falling" : " rising");
  }
  if (n) lines.push_back(air.str());
}

void AddSliceDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    const auto* o = go.GetComponent<game::SliceObject>();
    if (!o || !Uncut(*o)) return std::nullopt;
    return o->isObstacle ? std::string("obstacle: slicing it costs five salaries")
                         : Kind(*o) + ": drag across it to slice it";
  });
}

}  // namespace trekvale
