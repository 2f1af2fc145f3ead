#pragma once
// The one component of the language-source template in the shared content
// bundle: the table of all terms of all languages.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/ContentBundles.h"
#include "engine/Localization.h"

namespace game {

class LocalisationSourceHolder : public engine::Behaviour {
 public:
  // The template's name in the bundle, and the text asset it reads.
  static constexpr const char* kTemplateName = "LanguageSource";
  static constexpr const char* kSourceText = "LanguageSource";

  // Null when the bundle's source is missing or unreadable.
  std::shared_ptr<engine::LanguageSource> SourceAsset;

  // The template's builder, registered with the bundle loader.
  static engine::GameObject* BuildTemplate(const engine::ContentBundle& bundle);
};

}  // namespace game
