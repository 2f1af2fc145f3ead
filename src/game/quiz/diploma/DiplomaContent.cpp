/*
 * Links each diploma popup's resource path to the function that builds it, so a template is made
 * from code when its path is asked for.
 */
#include "game/quiz/diploma/DiplomaContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/quiz/diploma/CityDiplomaProgress.h"
#include "game/quiz/diploma/CityDiplomaToplist.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterCityDiplomaContent() {
  // The popup stack opens resource templates from its prefab folder.
  const std::string folder = PopupsManager::kPrefabFolder;
  // The path is the folder plus kTemplateName. CityDiplomaPopup repeats the other two names in
  // kToplistPopup and kProgressPopup, so renaming a template means changing both places.
  engine::Resources::Register(folder + CityDiplomaPopup::kTemplateName,
                              &CityDiplomaPopup::BuildTemplate);
  engine::Resources::Register(folder + CityDiplomaToplist::kTemplateName,
                              &CityDiplomaToplist::BuildTemplate);
  engine::Resources::Register(folder + CityDiplomaProgress::kTemplateName,
                              &CityDiplomaProgress::BuildTemplate);
}

}  // namespace game
