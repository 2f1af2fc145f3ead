/*
 * Draws one category tile and animates its arrival and removal. What the tile shows is worked out
 * in Redraw from the model and a used mark in PlayerPrefs; SetCategory and WatchToPlay both end
 * there, so a change made elsewhere stays unseen until one of them runs.
 */
#include "game/jobs/JobCategory.h"

#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/net/AsyncImageScript.h"

namespace game {

std::string JobCategory::UsedKey(int64_t categoryId) {
  // The day is part of the key, so a used mark stops counting when the game day changes.
  return std::string(kUsedPrefix) + std::to_string(categoryId) + "_" +
         std::to_string(CurrencyManager::TrekvaleDay());
}

void JobCategory::OnEnable() {
  // Cached tiles appear without the pop, which works only if SetCategory ran before the tile was
  // enabled.
  if (fromCache) return;
  transform()->set_localScale({kPopFrom, kPopFrom, 1});
  engine::Tweens::Scale(transform(), {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutQuad);
}

void JobCategory::SetCategory(std::shared_ptr<JobCategoryModel> category, bool cached) {
  Category = std::move(category);
  fromCache = cached;
  Redraw();
}

void JobCategory::WatchToPlay() {
  if (!Category) return;
  Category->Playable = true;
  Redraw();
}

void JobCategory::Redraw() {
  if (!Category) return;
  if (NameText) NameText->text = Category->Name;
  if (ColorSprite) ColorSprite->set_color(Category->Color);
  // Redraw runs again after a video, and the flag keeps it from requesting the picture twice.
  if (Image && Category->ImageUrl && !imageLoaded_) {
    imageLoaded_ = true;
    Image->LoadImage(*Category->ImageUrl);
  }
  // The used mark outranks Playable: a used tile shows neither button.
  const bool used = engine::PlayerPrefs::GetInt(UsedKey(Category->Id)) == 1;
  if (PlayButton) PlayButton->SetActive(!used && Category->Playable);
  if (WatchToPlayButton) WatchToPlayButton->SetActive(!used && !Category->Playable);
  if (auto* fade = GetComponent<AlphaScript>()) fade->alpha = used ? kUsedAlpha : 1;
}

void JobCategory::PopAndDestroy(int index) { StartCoroutine(Gone(index)); }

engine::Routine JobCategory::Gone(int index) {
  // Tiles leave one after another: index 3 waits 0.15 s.
  co_await Yielders::Get(static_cast<float>(index * kGoneStagger));
  if (auto* fade = GetComponent<AlphaScript>()) fade->Animate(fade->alpha, 0, kGoneSeconds);
  engine::Ref<engine::GameObject> self = gameObject();
  engine::Tweens::Scale(transform(), {kGoneScale, kGoneScale, 1}, kGoneSeconds).OnComplete([self] {
    if (self) engine::Destroy(self.get());
  });
}

}  // namespace game
