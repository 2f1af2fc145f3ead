#include "game/city/ChestsManager.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"

namespace game {
namespace {

struct ChestState {
  int currentKeys = 0;
  int goalKeys = 0;
  int singleQuestionChance = 0;
  int jobQuestionsMin = 5;
  int jobQuestionsMax = 9;
  int hotel1Chance = 0;
  int hotel3Chance = 0;
  int hotel5Chance = 0;
  bool refreshing = false;
  // Local-clock seconds of the next chest's start; none before a reply.
  std::optional<int64_t> startsAt;
};
ChestState& State() { return engine::World::Current().State<ChestState>(); }
int64_t Now() { return engine::World::Current().clock().LocalUnixNow(); }

void RefreshButton() {
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Chest) hud->Chest->SetActive(ChestsManager::Active());
}

}  // namespace

bool ChestsManager::Active() { return State().startsAt && *State().startsAt <= Now(); }
bool ChestsManager::ActiveAndClaiming() { return Active() && CurrentKeys() < GoalKeys(); }
int& ChestsManager::CurrentKeys() { return State().currentKeys; }
int& ChestsManager::GoalKeys() { return State().goalKeys; }
int& ChestsManager::SingleQuestionChance() { return State().singleQuestionChance; }
int& ChestsManager::JobQuestionsMin() { return State().jobQuestionsMin; }
int& ChestsManager::JobQuestionsMax() { return State().jobQuestionsMax; }
int& ChestsManager::Hotel1Chance() { return State().hotel1Chance; }
int& ChestsManager::Hotel3Chance() { return State().hotel3Chance; }
int& ChestsManager::Hotel5Chance() { return State().hotel5Chance; }

ChestsManager* ChestsManager::Instance() { return engine::InstanceSlot<ChestsManager>().get(); }

ChestsManager* ChestsManager::Init() {
  if (ChestsManager* existing = Instance()) return existing;
  auto* manager = engine::GameObject::Create(kObjectName)->AddComponent<ChestsManager>();
  engine::InstanceSlot<ChestsManager>() = manager;
  return manager;
}

void ChestsManager::ParseResults(bool, const Json& dataObject) {
  ChestState& s = State();
  s.currentKeys = JsonReader::Int(dataObject, "current_keys");
  s.goalKeys = JsonReader::Int(dataObject, "goal_keys");
  s.singleQuestionChance = JsonReader::Int(dataObject, "single_question_chance");
  s.startsAt = Now() + JsonReader::Long(dataObject, "starts_in");
  const struct {
    const char* key;
    int ChestState::*chance;
  } hotels[] = {{"hotel1_chance", &ChestState::hotel1Chance},
                {"hotel3_chance", &ChestState::hotel3Chance},
                {"hotel5_chance", &ChestState::hotel5Chance}};
  for (const auto& h : hotels)
    if (JsonReader::Has(dataObject, h.key)) s.*h.chance = JsonReader::Int(dataObject, h.key);
  RefreshButton();
}

void ChestsManager::Refresh(bool first) {
  if (State().refreshing) return;
  State().refreshing = true;
  WwwManager::DoPostJson(WwwManager::API_URL() + kChestScript, FormFields{},
                         [first](const std::optional<Json>& reply) {
                           State().refreshing = false;
                           // None has been told already; a refusal keeps
                           // the state as it is.
                           if (!reply || !JsonReader::Bool(*reply, "success")) return;
                           const Json* data = JsonReader::Find(*reply, "data");
                           if (!data || !data->is_object()) {
                             WwwManager::ReportUnusableReply(kChestScript, kRefreshFailedLog);
                             return;
                           }
                           ParseResults(first, *data);
                         });
}

void ChestsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
