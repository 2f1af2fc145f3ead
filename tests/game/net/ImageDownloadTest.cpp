// Downloaded pictures against the real loopback backend: fitting, the memory
// and disk caches, the limit of 20 downloads, the growing time-out, and the
// placeholder for every broken or missing picture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "GameTest.h"
#include "SilentPort.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "game/common/AlphaScript.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/ImageMemoryCache.h"
#include "game/net/ImageMemoryCacheItem.h"
#include "game/net/KeepAliveWwwManager.h"
#include "game/net/WWWCache.h"
#include "game/net/WwwImageManager.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;
using engine::SpriteRenderer;
namespace fs = std::filesystem;

namespace {

// Read in binary, so a cached file can be compared with its source byte for byte. A file that
// can't be opened reads as an empty string.
std::string SeedImage(const std::string& name) {
  std::ifstream in(fs::path(TREKVALE_SEED_DIR) / "images" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// By whole name: addresses hold "/", which Find reads as a path.
GameObject* Named(const std::string& name) {
  // The object list can still hold destroyed objects, so dead ones are passed over; nullptr
  // therefore also means "was there and has gone".
  for (auto& o : engine::World::Current().objects())
    if (o->alive() && o->name() == name) return o.get();
  return nullptr;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loading callbacks write into this record by reference, so it must stay at one address for as
// long as a load may still call back. The pointers refer to objects of the world and say nothing
// once root is destroyed; the two result fields stay readable.
struct Picture {
  GameObject* root = nullptr;
  AsyncImageScript* script = nullptr;
  SpriteRenderer* image = nullptr;
  SpriteRenderer* box = nullptr;
  // A count and not a flag, so a load that calls back twice fails the test.
  int callbacks = 0;
  // Game time of the latest callback; -1 until there is one.
  double doneAt = -1;
};

class ImageDownloadTest : public testing_support::GameTest {
 protected:
  ~ImageDownloadTest() override {
    for (auto* p : pictures_) delete p;
  }

  std::string ImageUrl(const std::string& name) const { return BaseUrl() + "images/" + name; }
  // Counts what the backend was asked for, so a picture served from a cache leaves the number as
  // it was.
  size_t Fetched(const std::string& name) {
    return server().bundles().CountRequested("images/" + name);
  }

  // A picture component with its renderer and a measuring box of that size.
  Picture& Make(const std::string& name, float boxW = 2, float boxH = 1) {
    // Allocated one by one: the callbacks hold references, and growing a vector of records would
    // move them.
    auto* p = new Picture;
    pictures_.push_back(p);
    p->root = GameObject::Create(name);
    p->script = p->root->AddComponent<AsyncImageScript>();
    // The image and the box are siblings under the root, so scaling the image to fit does not
    // change the box it is measured against.
    p->image =
        GameObject::Create(name + " image", p->root->transform())->AddComponent<SpriteRenderer>();
    p->box =
        GameObject::Create(name + " box", p->root->transform())->AddComponent<SpriteRenderer>();
    p->box->drawMode = SpriteRenderer::DrawMode::Sliced;
    p->box->size = {boxW, boxH};
    p->script->Image = p->image;
    p->script->MeasureImage = p->box;
    return *p;
  }

  // The callback notes that the load ended, not how: it also runs when the placeholder is shown.
  void Load(Picture& p, const std::string& url) {
    p.script->LoadImage(url, [&p] {
      ++p.callbacks;
      p.doneAt = engine::Time::time();
    });
  }

  // True for the placeholder too, so a test that expects the real picture must also compare the
  // sprite.
  bool Shown(Picture& p, double limit = 10, double dt = kFrame) {
    return RunUntil([&] { return p.callbacks > 0; }, limit, dt);
  }

  size_t MemoryEntries() { return ImageMemoryCache::Instance()->CachedItems.size(); }

  std::vector<Picture*> pictures_;
};

// One picture, one box, and the scale that fits the one to the other. The scale is box side
// divided by picture side in units, worked out for width and for height; fill picks between the
// two.
struct FitCase {
  const char* file;
  int width, height;  // pixels
  float boxW, boxH;
  // True takes the larger ratio, so the picture covers the box; false takes the smaller, so it
  // stays inside.
  bool fill;
  // For red.png in a 2 x 1 box the ratios are 2 / 0.08 = 25 and 1 / 0.08 = 12.5. For photo.jpg in
  // a 1 x 2 box they are 1 / 0.16 = 6.25 and 2 / 0.08 = 25.
  float scale;
};

class ImageFitTest : public ImageDownloadTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ImageFitTest, ShowsThePictureFittedToTheBoxAndKeepsItsBytesOnDisk) {
  const FitCase& c = GetParam();
  Picture& p = Make("Picture", c.boxW, c.boxH);
  // Set before the load starts, because the fit at its end reads it.
  p.script->Fill = c.fill;
  const std::string url = ImageUrl(c.file);
  Load(p, url);
  ASSERT_TRUE(Shown(p));

  EXPECT_EQ(p.callbacks, 1);
  ASSERT_TRUE(p.image->sprite && p.image->sprite->texture);
  // The placeholder would pass the check for a sprite with a texture, so it is ruled out by name.
  EXPECT_NE(p.image->sprite, AsyncImageScript::BadConnectionSprite());
  EXPECT_EQ(p.image->sprite->texture->width, c.width);
  EXPECT_EQ(p.image->sprite->texture->height, c.height);
  EXPECT_NEAR(p.image->transform()->localScale().x, c.scale, 1e-3);
  EXPECT_NEAR(p.image->transform()->localScale().y, c.scale, 1e-3);
  EXPECT_FALSE(p.script->fromCache);
  // The slot is already back by the time the callback has run.
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 0);

  ASSERT_TRUE(WWWCache::HasCache(url));
  // The disk cache holds the bytes as the server sent them, not a picture encoded anew.
  EXPECT_EQ(FileBytes(WWWCache::urlToCachePath(url)), SeedImage(c.file));
}

// red.png is 8 x 8 pixels (0.08 units square), photo.jpg 16 x 8.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ImageFitTest,
    ::testing::Values(FitCase{"red.png", 8, 8, 2, 1, true, 25},     // covers: width decides
                      FitCase{"red.png", 8, 8, 2, 1, false, 12.5},  // inside: height decides
                      FitCase{"photo.jpg", 16, 8, 1, 2, true, 25},  // covers: height decides
                      FitCase{"photo.jpg", 16, 8, 1, 2, false, 6.25}));

// Follows one address through both caches: A downloads it, B shares A's sprite from memory, C and
// D read the file on disk. The backend's count stays at one to the end.
TEST_F(ImageDownloadTest, SharesASpriteWhileItsRenderersLiveAndFallsBackToTheDiskCache) {
  const std::string url = ImageUrl("red.png");
  Picture& a = Make("A");
  Load(a, url);
  ASSERT_TRUE(Shown(a));
  EXPECT_EQ(Fetched("red.png"), 1u);

  // Same address and pivot: the same sprite at once, no download slot.
  Picture& b = Make("B");
  Load(b, url);
  // Read before any frame runs. A load that needs a slot is counted as soon as it is asked for, so
  // zero here means B was never in line for one.
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 0);
  ASSERT_TRUE(Shown(b));
  EXPECT_EQ(b.image->sprite, a.image->sprite);
  // The flag speaks of the disk cache; a hit in memory leaves it false.
  EXPECT_FALSE(b.script->fromCache);

  // Another pivot is another entry, read from the disk cache.
  Picture& c = Make("C");
  // The pivot is part of the memory key, so it has to be set before the load.
  c.script->SetPivot({0, 1});
  Load(c, url);
  ASSERT_TRUE(Shown(c));
  EXPECT_TRUE(c.script->fromCache);
  EXPECT_NE(c.image->sprite, a.image->sprite);
  EXPECT_EQ(c.image->sprite->pivot.y, 1.0f);
  EXPECT_EQ(Fetched("red.png"), 1u);
  // One entry for the default pivot, shared by A and B, and one for C's.
  EXPECT_EQ(MemoryEntries(), 2u);

  // Once both renderers of the shared sprite are gone its texture goes
  // within one sweep; the other pivot's entry stays.
  std::weak_ptr<engine::Texture2D> texture = a.image->sprite->texture;
  // Only a weak pointer to the texture is kept above, as a strong one would hold it alive and
  // spoil the check below.
  engine::Destroy(a.root);
  engine::Destroy(b.root);
  // A little over one sweep period, so that a sweep surely falls inside it.
  RunFor(ImageMemoryCacheItem::kSweepSeconds + 0.1);
  EXPECT_TRUE(texture.expired());
  EXPECT_EQ(MemoryEntries(), 1u);
  EXPECT_TRUE(
      ImageMemoryCache::Instance()->HasCache(AsyncImageScript::MemoryCacheKey(url, {0, 1})));

  Picture& d = Make("D");
  Load(d, url);
  ASSERT_TRUE(Shown(d));
  // D asks with the default pivot, whose entry was just swept, so the disk cache answers it.
  EXPECT_TRUE(d.script->fromCache);
  EXPECT_EQ(Fetched("red.png"), 1u);
}

// An entry is held by the renderers that asked for it, not by what they show at the moment: A
// drops the sprite, B is destroyed, and A alone must keep the entry.
TEST_F(ImageDownloadTest, AnEntryLivesWhileAnyRendererThatAskedIsAlive) {
  const std::string url = ImageUrl("red.png");
  Picture& a = Make("A");
  Picture& b = Make("B");
  Load(a, url);
  ASSERT_TRUE(Shown(a));
  Load(b, url);
  ASSERT_TRUE(Shown(b));
  // Showing something else does not let go of the entry.
  a.image->sprite = nullptr;
  engine::Destroy(b.root);
  // Three sweep periods give a wrong release more than one chance to happen.
  RunFor(3 * ImageMemoryCacheItem::kSweepSeconds);
  ASSERT_EQ(MemoryEntries(), 1u);
  auto item =
      ImageMemoryCache::Instance()->GetCache(AsyncImageScript::MemoryCacheKey(url, {0.5f, 0.5f}));
  ASSERT_NE(item, nullptr);
  // The count is of the living askers, while the list beside it still holds the destroyed one. The
  // two may differ.
  EXPECT_EQ(item->RefCount, 1);
  EXPECT_EQ(item->ReferencingObjects->size(), 2u);
}

// A picture that can't be shown, either because the file itself is bad (no fault) or because a
// fault spoils the answer for the good red.png.
struct BrokenCase {
  const char* name;
  const char* file;
  std::optional<backend::Fault> fault;
  // Empty where just the common prefix is looked for.
  const char* logged;  // after "Exception while loading image: "
};

class BrokenImageTest : public ImageDownloadTest,
                        public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenImageTest, ShowsThePlaceholderAndCachesNothing) {
  const BrokenCase& c = GetParam();
  if (c.fault) server().bundles().InjectFault(std::string("images/") + c.file, *c.fault, 1);
  const std::string url = ImageUrl(c.file);
  Picture& p = Make("Picture");
  Load(p, url);
  ASSERT_TRUE(Shown(p));
  // A few more frames, so a second callback or a late write to a cache would be seen.
  Frames(3);

  EXPECT_EQ(p.callbacks, 1);
  EXPECT_EQ(p.image->sprite, AsyncImageScript::BadConnectionSprite());
  EXPECT_EQ(p.image->sprite->name, AsyncImageScript::kBadConnectionSprite);
  EXPECT_TRUE(Logged(LogLevel::Error, std::string(AsyncImageScript::kLoadError) + c.logged));
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 0);
  // Bad bytes kept on disk would be read again by the next load of the address.
  EXPECT_FALSE(WWWCache::HasCache(url));
  EXPECT_EQ(MemoryEntries(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenImageTest,
    ::testing::Values(
        BrokenCase{"NotAPicture", "broken.png", std::nullopt, "PNG"},
        BrokenCase{"CutShortJpeg", "truncated.jpg", std::nullopt, "JPEG"},
        BrokenCase{"Missing", "missing.png", std::nullopt, "HTTP/1.1 404"},
        BrokenCase{"ServerError", "red.png", backend::Fault::HttpError(500), "HTTP/1.1 500"},
        BrokenCase{"HtmlInstead", "red.png", backend::Fault::HtmlPage(), "not a PNG or JPEG"},
        BrokenCase{"Dropped", "red.png", backend::Fault::Drop(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A downloads the picture, its cache file is then damaged, B trips over it, and C gets a good copy
// again. Three different pivots keep the memory cache out of it.
TEST_F(ImageDownloadTest, ABrokenDiskCacheFileIsShownOnceAsPlaceholderThenFetchedAgain) {
  const std::string url = ImageUrl("red.png");
  Picture& a = Make("A");
  Load(a, url);
  ASSERT_TRUE(Shown(a));
  // The temporary stream closes at the end of this statement, so the damaged text is on disk
  // before B loads.
  std::ofstream(WWWCache::urlToCachePath(url), std::ios::trunc) << "damaged";

  Picture& b = Make("B");
  b.script->SetPivot({1, 1});  // not in the memory cache
  Load(b, url);
  ASSERT_TRUE(Shown(b));
  EXPECT_TRUE(b.script->fromCache);
  EXPECT_EQ(b.image->sprite, AsyncImageScript::BadConnectionSprite());
  // The failed load removed the file. Without that C would read the same damaged bytes.
  EXPECT_FALSE(WWWCache::HasCache(url));

  Picture& c = Make("C");
  c.script->SetPivot({0, 0});
  Load(c, url);
  ASSERT_TRUE(Shown(c));
  EXPECT_FALSE(c.script->fromCache);
  EXPECT_NE(c.image->sprite, AsyncImageScript::BadConnectionSprite());
  // A's download and C's; B's failed read of the disk did not reach the backend.
  EXPECT_EQ(Fetched("red.png"), 2u);
  EXPECT_EQ(FileBytes(WWWCache::urlToCachePath(url)), SeedImage("red.png"));
}

TEST_F(ImageDownloadTest, TheTwentyFirstLoadWaitsUntilASlotFrees) {
  SilentPort silent;
  Picture& first = Make("First");
  Load(first, silent.Url("first.png"));
  // Gives First a lead of one second. It ends at 5 s, which lifts the limit to 5.5 s, so the
  // nineteen started at 1 s hang on until 6.5 s and can't be the ones that free a slot.
  RunFor(1);
  std::vector<Picture*> others;
  for (int i = 0; i < 19; ++i) {
    others.push_back(&Make("Hanging " + std::to_string(i)));
    Load(*others.back(), silent.Url("hang" + std::to_string(i) + ".png"));
  }
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 20);

  Picture& waiting = Make("Waiting");
  Load(waiting, ImageUrl("red.png"));
  RunFor(3);
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 20);
  // The waiting load has not sent its request; it is held back before the network.
  EXPECT_EQ(world().web().inFlight(), 20u);
  EXPECT_EQ(waiting.callbacks, 0);

  // The first times out after 5 s; the waiting load takes its slot within
  // 0.2 s.
  ASSERT_TRUE(RunUntil([&] { return first.callbacks > 0; }, 2));
  EXPECT_NEAR(first.doneAt, 5.0, 2 * kFrame);
  EXPECT_EQ(first.image->sprite, AsyncImageScript::BadConnectionSprite());
  // One time-out multiplies the limit by 1.1: 5 x 1.1 = 5.5.
  EXPECT_FLOAT_EQ(AsyncImageScript::IMAGE_TIMEOUT_SEC(), 5.5f);
  const double freed = engine::Time::time();
  // The count falls to 19 when First ends, and is back at 20 once the waiting load has taken the
  // slot.
  ASSERT_TRUE(RunUntil([&] { return AsyncImageScript::ACTIVE_LOADS() == 20; }, 0.2 + 2 * kFrame));
  EXPECT_LE(engine::Time::time() - freed, 0.2 + 2 * kFrame);
  ASSERT_TRUE(Shown(waiting));
  EXPECT_NE(waiting.image->sprite, AsyncImageScript::BadConnectionSprite());
  for (auto* p : others) EXPECT_EQ(p->callbacks, 0);
}

TEST_F(ImageDownloadTest, EveryTimeOutLengthensTheLimitOfAllRunningLoads) {
  SilentPort silent;
  // A coarser step than usual, since the last load ends only after 5 x 1.1^19, about 30.6 s.
  constexpr double dt = 0.05;
  std::vector<Picture*> loads;
  for (int i = 0; i < 20; ++i) {
    loads.push_back(&Make("Hanging " + std::to_string(i)));
    Load(*loads.back(), silent.Url("hang" + std::to_string(i) + ".png"));
  }
  const double start = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return AsyncImageScript::ACTIVE_LOADS() == 0; }, 60, dt));

  // All started together, so they end one by one: 5 s, 5.5 s, 6.05 s, ...
  std::vector<double> ends;
  for (auto* p : loads) {
    EXPECT_EQ(p->callbacks, 1);
    EXPECT_EQ(p->image->sprite, AsyncImageScript::BadConnectionSprite());
    ends.push_back(p->doneAt - start);
  }
  // Which of the equal loads ends first is not fixed, so the times are compared in sorted order.
  std::sort(ends.begin(), ends.end());
  double limit = 5;
  for (double end : ends) {
    // The smallest gap between two ends is 0.5 s, so a tolerance of 0.1 s can't mistake one for
    // the next.
    EXPECT_NEAR(end, limit, 2 * dt);
    limit *= 1.1;
  }
  // The twentieth time-out raises the limit as well, to about 33.6 s, though no load here ran that
  // long.
  EXPECT_NEAR(AsyncImageScript::IMAGE_TIMEOUT_SEC(), 5 * std::pow(1.1, 20), 1e-3);
  EXPECT_EQ(world().web().inFlight(), 0u);

  // With every slot free again, a new load starts at once.
  Picture& next = Make("Next");
  Load(next, ImageUrl("red.png"));
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 1);
  ASSERT_TRUE(Shown(next));
  EXPECT_NE(next.image->sprite, AsyncImageScript::BadConnectionSprite());
}

TEST_F(ImageDownloadTest, ALoadWhoseObjectGoesGivesItsSlotBack) {
  SilentPort silent;
  Picture& p = Make("Going");
  Load(p, silent.Url("never.png"));
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 1);
  EXPECT_EQ(world().web().inFlight(), 1u);
  // Destroyed well before the time-out, so the slot and the request can't have been given up by
  // that path.
  engine::Destroy(p.root);
  Frames(2);
  EXPECT_EQ(AsyncImageScript::ACTIVE_LOADS(), 0);
  EXPECT_EQ(world().web().inFlight(), 0u);
}

TEST_F(ImageDownloadTest, AnInactiveComponentLoadsOnAHelperThatLeavesAfterwards) {
  const std::string url = ImageUrl("red.png");
  Picture& p = Make("Hidden");
  p.root->SetActive(false);
  Load(p, url);
  const std::string helper = std::string(AsyncImageScript::kHelperPrefix) + url;
  GameObject* made = Named(helper);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->activeInHierarchy());
  // Without a parent it can't be switched off along with the hidden object.
  EXPECT_EQ(made->transform()->parent(), nullptr);
  ASSERT_TRUE(Shown(p));
  // The helper goes after the callback, so it gets one more frame to leave.
  Frames(1);
  EXPECT_EQ(Named(helper), nullptr);
  ASSERT_TRUE(p.image->sprite);
  EXPECT_EQ(p.image->sprite->texture->width, 8);
  EXPECT_NEAR(p.image->transform()->localScale().x, 25, 1e-3);
}

TEST_F(ImageDownloadTest, ABoxWithoutHeightHoldsTheFitUntilItHasOne) {
  Picture& p = Make("Late box", 2, 0);
  Load(p, ImageUrl("red.png"));
  ASSERT_TRUE(
      RunUntil([&] { return Fetched("red.png") == 1 && AsyncImageScript::ACTIVE_LOADS() == 0; }));
  // The download is done and its slot is free, but the ratio needs a height. The callback belongs
  // to the fit, so it has to hold back as well.
  RunFor(1);
  EXPECT_EQ(p.callbacks, 0);
  EXPECT_EQ(p.image->sprite, nullptr);
  p.box->size = {2, 1};
  Frames(2);
  EXPECT_EQ(p.callbacks, 1);
  ASSERT_TRUE(p.image->sprite);
  EXPECT_NEAR(p.image->transform()->localScale().x, 25, 1e-3);
}

TEST_F(ImageDownloadTest, TheFitFadesThePictureInWhenItHasAFader) {
  Picture& p = Make("Faded");
  // The fader sits on the image's own object, not on the root that carries the loading script.
  auto* fader = p.image->gameObject()->AddComponent<AlphaScript>();
  p.script->LoadImage(
      ImageUrl("red.png"), [&p] { ++p.callbacks; }, 0.5f);
  ASSERT_TRUE(Shown(p));
  RunFor(0.5);
  EXPECT_NEAR(fader->alpha, 0.5f, 1e-3);
}

struct ShrinkCase {
  int maxWidth, maxHeight;
  // The smallest of 1, maxWidth / 512 and maxHeight / 128, where a limit of 0 doesn't count. For
  // 256 and 32 that is min(0.5, 0.25) = 0.25; for 1024 it stays 1, as a picture is never enlarged.
  float factor;
};

class ShrinkTest : public ImageDownloadTest, public ::testing::WithParamInterface<ShrinkCase> {};

// wide.png is 512 x 128 pixels.
TEST_P(ShrinkTest, RequestImageShrinksTheTargetToTheLimits) {
  const ShrinkCase& c = GetParam();
  auto* target = GameObject::Create("Card");
  auto* renderer = target->AddComponent<SpriteRenderer>();
  // A start scale other than 1 shows that the factor multiplies the scale already there and does
  // not replace it.
  target->transform()->set_localScale({2, 2, 2});
  int called = 0;
  const std::string url = ImageUrl("wide.png");
  auto* manager =
      WwwImageManager::RequestImage(target, url, c.maxWidth, c.maxHeight, [&] { ++called; });
  // This reference reads as empty once the object is destroyed, which the raw manager pointer
  // could not tell.
  engine::Ref<GameObject> managerObject = manager->gameObject();
  EXPECT_EQ(managerObject->name(), "WwwImageManager (" + url + ")");
  ASSERT_TRUE(RunUntil([&] { return called > 0; }));
  Frames(1);

  ASSERT_TRUE(renderer->sprite && renderer->sprite->texture);
  // The texture keeps its full width: the limits change the target's scale, not the pixels.
  EXPECT_EQ(renderer->sprite->texture->width, 512);
  EXPECT_NEAR(target->transform()->localScale().x, 2 * c.factor, 1e-5);
  EXPECT_NEAR(target->transform()->localScale().z, 2 * c.factor, 1e-5);
  EXPECT_FALSE(managerObject);
  EXPECT_TRUE(WWWCache::HasCache(url));
}

INSTANTIATE_TEST_SUITE_P(Limits, ShrinkTest,
                         ::testing::Values(ShrinkCase{0, 0, 1}, ShrinkCase{256, 0, 0.5f},
                                           ShrinkCase{256, 32, 0.25f}, ShrinkCase{256, 64, 0.5f},
                                           ShrinkCase{1024, 0, 1}, ShrinkCase{0, 64, 0.5f}));

TEST_F(ImageDownloadTest, RequestImageReadsTheDiskCacheAndSurvivesABrokenPicture) {
  const std::string url = ImageUrl("wide.png");
  int called = 0;
  auto* first = GameObject::Create("First")->AddComponent<SpriteRenderer>();
  WwwImageManager::RequestImage(first->gameObject(), url, 0, 0, [&] { ++called; });
  ASSERT_TRUE(RunUntil([&] { return called == 1; }));
  auto* second = GameObject::Create("Second")->AddComponent<SpriteRenderer>();
  auto* manager = WwwImageManager::RequestImage(second->gameObject(), url, 0, 0, [&] { ++called; });
  // The address is already swapped for the cached file when the call returns. A result of 0 from
  // rfind means "starts with".
  EXPECT_EQ(manager->url.rfind("file://", 0), 0u);
  ASSERT_TRUE(RunUntil([&] { return called == 2; }));
  EXPECT_TRUE(second->sprite);
  EXPECT_EQ(Fetched("wide.png"), 1u);

  auto* third = GameObject::Create("Third")->AddComponent<SpriteRenderer>();
  WwwImageManager::RequestImage(third->gameObject(), ImageUrl("broken.png"), 0, 0,
                                [&] { ++called; });
  ASSERT_TRUE(RunUntil([&] { return called == 3; }));
  // Unlike AsyncImageScript, this path puts no placeholder in the renderer; it does still call
  // back.
  EXPECT_EQ(third->sprite, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, AsyncImageScript::kLoadError));
  EXPECT_FALSE(WWWCache::HasCache(ImageUrl("broken.png")));
}

// Whatever the address holds, be it slashes, dots or nothing, the file name is 40 upper-case hex
// digits directly in the cache folder, so no part of an address can act as a path.
TEST_F(ImageDownloadTest, CacheFileNamesAreDigestsInsideTheCacheFolder) {
  const std::regex name("[0-9A-F]{40}");
  for (const char* url :
       {"http://x/a.png", "../../etc/passwd", "http://x/../../b.png", "", "a/b\\c"}) {
    fs::path path = WWWCache::urlToCachePath(url);
    EXPECT_EQ(path.parent_path(), fs::absolute(world().temporaryCachePath())) << url;
    EXPECT_TRUE(std::regex_match(path.filename().string(), name)) << url;
  }
  EXPECT_EQ(WWWCache::CacheUrl("http://x/none.png"), "");
  EXPECT_TRUE(
      Logged(LogLevel::Warning, std::string(WWWCache::kNoCacheWarning) + "http://x/none.png"));
}

TEST_F(ImageDownloadTest, Base64HelpersRoundTripUtf8Text) {
  // In the last row ë is two bytes in UTF-8, so the text has 9 bytes and fills 12 characters
  // without padding; its "/" also fixes the alphabet.
  struct Case {
    const char* text;
    const char* base64;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"Zoë & co", "Wm/DqyAmIGNv"}};
  for (const Case& c : cases) {
    EXPECT_EQ(WWWCache::strToBase64(c.text), c.base64) << c.text;
    EXPECT_EQ(WWWCache::base64ToStr(c.base64), c.text) << c.base64;
  }
  // Text that is not valid Base64, here with a missing pad and then with characters outside the
  // alphabet, reads as empty.
  EXPECT_EQ(WWWCache::base64ToStr("Zg="), "");
  EXPECT_EQ(WWWCache::base64ToStr("@@@@"), "");
}

// The pivot's numbers follow the culture, so 0.5 gives "0,5" in German, while the ";" and ":"
// between the parts stay. Whole numbers carry no decimals.
TEST_F(ImageDownloadTest, MemoryCacheKeysWriteThePivotInTheDeviceCulture) {
  struct Case {
    const char* culture;
    engine::Vector2 pivot;
    const char* key;
  } cases[] = {{"en-US", {0.5f, 0.5f}, "u;0.5:0.5"},
               {"de-DE", {0.5f, 1}, "u;0,5:1"},
               {"de-DE", {0, 1}, "u;0:1"},
               {"en-US", {0.25f, 0.75f}, "u;0.25:0.75"}};
  for (const Case& c : cases) {
    world().device().cultureName = c.culture;
    EXPECT_EQ(AsyncImageScript::MemoryCacheKey("u", c.pivot), c.key) << c.culture;
  }
}

TEST_F(ImageDownloadTest, KeepAliveManagerKeepsOneInstanceAcrossScenes) {
  auto* first = GameObject::Create("KeepAlive")->AddComponent<KeepAliveWwwManager>();
  auto* second = GameObject::Create("KeepAlive 2")->AddComponent<KeepAliveWwwManager>();
  // Taken before the frame in which the second instance goes.
  engine::Ref<GameObject> secondObject = second->gameObject();
  Frames(1);
  EXPECT_EQ(KeepAliveWwwManager::Instance(), first);
  EXPECT_FALSE(secondObject);
  // Being in the persistent scene is what lets the instance outlive a scene change.
  EXPECT_EQ(first->gameObject()->scene(), world().scenes().persistentScene());
}

}  // namespace
