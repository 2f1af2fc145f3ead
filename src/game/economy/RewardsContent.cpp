#include "game/economy/RewardsContent.h"

#include <memory>
#include <string>

#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/economy/GotCurrency.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {
namespace {

// The city pictures: one inactive child per "City_" sprite the bundle
// holds, named after the sprite, showing it.
engine::GameObject* BuildCityPictures(const engine::ContentBundle& bundle) {
  engine::GameObject* root = engine::GameObject::Create(ReceivedItemScript::kCityTemplate);
  for (const std::string& name : bundle.SpriteNames()) {
    if (name.rfind(ReceivedItemScript::kCityChildPrefix, 0) != 0) continue;
    engine::GameObject* city = engine::GameObject::Create(name, root->transform());
    city->SetActive(false);
    city->AddComponent<engine::SpriteRenderer>()->sprite = bundle.GetSprite(name);
  }
  return root;
}

}  // namespace

void RegisterRewardsContent() {
  engine::Resources::Register(ReceivedItemScript::kTemplatePath,
                              &ReceivedItemScript::BuildTemplate);
  engine::Resources::Register(ReceivedCoinsGainedScript::kCoinsPath,
                              &ReceivedCoinsGainedScript::BuildCoinsTemplate);
  engine::Resources::Register(ReceivedCoinsGainedScript::kTicketsPath,
                              &ReceivedCoinsGainedScript::BuildTicketsTemplate);
  engine::Resources::Register(GotCurrency::kTemplatePath, &GotCurrency::BuildTemplate);
  engine::ContentBundles::RegisterTemplate(ReceivedItemScript::kCityTemplate, &BuildCityPictures);
}

}  // namespace game
