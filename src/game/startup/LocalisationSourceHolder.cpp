/*
 * Builds the language-source template by parsing the bundle's JSON text into the holder component.
 * A missing or unreadable text still gives an object, with SourceAsset left null, so the caller
 * has to test that field.
 */
#include "game/startup/LocalisationSourceHolder.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace game {

engine::GameObject* LocalisationSourceHolder::BuildTemplate(const engine::ContentBundle& bundle) {
  auto* obj = engine::GameObject::Create(kTemplateName);
  auto* holder = obj->AddComponent<LocalisationSourceHolder>();
  auto text = bundle.Text(kSourceText);
  if (!text) return obj;
  std::string why;
  if (auto source = engine::LanguageSource::FromJson(*text, &why))
    holder->SourceAsset = std::make_shared<engine::LanguageSource>(std::move(*source));
  else
    engine::Debug::LogWarning("Language source in " + bundle.name() + " is unreadable: " + why);
  return obj;
}

}  // namespace game
