#pragma once
// "QuestPopup": one quest in the view the backend chooses. PICKUP plays the
// character's errand and, on yes, shows the card whose button accepts it;
// DROPOFF plays the delivery and completes the quest; VIEW shows the quest
// the player carries, with a cancel; LOCKED plays the character's refusal.
// The popup stays hidden until its view is ready, and one whose quest
// cannot be shown removes itself.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/activities/QuestTalkScript.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class QuestPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "QuestPopup";
  static constexpr const char* kQuestScript = "get_quest.php";
  static constexpr const char* kAcceptScript = "accept_quest.php";
  static constexpr const char* kCompleteScript = "complete_quest.php";
  static constexpr const char* kQuestIdKey = "quest_popup_id";
  static constexpr const char* kShouldViewKey = "quest_should_view";
  static constexpr const char* kShownPref = "QUEST_SHOWN";
  static constexpr const char* kAcceptedPref = "QUEST_ACCEPTED";
  static constexpr const char* kHighlightsPref = "TUTORIAL_QUEST_HIGHLIGHTS";
  static constexpr const char* kClickBlockObject = "ClickBlock(Clone)";
  static constexpr const char* kCancelTitleTerm = "Quests/QUEST_CANCEL";
  static constexpr const char* kCancelTextTerm = "Quests/QUEST_CANCEL_DESCRIPTION";
  static constexpr const char* kStartCityMark = "[START_CITY]";
  static constexpr const char* kYesTerm = "Common texts/COMMON_YES";
  static constexpr const char* kNoTerm = "Common texts/COMMON_NO";
  static constexpr const char* kNoLockedTalkLog =
      "requirement_failed_conversation not set for quest.";
  static constexpr const char* kUnknownViewLog = "QuestPopup: unknown quest view, removed: ";
  static constexpr const char* kNoDropoffTalkLog = "QuestPopup: no dropoff_conversation, removed";
  static constexpr double kViewWaitSeconds = 0.5;
  static constexpr const char* kCityStripAsset = "CityBottomPrefab";
  static constexpr const char* kCityChildPrefix = "City_";

  std::string QuestViewType;
  int64_t QuestId = 0;
  bool QuestShouldView = false;
  std::string CharacterName;
  std::string PlayerName;
  std::string PlayerFacebookId;
  engine::Ref<engine::GameObject> QuestViewContainer;
  engine::Ref<engine::GameObject> QuestContainer;
  engine::Ref<QuestTalkScript> Talker;
  engine::Ref<engine::TextLabel> QuestTitle;
  engine::Ref<engine::TextLabel> QuestCharacterName;
  engine::Ref<engine::TextLabel> QuestDescription;
  engine::Ref<engine::TextLabel> QuestLocationName;
  engine::Ref<AsyncImageScript> QuestCharacterImage;
  engine::Ref<engine::SpriteRenderer> QuestCharacterImageShadow;
  engine::Ref<AsyncImageScript> QuestObjectImage;
  engine::Ref<AsyncImageScript> QuestRewardImage;
  engine::Ref<engine::GameObject> QuestCitiesContainer;
  engine::Ref<engine::GameObject> NoButton;
  engine::Ref<engine::GameObject> YesButton;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Vector3 yesButtonCenter{2.02f, -2.56f, -0.1125f};
  engine::Ref<engine::TextLabel> QuestViewDescription;
  engine::Ref<engine::TextLabel> QuestViewLocationName;
  engine::Ref<engine::GameObject> QuestViewCitiesContainer;
  engine::Ref<AsyncImageScript> QuestViewObjectImage;
  engine::Ref<AsyncImageScript> QuestViewRewardImage;
  std::string cancelQuestDescriptionText;
  std::string pickupLocationName;
  bool _completed = false;
  // The quest object of the reply.
  Json quest;

  // Closes the open quest popup, not cached; nothing without one.
  static void CloseOpen();

  void CancelQuest();
  void completeQuest();
  // The card's accept, or the delivery in DROPOFF; closes in any other view.
  void Accept();
  // Removes the popup without showing it.
  void Remove();
  // Closes it through the popup stack, not cached.
  void Close();

  void Start() override;

  // The popup, as the template the places open and as a scene.
  static engine::GameObject* BuildScene();

 private:
  void requestQuest();
  engine::Routine render(std::optional<Json> reply);
  void PickupView();
  void PickupAnswered(bool yes);
  void DropoffView();
  // A conversation without answers; `then` runs once it is read.
  void TalkThen(const Json& talk, void (QuestPopupScript::*then)());
  void ViewView();
  // The strip of city pictures under the container, the quest's target
  // city shown; `handled` runs once it is there or known to be missing.
  void AddCityStrip(engine::GameObject* container, std::function<void()> handled = {});
  // The reply's picture, when it names one.
  void LoadPicture(AsyncImageScript* image, const char* key,
                   std::function<void()> loaded = {}) const;
  void SetLocationName();
  void AllowShow();
  void PostQuest(const char* script, bool accept);
  bool removing_ = false;
};

// The card's yes button: one request, however often it is tapped.
class QuestButtonScript : public engine::Behaviour {
 public:
  engine::Ref<QuestPopupScript> QuestPopup;
  bool clicked = false;

  void Clicked();
  void Awake() override;
};

}  // namespace game
