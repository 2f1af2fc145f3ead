#pragma once
// Plays the main road on its own: accepts consent, takes the quick start on
// a new device, watches the intro and, once the first city has started,
// goes through the settings popup: music off and on, a user name saved,
// the language list opened and closed; back in the city it tells the
// city's totals, day or night, weather and places shown, then plays one
// job of the newspaper to its end: the jobs button, a slot (a quiz job
// first), the card's Play, every question's answer (or the job game's
// items), the post-job results with the salary the backend saved, and the
// tap to continue that flies the coins, telling the coins before and
// after (by night, when no job can be found, it says so instead). Then it
// plays the dart job the same way, from its held place (else the
// newspaper): the pre-job screen's start, the intro's start, a drag of the
// dart in hand to below the board's centre and a release once the dart is
// over it, dart after dart until the time is up, and the end popup's
// finish. Then it plays the held basketball job (BasketballRound), throwing
// straight up until the time is up, and prints its earnings. Then it goes
// to the shop (ShopRound): the energy refilled and a
// pack of boosters bought, the totals told after each; then a street
// question from its place (StreetRound), the city diploma's level 1
// (DiplomaRound) and the night through the weather popup with the night
// places told (NightRound), then the résumé from the city menu with its
// rows told (ResumeRound); the held locksmith job comes after the
// basketball job (LocksmithRound, tapping while the dot is green) and the
// older newspaper, opened by a push route with an ad applied for
// (NewsRound), after the diploma, by day. Rome's last round by day is the
// first trip (TripRound), after the Pad's completed star claimed
// (PadRound), the first sight's quiz played right (SightRound) and quest 1
// accepted (QuestRound), the quest delivered in the new city after the
// trip: the travel pad opened as the travel place does,
// a bus ticket bought, its short wait waited out on the game clock, the
// departure popup's travel button, the globe's trip fast-forwarded (where
// its button is in reach) with its route told, the "travel.php" reply, the
// tourist center left and the new city, where the day's encounter
// (EncounterRound), the Pad's first souvenir and a milestone claimed
// (PadClaimRound) and a flight bought on the globe's panel to travel now
// to Washington (GlobeRound), then the night, a night in the hotel's
// one-star room and one on the street (HotelRound) and the résumé are
// played. Each round comes after the one before went well. It taps the way a
// player would, through the input, and prints every scene it enters, each
// settings step with the values it stored and the replies it got, the
// connection probe's state once its first check is done (the run waits for
// it before it ends in the city), each dart, and a last summary line; when
// it gives up, the routines still waiting and what each waits for come
// first. An error popup is answered with its OK, once, and told ("Error:
// <script>: popup closed"); the road goes on after it,
// though the exit status tells of it. Where the road cannot go on (an error
// popup that does not close, a step whose screen never comes while nothing
// is told for kStallSeconds), or when a round ends short, one line says
// where and why ("Autoplay: could not go on in <part> at <step>: ...")
// before the summary.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "AchievementsRound.h"
#include "BackpackRound.h"
#include "BasketballRound.h"
#include "BookRound.h"
#include "CinemaRound.h"
#include "DiplomaRound.h"
#include "EncounterRound.h"
#include "EventRound.h"
#include "FriendRound.h"
#include "GlobeHistoryRound.h"
#include "GlobeRound.h"
#include "GuitarRound.h"
#include "HotelRound.h"
#include "LocksmithRound.h"
#include "LotteryRound.h"
#include "MonthRound.h"
#include "NewsRound.h"
#include "NightRound.h"
#include "PadClaimRound.h"
#include "PadRound.h"
#include "PadTasksRound.h"
#include "PassRound.h"
#include "ProfileRound.h"
#include "QuestRound.h"
#include "ResumeRound.h"
#include "ShopRound.h"
#include "SightRound.h"
#include "SouvenirShopRound.h"
#include "StreetRound.h"
#include "TravelCenterRound.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/net/WwwManager.h"

namespace trekvale {

// Passes what autoplay prints on to its stream and counts the lines: a run
// that tells nothing for long stands still.
class LineCounter : public std::streambuf {
 public:
  explicit LineCounter(std::streambuf* to) : to_(to) {}
  size_t lines() const { return lines_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override { return to_ ? to_->pubsync() : -1; }

 private:
  std::streambuf* to_;
  size_t lines_ = 0;
};

class Autoplay {
 public:
  static constexpr const char* kScenePrefix = "Scene: ";
  static constexpr const char* kSummaryPrefix = "Autoplay: ";
  static constexpr const char* kSettingsPrefix = "Settings: ";
  static constexpr const char* kConnectionPrefix = "Connection: ";
  static constexpr const char* kCampaignsPrefix = "Campaigns: ";
  static constexpr const char* kCityPrefix = "City: ";
  static constexpr const char* kJobPrefix = "Job: ";
  static constexpr const char* kErrorPrefix = "Error: ";
  static constexpr const char* kPopupClosed = ": popup closed";
  static constexpr const char* kCouldNotGoOn = "could not go on ";
  // Game seconds the road may tell nothing before autoplay takes it as
  // standing still: longer than any step's silence on a good road (the
  // intro, a job game's play between its lines).
  static constexpr double kStallSeconds = 120;
  // Game seconds an error popup may stay up before autoplay takes it as
  // one that does not close (its OK out of reach, or tapped in vain).
  static constexpr double kErrorPopupSeconds = 10;
  // Seconds after which autoplay gives up, of the clock's real time
  // (realtimeSinceStartup, game time on the game's own clock) or of wall
  // time, whichever passes first: wall time ends a run whose clock froze;
  // short enough to report before a test runner's time-out; the dart job
  // alone plays 80 s, the locksmith job 80 s and the basketball job 60 s,
  // and each of the three trips waits out its boarding and its way over
  // the globe.
  static constexpr double kDefaultLimitSeconds = 1200;
  // The dart job's scene.
  static constexpr const char* kDartScene = "DartGame";
  // How long the hand aims before it lets go though the dart is not yet
  // over the centre, in unscaled seconds.
  static constexpr double kAimSeconds = 1.5;
  // How near the centre the dart must be for the hand to let go.
  static constexpr float kAimSlack = 0.05f;

  explicit Autoplay(std::ostream& out, double limitSeconds = kDefaultLimitSeconds);
  ~Autoplay();
  // The stages hold references to the rounds.
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Looks at the world once a frame and taps when a screen asks for it;
  // true once autoplay is over, arrived or not.
  bool Update();
  // Ends autoplay from outside (a signal, the program quitting) with the
  // summary; does nothing once it is over.
  void Stop(const std::string& why);
  bool finished() const { return finished_; }
  bool arrived() const { return arrived_; }
  // The job run is over without a fault: the quiz job and then the dart
  // job played to their ends with their results saved and the coins
  // counted (or no dart job left to find), or none to find by night.
  bool jobOver() const { return job_ == JobStep::Done || job_ == JobStep::Night; }
  // The basketball job after the dart job: played from its held place to
  // the results and the coins (or none held).
  bool basketballOver() const { return basketball_.ok(); }
  // The shop visit after the basketball job: the energy refilled and a
  // booster pack bought.
  bool shopOver() const { return shop_.ok(); }
  // The street question after the shop: answered right and its coins
  // paid.
  bool streetOver() const { return street_.ok(); }
  // The city diploma after the street question: level 1 played and its
  // state told, or its price told when he cannot pay it.
  bool diplomaOver() const { return diploma_.ok(); }
  // The night after the diploma: switched through the weather popup (or
  // night already) and its night places told.
  bool nightOver() const { return night_.ok(); }
  // The résumé after the night: opened from the city menu, its rows told.
  bool resumeOver() const { return resume_.ok(); }
  // The locksmith job after the basketball job: played from its held place
  // to the results and the coins (or none held, or none shown by night).
  bool locksmithOver() const { return locksmith_.ok(); }
  // The older newspaper after the diploma: opened by a push route, an ad
  // applied for and its call told (NewsRound).
  bool newsOver() const { return news_.ok(); }
  // The first trip after the older newspaper, by day in Rome: a bus
  // ticket bought on the pad, its wait waited out, the globe's trip and
  // the arrival in the new city (TripRound).
  bool tripOver() const { return trip_.ok(); }
  // The Pad's star, the first sight and the quest's two parts were played
  // (or not, for a reason told).
  bool padOver() const { return pad_.ok(); }
  bool sightOver() const { return sight_.ok(); }
  bool questAcceptOver() const { return questAccept_.ok(); }
  bool questDeliveryOver() const { return questComplete_.ok(); }
  // Every round after the jobs went well.
  bool roundsOver() const;
  // Error popups answered so far; any makes the run's exit status a fault.
  int errorsSeen() const { return errorsSeen_; }
  // The road went to its end: the city, the jobs and every round.
  bool roadOver() const { return arrived_ && jobOver() && roundsOver(); }
  // The last line: where it got, the scenes on the way, and what it did.
  std::string Summary() const;
  // Taps the numbered object of the text view that is `target` or lies
  // inside it, a world object or an interface button alike; false when
  // none is reached.
  static bool TapOnScreen(engine::GameObject* target);

 private:
  void SceneEntered(const std::string& name);
  bool InCity() const;
  // Taps the object's collider when it is on top there; false otherwise.
  bool Tap(engine::GameObject* target);
  // Taps `target` once it has been shown for the dwell time.
  bool TapWhenSeen(engine::GameObject* target, double& seenAt);
  void Finish(bool arrived, const std::string& why);
  // Ends the run where it stands with a reason: in the city the part being
  // played fails with it, before it the city is not reached.
  void GiveUp(const std::string& why);
  // Answers the error popup the game reported: its OK once it has been up
  // for the dwell time, then a line once it has closed; true while one is
  // up. Gives up when it does not close.
  bool AnswerErrorPopup();
  // Reads the guide's bubble once it has been up a moment, as a player
  // taps it away, so that the city's introduction goes on; told in a line.
  void ReadGuide();
  // The timeline the loading cover opens after start-up: read once, then
  // its play control once nothing covers it. True on the frame it taps.
  bool PassTimeline();
  // The part of the road being played and its step ("Shop at buying the
  // booster pack"), and what it waits for ("for the screen after ...",
  // or a round's "while its routine waits ...").
  std::string Where() const;
  std::string WaitsFor() const;
  // The line that says where the road could not go on, when it did not
  // reach its end.
  void SayWhereItStopped();
  void PrintWaitingRoutines();
  // Prints the probe's state once its first check is done; true once it
  // has, or when there is no probe to wait for.
  bool ReportConnection();
  // Prints the number of cross-promotion campaigns once the city has
  // fetched them; true once printed.
  bool ReportCampaigns();
  // Prints the city once its data is in: totals, day or night, weather and
  // the places shown; true once printed.
  bool ReportCity();

  // The settings flow, one step a frame at most; true once it is over.
  enum class Settings {
    Open,
    MusicOff,
    MusicOn,
    Profile,
    Save,
    Languages,
    CloseLanguages,
    Close,
    Done
  };
  bool PlaySettings();
  void Say(const std::string& line);
  void SayJob(const std::string& line);

  // The job run, one step a frame at most; true once it is over. It runs
  // twice: a quiz job, then the dart job.
  enum class Round { Quiz, Dart };
  enum class JobStep {
    OpenJobs,
    PickSlot,
    Play,
    // The dart job from its held place: its pre-job screen's start.
    PreJob,
    Started,
    Results,
    Continue,
    Coins,
    Done,
    // Jobs are found by day; a night city has none to play.
    Night,
    Failed
  };
  bool PlayJob();
  // Answers the quiz's current question (the right answer) or takes the
  // job game's next item; true while the job runs.
  bool PlayRunningJob();
  // The dart job: its intro's start, a throw at the centre at a time while
  // play is open, and the end popup's finish; true while the job runs.
  bool PlayDarts();
  // The dart job's held place in the city, when it is shown.
  static engine::GameObject* DartPlace();
  // Ends the round played: the quiz round goes on to the dart round.
  bool RoundDone();
  void FailJob(const std::string& why);
  // Ends the round being played (the jobs, the shop, the street question
  // or the diploma) with a reason.
  void FailRound(const std::string& why);
  // The rounds after the jobs, one after another; true once one has ended
  // badly or all are over.
  bool RunRounds();
  std::string JobStepName() const;
  // Prints the replies of the settings scripts as the game receives them.
  void WatchReplies();
  std::string StepName() const;

  Settings settings_ = Settings::Open;
  bool settingsStarted_ = false;
  double timelineSeenAt_ = -1;
  bool timelineTold_ = false;
  // A tap was made for the current step; it waits for its effect.
  bool tapped_ = false;
  double stepSeenAt_ = -1;
  std::string savedName_;
  std::vector<engine::Ref<game::WwwManager>> watched_;
  // Callbacks that outlive autoplay print nothing.
  std::shared_ptr<std::ostream*> sink_;
  // Replies handled so far, by script.
  std::shared_ptr<std::map<std::string, int>> answers_ =
      std::make_shared<std::map<std::string, int>>();
  // The count of the script the current step waits for, when it began.
  int answersBefore_ = 0;
  // The last reply of each watched script.
  std::shared_ptr<std::map<std::string, game::Json>> replies_ =
      std::make_shared<std::map<std::string, game::Json>>();

  Round round_ = Round::Quiz;
  // What each round ended with, for the summary.
  std::vector<std::string> rounds_;
  // The dart hand: pressed on the dart, aiming, or waiting for the next.
  enum class Hand { Free, Pressed, Aiming, Thrown };
  Hand hand_ = Hand::Free;
  double aimedAt_ = 0;
  engine::Vector2 finger_{0, 0};
  int throws_ = 0;
  int earnedBefore_ = 0;
  float releasedAt_ = 0;
  bool introTapped_ = false;
  bool finishTapped_ = false;
  JobStep job_ = JobStep::OpenJobs;
  double jobSeenAt_ = -1;
  bool jobTapped_ = false;
  std::string jobName_;
  bool quizJob_ = false;
  int64_t coinsBefore_ = 0;
  int64_t coinsAfter_ = 0;
  int64_t savedSalary_ = 0;
  // The quiz question last answered; -1 for none yet.
  int answeredQuestion_ = -1;
  int itemsTaken_ = 0;
  double jobStepAt_ = 0;
  double preJobSeenAt_ = -1;
  std::string jobWhy_;

  LineCounter counter_;
  std::ostream out_;
  double limit_;
  double startedAt_ = 0;
  std::chrono::steady_clock::time_point startedWall_;
  int listener_ = 0;
  std::vector<std::string> scenes_;
  bool consentShown_ = false;
  bool consentAccepted_ = false;
  bool quickStartShown_ = false;
  bool quickStartTaken_ = false;
  bool introPlayed_ = false;
  bool connectionReported_ = false;
  bool campaignsReported_ = false;
  bool cityReported_ = false;
  std::string roadCity_;
  double consentSeenAt_ = -1;
  double quickStartSeenAt_ = -1;
  bool finished_ = false;
  bool arrived_ = false;
  std::string why_;
  bool stopped_ = false;
  // The scripts of the error popups reported and not yet closed.
  std::shared_ptr<std::vector<std::string>> errorScripts_ =
      std::make_shared<std::vector<std::string>>();
  std::function<void(const std::string&)> errorShownBefore_;
  int errorsSeen_ = 0;
  std::vector<std::string> errorsTold_;
  bool errorTapped_ = false;
  double errorSeenAt_ = -1;
  double guideSeenAt_ = -1;
  double errorUpSince_ = -1;
  size_t linesAt_ = 0;
  double quietSince_ = 0;
  // After out_, which it prints to.
  BasketballRound basketball_{out_};
  ShopRound shop_{out_};
  StreetRound street_{out_};
  DiplomaRound diploma_{out_};
  NightRound night_{out_};
  SouvenirShopRound souvenirShop_{out_};
  LotteryRound lottery_{out_};
  HotelRound hotel_{out_};
  ResumeRound resume_{out_};
  LocksmithRound locksmith_{out_};
  NewsRound news_{out_};
  TripRound trip_{out_};
  PadRound pad_{out_};
  SightRound sight_{out_};
  QuestRound questAccept_{out_, QuestRound::Part::Accept, trip_};
  QuestRound questComplete_{out_, QuestRound::Part::Complete, trip_};
  EncounterRound encounter_{out_, trip_};
  PadClaimRound padClaims_{out_};
  AchievementsRound achievements_{out_};
  PadTasksRound padTasks_{out_};
  GlobeRound globe_{out_};
  TravelCenterRound travelCenter_{out_};
  GlobeHistoryRound globeHistory_{out_};
  EventRound event_{out_};
  PassRound pass_{out_};
  BackpackRound backpack_{out_};
  BookRound book_{out_};
  ProfileRound profile_{out_};
  GuitarRound guitar_{out_};
  CinemaRound cinema_{out_};
  MonthRound month_{out_};
  FriendRound friend_{out_};
  // The rounds after the jobs in the order they run; each begins once the
  // one before is over well.
  struct Stage {
    std::function<bool()> update;  // true once the round is over
    std::function<bool()> ok;
    std::function<std::string()> summary;
    std::function<void(const std::string&)> fail;
    const trekvale::Round* round;
  };
  template <class R>
  static Stage StageOf(R& round) {
    return {[&round] { return round.Update(); }, [&round] { return round.ok(); },
            [&round] { return round.Summary(); },
            [&round](const std::string& why) { round.Fail(why); }, &round};
  }
  const std::vector<Stage> stages_{
      StageOf(basketball_),   StageOf(locksmith_),     StageOf(shop_),
      StageOf(street_),       StageOf(diploma_),       StageOf(news_),
      StageOf(pad_),          StageOf(sight_),         StageOf(questAccept_),
      StageOf(trip_),         StageOf(questComplete_), StageOf(encounter_),
      StageOf(padClaims_),    StageOf(achievements_),  StageOf(padTasks_),
      StageOf(globe_),        StageOf(travelCenter_),  StageOf(globeHistory_),
      StageOf(event_),        StageOf(pass_),          StageOf(backpack_),
      StageOf(book_),         StageOf(profile_),       StageOf(month_),
      StageOf(friend_),       StageOf(guitar_),        StageOf(night_),
      StageOf(souvenirShop_), StageOf(lottery_),       StageOf(cinema_),
      StageOf(hotel_),        StageOf(resume_)};
};

}  // namespace trekvale
