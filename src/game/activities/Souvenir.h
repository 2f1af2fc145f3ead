#pragma once
// A sight as its card describes it, and the three backend calls of a
// sight: its card, the start of its play, and the save of its result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

class Souvenir {
 public:
  static constexpr const char* kSouvenirScript = "get_souvenir.php";
  static constexpr const char* kApplyScript = "apply_to_souvenir.php";
  static constexpr const char* kSaveScript = "save_souvenir_results.php";

  int id = 0, jobId = 0;
  std::string jobName, jobSceneName, name, spriteName, localName, localDescriptionShort,
      localDescription;
  int orderNumber = 0;
  bool hasClaimed = false;
  int questionCorrectsNeeded = 0, coinsNeeded = 0;
  bool hasEnteredGame = false, hasTried = false;

  Souvenir() = default;
  Souvenir(int id, int jobId, std::string jobName, std::string jobSceneName, int orderNumber,
           std::string spriteName, std::string name, std::string localName,
           std::string localDescriptionShort, std::string localDescription,
           int questionCorrectsNeeded, int coinsNeeded, bool hasClaimed);
  void claim() { hasClaimed = true; }
  void mark() { hasTried = true; }

  // The card's "data" object; none for a failed call, a reply without
  // "success", a "code" other than 0 or a "data" that is no object.
  static void GetSouvenir(int64_t souvenirId, std::function<void(const Json*)> callback);
  // (true, 0) when the play may begin; (false, missing tickets) for code 1;
  // (false, -1) for any other failure. The reply's "data" rides along for
  // the pictures the quiz shows.
  static void StartSouvenir(int64_t souvenirId, int64_t ticketsPrice,
                            std::function<void(bool, int64_t, const Json*)> callback);
  // The whole reply when it has "success"; none otherwise.
  static void SaveSouvenirResults(int64_t souvenirId, int64_t earned, int64_t correctAnswers,
                                  std::function<void(const Json*)> callback);
};

}  // namespace game
