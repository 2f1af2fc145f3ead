/*
 * Builds the statistics page in code and fills it from the player's "stats" object. Build creates
 * the two halves and stores each picture, label and bar in the page's fields; SetData later writes
 * through those fields and skips the ones that are empty. Ratings travel from kRatingKeys through
 * Rating to SetValue, matched to their bars by index alone. The support label works apart from
 * this: it derives its id from the stored user id when it wakes and opens the support page on a
 * tap.
 */
#include "game/passport/PassportStatisticsPage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/Crypto.h"
#include "game/common/Messages.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "platform/SystemServices.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using scene::Child;
using scene::Label;

constexpr float kBarHeight = 0.3f;
constexpr float kBarStep = 0.55f;

void Show(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// One key serves both fields: "most_days" gives the name, "most_days_image_url" the picture's
// address.
void Notable(const Json& stats, const std::string& key, const engine::Ref<engine::TextLabel>& name,
             const engine::Ref<AsyncImageScript>& image) {
  if (name) name->text = JsonReader::String(stats, key);
  // The picture downloads on its own object while the page is hidden.
  if (image) image->LoadImage(JsonReader::String(stats, key + "_image_url"), {}, 1, true);
}

// Percent-encodes a query value byte by byte, leaving letters, digits and - _ . ~ as they are. A
// space becomes %20, and a UTF-8 letter of two bytes becomes two escapes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    }
  }
  return out;
}

PassportStatisticsItem* Bar(const std::string& name, Transform* parent, Vector3 at) {
  GameObject* go = Child(name, parent, at);
  auto* item = go->AddComponent<PassportStatisticsItem>();
  Label("Name", go->transform(), {-2.2f, 0, -0.01f}, name);
  // Both bars start hidden and with no width; SetValue shows the one it needs and keeps the height
  // set here.
  for (const bool green : {true, false}) {
    GameObject* bar = Child(green ? "Green" : "Red", go->transform(), {0, 0, -0.01f}, false);
    engine::SpriteRenderer* r =
        scene::Sprite(bar, green ? "PassportStatGreen" : "PassportStatRed", 1);
    r->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    r->size = {0, kBarHeight};
    (green ? item->Green : item->Red) = r;
  }
  return item;
}

AsyncImageScript* Image(const std::string& name, Transform* parent, Vector3 at) {
  GameObject* go = Child(name, parent, at);
  go->AddComponent<engine::SpriteRenderer>();
  return go->AddComponent<AsyncImageScript>();
}

}  // namespace

void PassportStatisticsItem::SetValue(float val) {
  value = val;
  const bool red = val < 1;
  const float amount = red ? 1 - val : (val - 1) * 0.5f;
  const engine::Ref<engine::SpriteRenderer>& bar = red ? Red : Green;
  if (!bar) return;
  bar->gameObject()->SetActive(true);
  bar->size = {std::clamp(amount, 0.0f, 1.0f) * maxSize, bar->size.y};
}

float PassportStatisticsPage::Rating(const Json& stats, std::string_view key) {
  const Json* v = JsonReader::Find(stats, key);
  if (!v || v->is_null()) return 1;
  // Going through text lets a JSON number and a number sent as a string read alike.
  const auto text = JsonReader::ToString(*v);
  const auto parsed = text ? JsonReader::ToDouble(Json(*text)) : std::nullopt;
  return parsed ? static_cast<float>(*parsed) : 0;
}

// SetData pairs this list with kRatingKeys by index, and Build keeps a list of its own in the same
// order. A new rating has to go into all three at the same place, and kRatings has to grow with
// them.
std::array<engine::Ref<PassportStatisticsItem>, PassportStatisticsPage::kRatings>
PassportStatisticsPage::Items() const {
  return {CorrectItem, JobItem,   Hotel1Item, Hotel3Item, Hotel5Item,
          StreetItem,  PlaneItem, BoatItem,   BusItem,    RobbedItem};
}

void PassportStatisticsPage::SetData(const Json& stats) {
  const Json* type = JsonReader::Find(stats, "favorite_transport_type");
  const std::string transport = type ? JsonReader::ToString(*type).value_or("") : "";
  // At most one picture shows; an unknown or absent type hides all three.
  Show(PlaneImage, transport == "FLIGHT");
  Show(BusImage, transport == "BUS");
  Show(BoatImage, transport == "BOAT");
  if (TravelTypeText)
    TravelTypeText->text = TrekvaleManager::GetTranslatedTerm(kTravelTypeTermPrefix + transport);
  Notable(stats, "best_knowledge", BestKnowledgeName, BestKnowledgeImage);
  Notable(stats, "most_days", MostDaysName, MostDaysImage);
  Notable(stats, "least_knowledge", LeastKnowledgeName, LeastKnowledgeImage);
  Notable(stats, "most_visited", MostVisitsName, MostVisitsImage);
  Notable(stats, "most_earned", MostMoneyName, MostMoneyImage);
  const auto items = Items();
  for (int i = 0; i < kRatings; ++i)
    if (items[i]) items[i]->SetValue(Rating(stats, kRatingKeys[i]));
}

PassportStatisticsPage* PassportStatisticsPage::Build(Transform* parent) {
  engine::BuildScope scope;
  GameObject* root = Child("PassportStatisticsPage", parent, {0, 0, kRestingZ});
  auto* page = root->AddComponent<PassportStatisticsPage>();
  GameObject* left = Child("LeftPage", root->transform());
  scene::Sprite(left, "PassportPageLeft");
  page->LeftPage = left;
  Transform* l = left->transform();
  page->PlaneImage = scene::Picture("PlaneImage", l, {-2.5f, 3, -0.01f})->gameObject();
  page->BusImage = scene::Picture("BusImage", l, {-2.5f, 3, -0.01f})->gameObject();
  page->BoatImage = scene::Picture("BoatImage", l, {-2.5f, 3, -0.01f})->gameObject();
  // The three pictures share one spot, so they stay hidden until SetData picks one.
  for (const auto& go : {page->PlaneImage, page->BusImage, page->BoatImage}) go->SetActive(false);
  page->TravelTypeText = Label("TravelTypeText", l, {-2.5f, 2, -0.01f});
  // Points at the page's own fields, so the loop below can build each picture and label pair and
  // store both. The rows run from y = 1 down to -3.
  struct Slot {
    const char* name;
    engine::Ref<AsyncImageScript>* image;
    engine::Ref<engine::TextLabel>* label;
  };
  const Slot slots[] = {{"BestKnowledge", &page->BestKnowledgeImage, &page->BestKnowledgeName},
                        {"MostDays", &page->MostDaysImage, &page->MostDaysName},
                        {"LeastKnowledge", &page->LeastKnowledgeImage, &page->LeastKnowledgeName},
                        {"MostVisits", &page->MostVisitsImage, &page->MostVisitsName},
                        {"MostMoney", &page->MostMoneyImage, &page->MostMoneyName}};
  float y = 1;
  for (const Slot& s : slots) {
    *s.image = Image(std::string(s.name) + "Image", l, {-3.5f, y, -0.01f});
    *s.label = Label(std::string(s.name) + "Name", l, {-1.5f, y, -0.01f});
    y -= 1;
  }
  GameObject* supportId = Child("SupportId", l, {-2.5f, -4, -0.01f});
  Label("Text", supportId->transform(), {0, 0, 0});
  supportId->AddComponent<engine::BoxCollider2D>()->size = {4, 0.5f};
  // Its Awake looks for a label among the children, which is why the "Text" child is made for it.
  supportId->AddComponent<PassportSupportId>();

  GameObject* right = Child("RightPage", root->transform());
  scene::Sprite(right, "PassportPageRight");
  page->RightPage = right;
  Transform* r = right->transform();
  engine::Ref<PassportStatisticsItem>* bars[] = {
      &page->CorrectItem, &page->JobItem,    &page->Hotel1Item, &page->Hotel3Item,
      &page->Hotel5Item,  &page->StreetItem, &page->PlaneItem,  &page->BoatItem,
      &page->BusItem,     &page->RobbedItem};
  // The first bar sits at y = 2.5 and the tenth at 2.5 - 9 * 0.55 = -2.45.
  for (int i = 0; i < kRatings; ++i)
    *bars[i] = Bar(kRatingKeys[i], r, {2.5f, 2.5f - kBarStep * static_cast<float>(i), -0.01f});
  return page;
}

std::optional<std::string> PassportSupportId::SupportId() {
  if (!engine::PlayerPrefs::HasKey(TrekvaleKeys::kUidPref)) return std::nullopt;
  const std::string uid = engine::PlayerPrefs::GetString(TrekvaleKeys::kUidPref);
  if (uid.empty()) return std::nullopt;
  // The second digest is taken over the first one's hexadecimal text, so the lower-casing in
  // hash() is part of the result: other letter case inside would give another id.
  return hash(hash(uid));
}

std::string PassportSupportId::hash(std::string_view stringToHash) {
  std::string digest = CalculateSHA1(stringToHash);
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return digest;
}

std::string PassportSupportId::SupportUrl(const std::string& id, const std::string& token) {
  // The backend's host, whatever path its scripts sit under.
  const std::string& api = WwwManager::API_URL();
  // The search for the path starts behind "://", as the slashes there would otherwise count as its
  // start. An address without a scheme is searched from the beginning, and one without a path is
  // used whole.
  const size_t scheme = api.find("://");
  const size_t path = api.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  const std::string host = path == std::string::npos ? api : api.substr(0, path);
  return host + kSupportPath + "?s=" + Escaped(id) + "&fbt=" + Escaped(token);
}

void PassportSupportId::Awake() {
  Handle(messages::kClicked, &PassportSupportId::Clicked);
  // Without a user id the id is empty and the label shows just its prefix.
  supportId = SupportId().value_or("");
  if (auto* label = gameObject()->GetComponentInChildren<engine::TextLabel>(true))
    label->text = kLabelPrefix + supportId;
}

void PassportSupportId::Clicked() {
  platform::SystemServices::Current().OpenUrl(SupportUrl(supportId, pushToken));
}

}  // namespace game
