#include "game/city/EarlyAccessPopup.h"

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/common/ParameterPassing.h"
#include "game/ui/ChestScript.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
struct EarlyAccessState {
  bool inGlobe = false;
};
}  // namespace

bool& EarlyAccessPopup::InGlobe() {
  return engine::World::Current().State<EarlyAccessState>().inGlobe;
}

void EarlyAccessPopup::Show(const std::string& locationId, const std::string& starsRequired,
                            bool inGlobe) {
  // Not over a chest being opened.
  if (ChestsManager::ClaimingLoading() || ChestScript::Claiming()) return;
  InGlobe() = inGlobe;
  ParameterPassing::PutParameter(kLocationParameter, locationId);
  ParameterPassing::PutParameter(kStarsParameter, starsRequired);
  engine::PlayerPrefs::SetInt(kSeenPrefPrefix + locationId, 1);
  if (auto* popups = PopupsManager::Instance()) popups->ShowPopup(kPopupName);
}

}  // namespace game
