/*
 * Scales the object so that its height fills a share of the orthographic view. Awake finds the
 * camera and the target height once, and Update applies them again when the measured height
 * differs from the last one seen.
 */
#include "game/ui/FixedHeight.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "game/common/Yielders.h"
#include "game/ui/ScreenFit.h"

namespace game {

bool FixedHeight::BelowMinRatio() const {
  const float ratio = ScreenFit::ScreenRatio();
  if (!RequireMinRatio || !(MinRatio > ratio)) return false;
  engine::Debug::Log(kMinRatioMessage + std::to_string(ratio));
  return true;
}

float FixedHeight::ObjectHeight(bool creation) const {
  if (UseCollider) {
    const auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) return 0;
    const float world = box->size.y * transform()->lossyScale().y;
    if (creation) return world;
    const float local = transform()->localScale().y;
    // Dividing by the local scale takes out what Apply wrote, so Update doesn't take its own
    // scaling for a new height: a box of 2 under an unscaled parent at scale 2.5 measures 5 and
    // still gives 2.
    return local != 0 ? world / local : 0;
  }
  engine::Vector2 own;
  return ScreenFit::OwnSize(GetComponent<engine::SpriteRenderer>(), own) ? own.y : 0;
}

// A missing sprite or box, or a camera that was never found, leaves the
// scale alone rather than setting an endless or zero one.
void FixedHeight::Apply(float h) {
  if (!orthographicCamera || h == 0) return;
  const float k = worldScreenHeight / h;
  if (!ScreenFit::Usable(k)) return;
  transform()->set_localScale({k, k, transform()->localScale().z});
}

void FixedHeight::Awake() {
  if (BelowMinRatio()) return;
  const float h = ObjectHeight(true);
  orthographicCamera = ScreenFit::RigCamera(gameObject());
  // An orthographic size of 5 with a Factor of 0.5 gives 5, so a sprite 2 high gets the scale 2.5.
  if (orthographicCamera) worldScreenHeight = orthographicCamera->orthographicSize * 2 * Factor;
  Apply(h);
}

void FixedHeight::Start() {
  if (SlowDisable) StartCoroutine(RemoveLater());
}

void FixedHeight::Update() {
  if (BelowMinRatio()) return;
  const float h = ObjectHeight(false);
  // Awake leaves lastObjectHeight at 0, so the first Update that measures a height applies the
  // scale once more.
  if (h == lastObjectHeight) return;
  Apply(h);
  lastObjectHeight = h;
}

engine::Routine FixedHeight::RemoveLater() {
  co_await Yielders::Get(kSlowDisableSeconds);
  // Removes only this component; the last scale stays.
  engine::Destroy(this);
}

}  // namespace game
