#pragma once
// The city cinema (scene "MoviesPopup"): one film a day, a rewarded video
// whose reward the backend chooses and pays. Three pages: the film can be
// watched, the reward after it, and no more films today.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/PreferenceKeys.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {

class MoviesManager : public engine::Behaviour, public MoviesKeys {
 public:
  enum class Page { CAN_WATCH_MOVIES = 0, AFTER_MOVIE = 1, OUT_OF_MOVIES = 2 };

  static constexpr const char* kSceneName = "MoviesPopup";
  static constexpr const char* kVideoRewardScript = "get_video_reward.php";
  static constexpr const char* kTitleTerm = "Movies/MOVIES_TITLE";
  static constexpr const char* kWatchTerm = "Movies/MOVIES_WATCH";
  static constexpr const char* kOutOfMoviesTerm = "Movies/MOVIES_OUT_OF_MOVIES";
  static constexpr const char* kCoinRewardTerm = "Movies/MOVIES_COIN_REWARD";
  static constexpr const char* kItemRewardTerm = "Movies/MOVIES_ITEM_REWARD";
  static constexpr const char* kNoVideosTitleTerm = "Store/STORE_VIDEOS_NONE_TITLE";
  static constexpr const char* kNoVideosTextTerm = "Store/STORE_VIDEOS_NONE_TEXT";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";
  static constexpr const char* kRewardFailedLog =
      "MoviesPopup: get_video_reward.php paid nothing: ";

  // The open screen, or null.
  static MoviesManager* Instance();

  Page page = Page::CAN_WATCH_MOVIES;
  engine::Ref<engine::GameObject> canWatchMoviesPage;
  engine::Ref<engine::GameObject> afterMoviePage;
  engine::Ref<engine::GameObject> outOfMoviesPage;
  engine::Ref<engine::TextLabel> AfterMovieText;
  engine::Ref<engine::GameObject> CoinsImage;
  engine::Ref<engine::TextLabel> CoinsAmount;
  engine::Ref<engine::GameObject> ItemImage;
  std::string itemImageUrl;
  ReceivedItemType receivedType = ReceivedItemType::ITEM;
  int64_t receivedIdOrAmount = 0;
  // The film was used up: its reward was asked for.
  bool afterMovieShown = false;

  // The popup as the stack opens it: a scene, or a template of its
  // prefab folder, as the city's place opens it.
  static void BuildScene();
  static engine::GameObject* BuildTemplate();

  void RefreshMovies();
  void ShowNoVideos();
  // The film's reward is earned: asks the backend for it and shows it.
  void ShowAfterMovie();
  void CloseAndReceiveItem();
  // The watch button.
  void WatchClicked();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Rewarded(const std::optional<Json>& reply);
  void ShowPage();
};

}  // namespace game
