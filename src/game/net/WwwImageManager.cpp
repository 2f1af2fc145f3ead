/*
 * Fetches a picture, decodes it and hands it as a sprite to the target's renderer. RequestImage
 * creates the carrying object, SetParams picks the disk copy or the network address and starts the
 * coroutine, and Request does the rest once the transfer ends. Fresh downloads go into the disk
 * cache, and the object destroys itself at the end.
 */
#include "game/net/WwwImageManager.h"

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/SpriteRenderer.h"
#include "engine/WebRequest.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WWWCache.h"

namespace game {

WwwImageManager* WwwImageManager::RequestImage(engine::GameObject* target, const std::string& url,
                                               int maxWidth, int maxHeight, Callback callback) {
  auto* obj = engine::GameObject::Create("WwwImageManager (" + url + ")");
  engine::DontDestroyOnLoad(obj);
  auto* manager = obj->AddComponent<WwwImageManager>();
  manager->SetParams(target, url, maxWidth, maxHeight, std::move(callback));
  return manager;
}

void WwwImageManager::SetParams(engine::GameObject* target, const std::string& address, int width,
                                int height, Callback cb) {
  goToAddSpriteTo = target;
  requestedUrl_ = address;
  // HasCache is asked first because CacheUrl logs a warning on a miss, which is normal here.
  url = WWWCache::HasCache(address) ? WWWCache::CacheUrl(address) : address;
  maxWidth = width;
  maxHeight = height;
  callback = std::move(cb);
  StartCoroutine(Request());
}

engine::Routine WwwImageManager::Request() {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(kTimeoutSeconds);
  request->SendWebRequest();
  co_await request;

  const bool fromDisk = url.rfind("file://", 0) == 0;
  std::shared_ptr<engine::Texture2D> tex;
  std::string why = request->error();
  if (why.empty()) tex = engine::ImageDecoder::Decode(request->text(), &why);
  // No texture means either a failed transfer or undecodable bytes; why holds the reason for both.
  if (!tex) {
    // A broken copy on disk would fail every later request the same way.
    if (fromDisk) WWWCache::RemoveCache(requestedUrl_);
    engine::Debug::LogError(AsyncImageScript::kLoadError + why);
  } else {
    if (!fromDisk) {
      try {
        WWWCache::WriteCache(*request, url);
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(WWWCache::kWriteFailed) + e.what());
      }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = requestedUrl_;
    tex->name = requestedUrl_;
    sprite->texture = tex;

    if (maxWidth != 0 || maxHeight != 0) {
      // One factor for both sides keeps the proportions: 400 x 300 with limits 200 and 100 gives
      // 0.5 by width, but 150 is still over 100, so it becomes 100 / 300.
      float f = 1;
      const auto width = static_cast<float>(tex->width);
      const auto height = static_cast<float>(tex->height);
      if (maxWidth > 0 && tex->width > maxWidth) f = static_cast<float>(maxWidth) / width;
      if (maxHeight > 0 && f * height > static_cast<float>(maxHeight))
        f = static_cast<float>(maxHeight) / height;
      if (f != 1 && goToAddSpriteTo) {
        auto* t = goToAddSpriteTo->transform();
        t->set_localScale(t->localScale() * f);
      }
    }
    if (goToAddSpriteTo)
      if (auto* renderer = goToAddSpriteTo->GetComponent<engine::SpriteRenderer>())
        renderer->sprite = sprite;
  }
  // Runs after failure as well as success, and carries no result to tell them apart.
  if (callback) callback();
  engine::Destroy(gameObject());
}

}  // namespace game
