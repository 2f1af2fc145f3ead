#pragma once
// The shared popup that buys one booster or a pack of five of a booster
// type, at the price the backend quotes per type in coins or tickets. It
// pays first and adds the boosters only once the payment went through; a
// purchase paid for whose boosters did not come is asked for again on the
// next tap, without paying twice.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class BuyBoostersPopup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "BuyBoostersPopup";
  static constexpr const char* kBoosterTypeKey = "booster_type";
  static constexpr const char* kBoostersBoughtResult = "boosters_bought";
  static constexpr const char* kPriceScript = "get_booster_price.php";
  static constexpr const char* kDescriptionTermPrefix = "Boosters/BUY_BOOSTERS_DESC_";
  static constexpr const char* kBoughtEvent = "bought_boosters";
  static constexpr const char* kPriceCoins = "coins";
  static constexpr const char* kPriceTickets = "tickets";
  static constexpr int kPackAmount = 5;
  static constexpr const char* kOpenLog = "The booster shop opens for ";
  static constexpr const char* kMissingTypeLog = "Missing parameter booster_type";
  static constexpr const char* kUnknownTypeLog = "The booster shop knows no booster type ";
  static constexpr const char* kNoPriceLog =
      "The booster price is unusable; the booster shop closes";
  static constexpr const char* kUnknownCurrencyLog = "The booster price is in no known currency: ";
  static constexpr const char* kNotGrantedLog =
      "The boosters paid for were not added; the next tap asks for them again";

  // Opens the popup for a booster type; in a quiz the city music goes
  // quiet as well.
  static void Show(const std::string& type, bool shouldSilenceCityMusic = false);
  // The popup's template (the stack opens it from its prefab folder).
  static engine::GameObject* BuildTemplate();
  // The price of one booster for a pack price: the smallest whole number
  // not below a fifth of the pack plus one.
  static int SinglePrice(int packPrice);

  // The city's music and the quiz the shop may open over, filled in by
  // their areas' registration; without them nothing plays to be silenced
  // and there is no quiz.
  struct Hooks {
    // Silences the city's music, street noise and all.
    std::function<void()> silenceCityMusic;
    // Whether a quiz is shown, without making one.
    std::function<bool()> quizShown;
    // The shop opens (true) or closes (false) over an existing quiz: its
    // answers and its clock wait for the shop.
    std::function<void(bool open)> pauseQuizForShop;
    // The quiz's booster buttons show the new counts.
    std::function<void()> recolorQuizBoosters;
  };
  static Hooks& hooks();

  // Template references.
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::SpriteRenderer> BoosterSpriteX1;
  engine::Ref<engine::SpriteRenderer> BoosterSpriteX5;
  std::shared_ptr<engine::Sprite> Booster5050Sprite;
  std::shared_ptr<engine::Sprite> BoosterFreezeSprite;
  std::shared_ptr<engine::Sprite> BoosterBullseyeSprite;
  std::shared_ptr<engine::Sprite> BoosterRespinSprite;
  std::shared_ptr<engine::Sprite> BoosterMagnetSprite;
  std::shared_ptr<engine::Sprite> BoosterSwapSprite;
  engine::Ref<engine::TextLabel> BoosterDescription;
  engine::Ref<engine::TextLabel> PriceTextX1;
  engine::Ref<engine::TextLabel> PriceTextX5;
  engine::Ref<engine::GameObject> CoinsSymbolX1;
  engine::Ref<engine::GameObject> CoinsSymbolX5;
  engine::Ref<engine::GameObject> TicketsSymbolX1;
  engine::Ref<engine::GameObject> TicketsSymbolX5;

  std::string BoosterType;
  int priceX1 = 0;
  int priceX5 = 0;
  std::string priceType;
  // A purchase is under way; taps are ignored meanwhile.
  bool buying = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Buys `amount` boosters: 5 for the pack price, any other amount for the
  // single price (the template's buttons offer 1 and 5).
  void Buy(int amount);

 private:
  // A payment the backend took, for boosters not added yet.
  struct Paid {
    int amount = 0;
    int price = 0;
    std::string currency;
  };

  void PriceReplied(const std::optional<Json>& reply);
  void Grant();
  void Granted(bool ok);
  void DestroySelf(const std::string& why, bool error = false);

  std::optional<Paid> paid_;
  bool destroyed_ = false;
};

}  // namespace game
