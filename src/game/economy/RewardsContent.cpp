/*
 * Hands the engine the functions that build the reward templates, each under the path or name its
 * own class defines, without calling any of them here. The city pictures have their builder in
 * this file: it takes a text from the content bundle, parses it as JSON and makes a child object
 * per listed name. Text that is missing or does not parse to such a list gives a bare root and a
 * warning.
 */
#include "game/economy/RewardsContent.h"

#include <optional>
#include <string>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/JsonReader.h"
#include "game/economy/GotCurrency.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {
namespace {

constexpr const char* kChildrenKey = "children";
constexpr const char* kNoChildrenLog = "CityBottomPrefab: the bundle lists no city pictures";

// The city pictures: one inactive child per name the bundle's text of the
// same name lists under "children" ({"children": ["City_1", ...]}).
engine::GameObject* BuildCityPictures(const engine::ContentBundle& bundle) {
  engine::GameObject* root = engine::GameObject::Create(ReceivedItemScript::kCityTemplate);
  const std::optional<std::string> text = bundle.Text(ReceivedItemScript::kCityTemplate);
  const std::optional<Json> description = text ? JsonReader::ParseObject(*text) : std::nullopt;
  // children points into description, so description has to stay alive until the loop below is
  // done.
  const Json* children = description ? JsonReader::Array(*description, kChildrenKey) : nullptr;
  if (!children || !children->is_array()) {
    engine::Debug::LogWarning(kNoChildrenLog);
    return root;
  }
  // An entry without a usable name is skipped; an empty list gives a bare root without the
  // warning.
  for (const Json& child : *children) {
    const std::optional<std::string> name = JsonReader::ToString(child);
    if (!name || name->empty()) continue;
    engine::GameObject::Create(*name, root->transform())->SetActive(false);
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
