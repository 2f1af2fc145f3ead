/*
 * Fetches the language source from the shared bundle in the background and adds it to the
 * localisation library. Load registers the template's builder and creates the object; Start then
 * runs the routine that sets up the bundle loader, loads and builds the template, and hands over
 * its source.
 */
#include "game/startup/LocalisationSourceLoader.h"

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/LocalisationSourceHolder.h"

namespace game {

LocalisationSourceLoader* LocalisationSourceLoader::Load(const std::string& assetBundleServer) {
  // The builder must be known before Run asks for the template; a second Load finds it registered
  // and skips this.
  if (!engine::ContentBundles::IsTemplateRegistered(LocalisationSourceHolder::kTemplateName))
    engine::ContentBundles::RegisterTemplate(LocalisationSourceHolder::kTemplateName,
                                             &LocalisationSourceHolder::BuildTemplate);
  auto* obj = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(obj);
  auto* loader = obj->AddComponent<LocalisationSourceLoader>();
  // Set after AddComponent, which is in time because the address is first read in Run.
  loader->AssetBundleServer = assetBundleServer;
  return loader;
}

void LocalisationSourceLoader::Start() { StartCoroutine(Run()); }

engine::Routine LocalisationSourceLoader::Run() {
  // This call ignores the initiated flag, so the address is handed over even when the loader is
  // already set up.
  co_await LoadingSceneScript::InitializeLoader(AssetBundleServer);

  auto load = engine::ContentBundles::LoadTemplateAsync(kBundleName,
                                                        LocalisationSourceHolder::kTemplateName);
  co_await load;
  // The loader has logged why.
  if (!load->succeeded()) co_return;

  // The template is built to read its holder, then let go.
  engine::GameObject* obj = load->result().Build();
  auto* holder = obj ? obj->GetComponent<LocalisationSourceHolder>() : nullptr;
  if (holder && holder->SourceAsset) {
    engine::LocalizationManager::AddSource(*holder->SourceAsset);
    engine::Debug::Log(std::string(kLoadedLog) + kBundleName);
  } else {
    engine::Debug::LogError(std::string(kNotLoadedLog) + kBundleName);
  }
  // Reached with or without a source, so the temporary object does not stay in the scene.
  if (obj) engine::Destroy(obj);
}

}  // namespace game
