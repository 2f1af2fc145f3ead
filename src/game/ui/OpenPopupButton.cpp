/*
 * Turns a click or a tutorial click into one request to the popup stack. The click handler passes
 * the block flag and the refusal hook, may swap in the alternative scene by app version, and then
 * lets the button's flags pick the call. The hooks are one static set shared by the buttons.
 */
#include "game/ui/OpenPopupButton.h"

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
// The parts of a dotted version, or none when one is not a number.
std::optional<std::vector<long>> VersionParts(const std::string& text) {
  std::vector<long> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string part =
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Nine digits fit even a 32-bit long, so stol cannot overflow. An empty part, as in "1..2" or
    // after a trailing dot, fails the whole text.
    if (part.empty() || part.size() > 9 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    parts.push_back(std::stol(part));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}
}  // namespace

bool OpenPopupButton::VersionAtLeast(const std::string& a, const std::string& b) {
  auto pa = VersionParts(a), pb = VersionParts(b);
  if (!pa || !pb) return false;
  size_t n = std::max(pa->size(), pb->size());
  for (size_t i = 0; i < n; ++i) {
    // With -1 for a missing part "1.2" ranks below "1.2.0", while "1.10" beats "1.9" because 10 >
    // 9 as numbers.
    long x = i < pa->size() ? (*pa)[i] : -1;
    long y = i < pb->size() ? (*pb)[i] : -1;
    if (x != y) return x > y;
  }
  return true;
}

OpenPopupButton::Hooks& OpenPopupButton::hooks() {
  static Hooks h;
  return h;
}

void OpenPopupButton::Awake() {
  Handle(messages::kClicked, &OpenPopupButton::Clicked);
  Handle(messages::kTutorialClicked, &OpenPopupButton::Clicked);
  // Decided once, here: a later change of the switch does not reach a button that is already
  // awake.
  if (SceneToOpen == kBuyEnergyPopup && !(hooks().timeBasedEnergy && hooks().timeBasedEnergy())) {
    SceneToOpen = kEnergyPopup;
    IsResourcePrefab = false;
  }
}

void OpenPopupButton::Clicked() {
  if (clicked_) return;
  // Asked before the block starts, so a refused tap does not make the next one wait 0.5 s.
  if (const auto& refused = hooks().tapRefused; refused && refused(*gameObject())) return;
  clicked_ = true;
  StartCoroutine(ClickBlock());
  if (AlternativeVersionScene &&
      VersionAtLeast(engine::World::Current().device().appVersion, RequiredVersion))
    SceneToOpen = AlternativeScene;

  PopupsManager* stack = PopupsManager::Instance();
  // The order ranks the flags: a bundle wins over FastPopup, and FastPopup over SetPosition.
  if (FromAssetBundle)
    stack->ShowAssetBundlePopup(SceneToOpen, true, true, FastPopup, IsCanvasPopup);
  else if (FastPopup)
    stack->ShowPopup(SceneToOpen, true, true, false, true, IsResourcePrefab, IsCanvasPopup);
  else if (SetPosition)
    // Opening from the button scales the popup in too.
    stack->ShowPopup(SceneToOpen, transform()->position(), true, true, false, true,
                     IsResourcePrefab, false, IsCanvasPopup);
  else
    stack->ShowPopup(SceneToOpen, true, true, false, false, IsResourcePrefab, IsCanvasPopup);
}

engine::Routine OpenPopupButton::ClickBlock() {
  co_await Yielders::Get(kClickBlockSeconds);
  clicked_ = false;
}

}  // namespace game
