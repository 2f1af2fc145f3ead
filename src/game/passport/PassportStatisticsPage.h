#pragma once
// The passport's statistics page: his favourite transport, five notable
// cities with their pictures and ten ratings drawn as bars, from the
// "stats" object of the passport reply. Also the support id label, which
// names the device's player to support staff without telling who he is.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/PassportPage.h"

namespace game {

class PassportTimeline;

// One rating: a ratio centred on 1, red below it, green from it up to 3.
class PassportStatisticsItem : public engine::Behaviour {
 public:
  static constexpr float kMaxSize = 1.9f;

  engine::Ref<engine::SpriteRenderer> Green;
  engine::Ref<engine::SpriteRenderer> Red;
  float maxSize = kMaxSize;
  // The value drawn last, for the text view.
  float value = 1;

  void SetValue(float val);
};

class PassportStatisticsPage : public PassportPage {
 public:
  static constexpr const char* kTravelTypeTermPrefix = "Travel pad/TRAVEL_PAD_";
  static constexpr int kRatings = 10;
  // The rating keys, in the order of the bars.
  static constexpr std::array<const char*, kRatings> kRatingKeys = {
      "correct_stat", "job_stat",    "1_star_stat", "3_star_stat", "5_star_stat",
      "street_stat",  "flight_stat", "boat_stat",   "bus_stat",    "robbed_stat"};

  engine::Ref<PassportTimeline> Passport;
  engine::Ref<engine::GameObject> PlaneImage, BusImage, BoatImage;
  engine::Ref<engine::TextLabel> TravelTypeText;
  engine::Ref<AsyncImageScript> BestKnowledgeImage;
  engine::Ref<engine::TextLabel> BestKnowledgeName;
  engine::Ref<AsyncImageScript> MostDaysImage;
  engine::Ref<engine::TextLabel> MostDaysName;
  engine::Ref<AsyncImageScript> LeastKnowledgeImage;
  engine::Ref<engine::TextLabel> LeastKnowledgeName;
  engine::Ref<AsyncImageScript> MostVisitsImage;
  engine::Ref<engine::TextLabel> MostVisitsName;
  engine::Ref<AsyncImageScript> MostMoneyImage;
  engine::Ref<engine::TextLabel> MostMoneyName;
  engine::Ref<PassportStatisticsItem> CorrectItem, JobItem, Hotel1Item, Hotel3Item, Hotel5Item,
      StreetItem, PlaneItem, BoatItem, BusItem, RobbedItem;

  void SetData(const Json& stats);
  // A rating as the page reads it: 1 when absent or null, 0 when its text
  // is no number.
  static float Rating(const Json& stats, std::string_view key);
  // The bars in the order of kRatingKeys.
  std::array<engine::Ref<PassportStatisticsItem>, kRatings> Items() const;

  // The page with its halves, pictures, names and bars under parent.
  static PassportStatisticsPage* Build(engine::Transform* parent);
};

class PassportSupportId : public engine::Behaviour {
 public:
  static constexpr const char* kLabelPrefix = "Support ID: ";
  static constexpr const char* kSupportPath = "/support";

  std::string supportId;
  // Meant for the device's push token; nothing fills it.
  std::string pushToken;

  // Twice the digest of the device's user id; none before it has one.
  static std::optional<std::string> SupportId();
  // Lower-case hexadecimal SHA-1 of the text's bytes.
  static std::string hash(std::string_view stringToHash);
  // The backend host's support page for that id and token.
  static std::string SupportUrl(const std::string& id, const std::string& token);

  void Awake() override;
  void Clicked();
};

}  // namespace game
