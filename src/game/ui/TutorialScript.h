#pragma once
// The tutorial chain runner and the pieces of it that taps meet: the
// chain's steps and their progress in the preferences, the highlights of the
// current step, their overlay, the guide's speech and its bubbles. It sits
// low because the city, the HUD and the popups all reach it; what its walk
// reads from the areas above comes through its hooks, and the chains
// themselves are the tutorial area's scene data.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/Messages.h"
#include "game/common/PreferenceKeys.h"

namespace game {

class TutorialHighlight;
class TutorialScript;

// One speech panel of a tutorial step, optionally pointing at objects.
struct TutorialChainItemPart {
  // Set in the scene.
  // The text is a term key; false: the text itself.
  bool SpeechBubbleTextIsTerm = true;
  std::string SpeechBubbleText;
  // Storage keys, ";"-separated, set to 1 when the part shows.
  std::string PlayerPrefPreKey;
  // Storage keys, ";"-separated, set to 1 when the part is read or skipped.
  std::string PlayerPrefKey;
  bool HighlightBlocksOther = false;
  // Candidates to point at, in order of preference; the first one active
  // in the scene is highlighted.
  std::vector<engine::Ref<engine::GameObject>> HighlightedObjects;
  bool HighlightedObjectsIsUI = false;
  // Who speaks, shown on the bubble; empty: the guide.
  std::string SpeakerName;

  // Run-time state.
  std::vector<engine::Ref<TutorialHighlight>> Highlights;
  std::function<void(bool skipped)> closedCallback;
  bool highlightsCreated = false;

  // Shows the text in the guide's bubble; `closed` is told when it is read.
  void Show(TutorialScript& runner, std::function<void(bool skipped)> closed);
  // Makes the highlight of the first eligible candidate, once per part.
  void createHighlights(TutorialScript& runner);
};

// One talk of the guide: its parts in showing order. The index of the next
// part to show is stored under the key + "_PART".
struct TutorialChainItem {
  static constexpr const char* kProgressSuffix = "_PART";
  // Progress stored by a skip: above any part count.
  static constexpr int kSkipped = 1000;

  std::string TutorialChainItemKey;
  // When not empty, the item shows only while that storage entry holds 1.
  std::string RequiresPlayerPref;
  // The item may start while a popup is open.
  bool AllowedInPopup = false;
  // Lowest game day on which the item may show.
  int32_t MinDays = 0;
  std::vector<TutorialChainItemPart> Parts;

  std::string ProgressKey() const { return TutorialChainItemKey + kProgressSuffix; }
  int Shown() const;
  // Every part has started (or the item was skipped); no parts counts too.
  bool AlreadyShown() const;
  bool AllowShow(int64_t gameDay) const;
  // Shows the next part and stores its start; false when none is left.
  bool StartItem(TutorialScript& runner, std::function<void(bool skipped)> closed);
  // Stores the skip and sets the keys of every part.
  void Skip();
};

class TutorialScript : public engine::Behaviour {
 public:
  static constexpr const char* kBlockIntroTutorialPref = CityKeys::kBlockIntroTutorialPref;
  static constexpr float kRefreshDelay = 0.5f;
  static constexpr float kPollSeconds = 0.1f;
  static constexpr const char* kBreakingLoadingLog = "Breaking because of loading";
  static constexpr const char* kBreakingBlockLog = "Breaking because of BLOCK_INTRO_TUTORIAL";
  static constexpr const char* kNotAllowedLog = "Not allowed to show ";
  static constexpr const char* kWhilePopupLog = " while popup is showing. Popup showing: ";
  static constexpr const char* kWhileQuizLog = " while in quiz.";
  static constexpr const char* kPlayerNameTag = "[PLAYER_NAME]";
  static constexpr const char* kNoPlayerName = "Trekvale";

  // What the walk reads from the areas above; the tutorial's area fills
  // them. An empty slot reads as ready, day 0, no quiz.
  struct Hooks {
    // The totals are in and no cinematic, timeline or day shift is pending.
    std::function<bool()> ready;
    std::function<int64_t()> gameDay;
    std::function<bool()> quizShown;
  };
  static Hooks& hooks();

  // The runner of the current tutorial, or null when none runs.
  static TutorialScript* Instance();
  // The highlights shown for the current step.
  std::vector<engine::Ref<TutorialHighlight>> TutorialHighlights;

  // Set in the scene.
  // The city's introduction: it stops for good once the city has opened
  // everything ("BLOCK_INTRO_TUTORIAL").
  bool IntroTutorial = false;
  std::vector<TutorialChainItem> TutorialChain;
  // Does not start by itself on its first frame.
  bool WaitWithShowing = false;

  // A walk runs or an item of this runner is on screen.
  bool loading = false;
  static bool IsLoading() { return Instance() && Instance()->loading; }

  // Starts the runner: walks the chain after `delay`.
  void Show(float delay = kRefreshDelay);
  // Makes this the current tutorial and, while its object is active, walks
  // the chain again 0.5 s later, so that changed flags take effect.
  void Refresh();

  // A keyed talk of the guide, as asked for.
  struct Talk {
    std::string keyName;
    std::vector<std::string> texts;
    // Who speaks and his picture; empty: the guide and his own.
    std::string characterName;
    std::string imageUrl;
    // Shown without any character picture (CharacterSpeech::NextWithoutImage).
    bool withoutImage = false;
    bool allowSkip = false;
  };
  // The talks asked of this runner, oldest first.
  std::vector<Talk> talks;
  // Lets the guide say the plain texts once per key, one bubble each; the
  // callback runs when the last is read, or at once when the key's stored
  // progress already covers them.
  // The speaker and his picture, and whether the talk may be skipped, go
  // with the talk; the pivot places the picture.
  void ShowTexts(const std::string& keyName, const std::vector<std::string>& texts,
                 const std::function<void()>& callback,
                 const std::string& specificCharacterName = {}, const std::string& imageUrl = {},
                 float pivotX = 0.5f, float pivotY = 0.5f, bool allowSkip = false);
  // Every step may run whatever its minimum game day.
  bool allStepsEnabled = false;
  void EnableAllSteps();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedWalk(float delay);
  engine::Routine Walk(float delay);
  void ItemClosed();
  void SpeakTexts(const std::string& keyName, const std::vector<std::string>& texts,
                  const std::function<void()>& callback, const std::string& speaker);
  // The one-off talks by key while they are spoken.
  std::map<std::string, std::shared_ptr<TutorialChainItem>> speaking_;
};

class TutorialHighlight : public engine::Behaviour {
 public:
  bool BlockEverything = false;
  // The object is a screen-space interface object.
  bool IsUI = false;
  // The overlay drawn around this object, if any.
  engine::Ref<engine::GameObject> Overlay;
  void HideHighlight(std::function<void()> callback = {});
};

// The dark overlay with a hole around a highlighted object; a tap on it
// passes on to that object as "TutorialClicked".
class TutorialHighlightOverlay : public engine::Behaviour {
 public:
  static constexpr const char* kTutorialClicked = messages::kTutorialClicked;
  engine::Ref<engine::GameObject> FollowObject;
  void Awake() override;
  void Clicked();
};

// The guide character's talk panel.
class CharacterSpeech : public engine::Behaviour {
 public:
  // The next talk shows no character picture; the talk clears it.
  static bool& NextWithoutImage();
  void Awake() override;
  void Clicked() {}
};

// The guide's speech bubble, named "SpeechBubble" while it is shown.
class SpeechBubble : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SpeechBubble";
  static constexpr const char* kClosingName = "SpeechBubble - Destroying";

  // Creates and shows a bubble with the text; a tap on it runs the
  // callback and closes it. The finished callback runs as it closes, also
  // when something closes it without a tap (the back key). The guide's
  // character and the first-bubble look come with the speech panel.
  static SpeechBubble* Show(const std::string& text, std::function<void()> clickCallback,
                            bool waitForTutorialCharacter = true,
                            const std::function<void()>& bubbleFinnishedCallback = {},
                            bool first = false);

  // The bubble's content.
  engine::Ref<engine::GameObject> Container;
  std::function<void()> clickCallback;
  std::function<void()> finishedCallback;

  void Awake() override;
  void Clicked();
  void ForceClosed();

 private:
  bool closing_ = false;
};

}  // namespace game
