#include "game/jobs/NewspaperPopup.h"

#include "engine/World.h"
#include <string>

#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {

constexpr const char* kJobPlayedPrefix = "JOB_PLAYED_";
constexpr const char* kVideoJobUnlockedPrefix = "VIDEO_JOB_UNLOCKED_";

struct NewspaperPopupSlot {
  engine::Ref<NewspaperPopup> instance;
};

engine::Ref<NewspaperPopup>& Slot() { return engine::World::Current().State<NewspaperPopupSlot>().instance; }

}  // namespace

NewspaperPopup* NewspaperPopup::Instance() { return Slot().get(); }

void NewspaperPopup::Awake() { Slot() = this; }

void NewspaperPopup::UnlockedJob() {
  std::string suffix = std::to_string(videoJobId) + "_" + std::to_string(CurrencyManager::TrekvaleDay());
  engine::PlayerPrefs::DeleteKey(kJobPlayedPrefix + suffix);
  engine::PlayerPrefs::SetInt(kVideoJobUnlockedPrefix + suffix, 1);
}

}  // namespace game
