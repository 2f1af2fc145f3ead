/*
 * Builds the cinema popup and runs it as a small state machine: the page field picks which of
 * three child pages is active, and ShowPage applies it. A stored preference says whether a film is
 * left, so a reopened popup lands on the right page. Watching leads to a rewarded video, or to a
 * notice that closes the cinema when none can be shown. ShowAfterMovie uses up the film and asks
 * the backend for the reward, Rewarded turns the reply into texts and a pending reward, and the
 * receive button hands that reward on and closes the popup.
 */
#include "game/events/MoviesManager.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "game/city/PinPointManager.h"
#include "game/common/JsonReader.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/net/WwwManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

// The receiver outlives this call, so it holds its own copies of the reference and the member
// pointer, and tests the reference at each tap.
engine::GameObject* TapButton(const char* name, engine::Transform* parent, engine::Vector3 at,
                              const engine::Ref<MoviesManager>& movies,
                              void (MoviesManager::*action)()) {
  engine::GameObject* button = scene::Button(name, parent, at, {1.6f, 0.6f});
  button->AddComponent<engine::SpriteRenderer>();
  button->AddComponent<OnClickEvent>()->Receiver.push_back([movies, action] {
    if (movies) ((*movies).*action)();
  });
  return button;
}

// Without a popup stack, nothing else would remove the popup, so it is destroyed directly.
void ClosePopup(engine::GameObject* popup) {
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(popup);
  else
    engine::Destroy(popup);
}

}  // namespace

MoviesManager* MoviesManager::Instance() { return engine::InstanceSlot<MoviesManager>().get(); }

void MoviesManager::BuildScene() { BuildTemplate(); }

engine::GameObject* MoviesManager::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* movies = root->AddComponent<MoviesManager>();
  engine::Ref<MoviesManager> self(movies);
  engine::Transform* t = root->transform();
  scene::Button("Backdrop", t, {0, 0, 1}, {5, 3.5f})->AddComponent<engine::SpriteRenderer>();
  scene::Label("Title", t, {0, 1.5f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));

  // All three pages are built up front and start hidden; nothing of them shows until Start reaches
  // ShowPage through RefreshMovies.
  GameObject* watch = scene::Child("CanWatchMoviesPage", t, {0, 0, 0}, false);
  movies->canWatchMoviesPage = watch;
  scene::Label("WatchText", watch->transform(), {0, 0.4f, 0},
               TrekvaleManager::GetTranslatedTerm(kWatchTerm));
  TapButton("WatchVideoButton", watch->transform(), {0, -0.6f, 0}, self,
            &MoviesManager::WatchClicked);

  GameObject* after = scene::Child("AfterMoviePage", t, {0, 0, 0}, false);
  movies->afterMoviePage = after;
  movies->AfterMovieText = scene::Label("AfterMovieText", after->transform(), {0, 0.6f, 0}, "");
  movies->CoinsImage = scene::Child("CoinsImage", after->transform(), {-0.4f, 0, 0}, false);
  movies->CoinsAmount =
      scene::Label("CoinsAmount", movies->CoinsImage->transform(), {0.5f, 0, 0}, "");
  movies->ItemImage = scene::Child("ItemImage", after->transform(), {0, 0, 0}, false);
  TapButton("ReceiveButton", after->transform(), {0, -0.8f, 0}, self,
            &MoviesManager::CloseAndReceiveItem);

  GameObject* out = scene::Child("OutOfMoviesPage", t, {0, 0, 0}, false);
  movies->outOfMoviesPage = out;
  scene::Label("OutOfMoviesText", out->transform(), {0, 0.2f, 0},
               TrekvaleManager::GetTranslatedTerm(kOutOfMoviesTerm));

  GameObject* close = scene::Button("CloseButton", t, {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // Closing this way skips CloseAndReceiveItem, so the received item is not presented.
  engine::Ref<GameObject> host = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([host] {
    if (host) ClosePopup(host.get());
  });
  return root;
}

void MoviesManager::Awake() { engine::InstanceSlot<MoviesManager>() = this; }

void MoviesManager::Start() { RefreshMovies(); }

void MoviesManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

// AFTER_MOVIE is kept as it is, because the preference is already 0 by then and reading it would
// replace the reward page with the closed one. From the other pages the preference decides, and a
// missing value counts as 1, a film to watch.
void MoviesManager::RefreshMovies() {
  if (page != Page::AFTER_MOVIE)
    page = engine::PlayerPrefs::GetInt(kFilmAvailablePref, 1) != 0 ? Page::CAN_WATCH_MOVIES
                                                                   : Page::OUT_OF_MOVIES;
  ShowPage();
  if (page == Page::OUT_OF_MOVIES) PinPointManager::RefreshPinpoints();
}

void MoviesManager::ShowPage() {
  if (canWatchMoviesPage) canWatchMoviesPage->SetActive(page == Page::CAN_WATCH_MOVIES);
  if (afterMoviePage) afterMoviePage->SetActive(page == Page::AFTER_MOVIE);
  if (outOfMoviesPage) outOfMoviesPage->SetActive(page == Page::OUT_OF_MOVIES);
}

void MoviesManager::WatchClicked() {
  // The order matters: Show is tried only when a video is reported available, and a failure of
  // either falls through to the notice. The preference is untouched here, so opening a video does
  // not by itself use up the film.
  if (QzSupersonicManager::IsDefaultRewardedVideoAvailable() && QzSupersonicManager::Show()) return;
  engine::Ref<MoviesManager> self(this);
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kNoVideosTitleTerm),
                        TrekvaleManager::GetTranslatedTerm(kNoVideosTextTerm),
                        TrekvaleManager::GetTranslatedTerm(kOkTerm), [self] {
                          if (self) self->ShowNoVideos();
                        });
}

// Runs when the notice is confirmed. Storing 0 makes the closure outlast this popup, since the
// next RefreshMovies reads it.
void MoviesManager::ShowNoVideos() {
  page = Page::OUT_OF_MOVIES;
  ShowPage();
  engine::PlayerPrefs::SetInt(kFilmAvailablePref, 0);
  PinPointManager::RefreshPinpoints();
}

void MoviesManager::ShowAfterMovie() {
  // Stored before the request goes out, so closing the popup while the reply is pending does not
  // offer the film again.
  engine::PlayerPrefs::SetInt(kFilmAvailablePref, 0);
  afterMovieShown = true;
  engine::Ref<MoviesManager> self(this);
  // The film's reward is earned: a reply that cannot be used is asked again
  // with its request id, which the backend answers without paying twice.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kVideoRewardScript, FormFields{},
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        // A reply is usable when its success flag can be read and, if true, any data present is an
        // object. So success false is final and not asked again, and success true without data
        // also passes, to be logged in Rewarded.
        const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
        const Json* data = JsonReader::Find(reply, "data");
        return yes && (!*yes || !data || data->is_object());
      },
      [self](const std::optional<Json>& reply, bool usable) {
        if (!usable && reply)
          WwwManager::ReportUnusableReply(kVideoRewardScript,
                                          "no success flag, or data that is no object");
        // The backend pays, also when its word was lost on the way: the
        // totals shown are its own.
        CurrencyManager::Refresh(true);
        // The popup may be gone when the reply arrives; the totals above are refreshed either way,
        // and only the page update depends on it.
        if (self) self->Rewarded(usable ? reply : std::nullopt);
      });
}

void MoviesManager::Rewarded(const std::optional<Json>& reply) {
  if (!reply) {
    // Nothing came: the film is used, and today's cinema is closed.
    page = Page::OUT_OF_MOVIES;
    RefreshMovies();
    return;
  }
  // The closed page is the default, and only a complete success replaces it. After a refusal,
  // RefreshMovies reads the 0 stored by ShowAfterMovie and arrives at the same page.
  page = Page::OUT_OF_MOVIES;
  const Json* data = JsonReader::Object(*reply, "data");
  // A missing code reads as -1 and so counts as a failure; success needs the flag, code 0 and a
  // data object together.
  if (JsonReader::Bool(*reply, "success") && JsonReader::Int(*reply, "code", -1) == 0 && data &&
      data->is_object()) {
    page = Page::AFTER_MOVIE;
    const std::string type = JsonReader::String(*data, "type");
    if (type == "COINS") {
      // A negative amount becomes 0: for -5 the stored value is 0, and CloseAndReceiveItem then
      // closes without presenting anything.
      receivedIdOrAmount = std::max<int64_t>(0, JsonReader::Long(*data, "amount"));
      receivedType = ReceivedItemType::COINS;
      CurrencyManager::LogCoinsReceived(receivedIdOrAmount, CurrencyReasons::VideoReward);
      if (AfterMovieText)
        AfterMovieText->text = TrekvaleManager::GetTranslatedTerm(kCoinRewardTerm);
      if (CoinsImage) CoinsImage->SetActive(true);
      if (CoinsAmount) {
        const Json* amount = JsonReader::Find(*data, "amount");
        CoinsAmount->text = amount ? JsonReader::ToString(*amount).value_or("") : "";
      }
    } else if (type == "ITEM") {
      receivedIdOrAmount = JsonReader::Long(*data, "item_id");
      receivedType = ReceivedItemType::ITEM;
      // The translated text carries the marker [ITEM], six characters long, which the item's name
      // replaces; a translation without it is shown unchanged.
      std::string text = TrekvaleManager::GetTranslatedTerm(kItemRewardTerm);
      if (const auto at = text.find("[ITEM]"); at != std::string::npos)
        text.replace(at, 6, JsonReader::String(*data, "item_name"));
      if (AfterMovieText) AfterMovieText->text = text;
      if (ItemImage) ItemImage->SetActive(true);
      itemImageUrl = JsonReader::String(*data, "item_image_url");
    }
  } else {
    engine::Debug::LogWarning(std::string(kRewardFailedLog) +
                              WwwManager::LoggedBody(reply->dump()));
  }
  RefreshMovies();
}

void MoviesManager::CloseAndReceiveItem() {
  // Zero means no reward was recorded. The reward is handed over before the popup closes, while
  // this object's fields are still valid to read.
  if (receivedIdOrAmount > 0)
    ReceivedItemScript::ReceivedItem(receivedIdOrAmount, receivedType, false);
  ClosePopup(gameObject());
}

}  // namespace game
