#include "game/jobs/NewspaperPopup.h"

#include <string>

#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {

constexpr const char* kJobPlayedPrefix = "JOB_PLAYED_";
constexpr const char* kVideoJobUnlockedPrefix = "VIDEO_JOB_UNLOCKED_";

struct NewspaperState {
  std::optional<std::vector<JobModel>> jobModels;
};

}  // namespace

NewspaperPopup* NewspaperPopup::Instance() { return engine::InstanceSlot<NewspaperPopup>().get(); }

std::optional<std::vector<JobModel>>& NewspaperPopup::JobModels() {
  return engine::World::Current().State<NewspaperState>().jobModels;
}

void NewspaperPopup::Awake() { engine::InstanceSlot<NewspaperPopup>() = this; }

void NewspaperPopup::UnlockedJob() {
  std::string suffix =
      std::to_string(videoJobId) + "_" + std::to_string(CurrencyManager::TrekvaleDay());
  engine::PlayerPrefs::DeleteKey(kJobPlayedPrefix + suffix);
  engine::PlayerPrefs::SetInt(kVideoJobUnlockedPrefix + suffix, 1);
}

}  // namespace game
