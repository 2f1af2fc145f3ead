/*
 * Asks the backend for the cities when the popup starts, lays out one row per entry over several
 * frames and then fills the three totals. Start hands the request to AskForList, which either
 * starts BuildRows on the entries or logs a warning and closes the popup. BuildRows takes its
 * parent, first position and columns from the hidden pattern row that BuildTemplate places in the
 * list, so moving that row moves the whole layout. Scrolling stays off until the rows stand,
 * because its end depends on the y the layout reached.
 */
#include "game/quiz/diploma/CityDiplomaProgress.h"

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "game/common/SceneKit.h"
#include "game/common/WholeNumber.h"
#include "game/net/WwwManager.h"
#include "game/quiz/diploma/DiplomaNodes.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using diploma_nodes::Sprite;
using scene::Child;
using scene::Label;

constexpr int kLevels = 3;

// A level counts as completed when its value reads as the whole number 1.
bool Completed(const Json& city, const std::string& key) {
  const Json* v = JsonReader::Find(city, key);
  // The value is compared as parsed text; a missing key leaves no text, so the level counts as not
  // completed.
  const auto text = v ? JsonReader::ToString(*v) : std::nullopt;
  return text && ParseWhole<int64_t>(*text) == 1;
}

}  // namespace

void CityDiplomaProgressItem::SetData(const std::string& name, bool completed1, bool completed2,
                                      bool completed3) {
  if (Name) Name->text = name;
  const bool done[] = {completed1, completed2, completed3};
  // Stops at the shorter of the marks present and the three flags, so a row with fewer marks can
  // still be filled.
  for (size_t i = 0; i < Diplomas.size() && i < 3; ++i)
    if (Diplomas[i]) Diplomas[i]->SetActive(done[i]);
  if (CompletedTick) CompletedTick->SetActive(completed1 && completed2 && completed3);
}

CityDiplomaProgressItem* CityDiplomaProgressItem::Build(engine::Transform* parent) {
  engine::GameObject* row = Child("CityDiplomaProgressItem", parent);
  row->AddComponent<engine::SpriteRenderer>();
  auto* item = row->AddComponent<CityDiplomaProgressItem>();
  item->Name = Label("Name", row->transform(), {0, 0.5f, -0.01f});
  const char* marks[] = {"BronzeDiploma", "SilverDiploma", "GoldDiploma"};
  for (int i = 0; i < kLevels; ++i) {
    // The marks stand at x -0.8, 0 and 0.8 and start hidden until SetData shows the earned ones.
    // SetData pairs them with its flags by index, so this order must stay bronze, silver, gold.
    engine::GameObject* mark =
        Sprite(marks[i], row->transform(), {-0.8f + 0.8f * static_cast<float>(i), -0.3f, -0.01f})
            ->gameObject();
    mark->SetActive(false);
    item->Diplomas.emplace_back(mark);
  }
  item->CompletedTick =
      Sprite("CompletedTick", row->transform(), {1.4f, 0.5f, -0.01f})->gameObject();
  item->CompletedTick->SetActive(false);
  return item;
}

void CityDiplomaProgress::Start() {
  // The request carries no form fields. destroyed_ goes in by reference: the helper sets it when
  // the reply holds no usable list, and later replies are then ignored.
  diploma_nodes::AskForList(*this, kScript, std::nullopt, kNoListLog, destroyed_,
                            [this](Json cities) { return BuildRows(std::move(cities)); });
}

engine::Routine CityDiplomaProgress::BuildRows(Json cities) {
  co_await engine::NextFrame{};
  if (!CityTemplate) co_return;
  engine::Transform* parent = CityTemplate->transform()->parent();
  const engine::Vector3 origin = CityTemplate->transform()->localPosition();
  float y = origin.y;
  int bronze = 0, silver = 0, gold = 0;
  // Counted before the entries are moved into the row builder, since the totals need the number
  // afterwards.
  const size_t count = cities.size();
  // Capturing locals by reference works because this coroutine's frame stays alive while it awaits
  // BuildRowsPerFrame, the only user of the function.
  std::function<CityDiplomaProgressItem*(const Json&, int)> build = [&](const Json& city, int i) {
    CityDiplomaProgressItem* row = CityDiplomaProgressItem::Build(parent);
    // Even entries take the template's column and odd ones its mirror at -x; y drops only after an
    // odd entry. With the template at (-2, 2) and a step of 2, entries 0 to 3 land at (-2, 2), (2,
    // 2), (-2, 0) and (2, 0).
    const float x = i % 2 == 0 ? origin.x : -origin.x;
    row->transform()->set_localPosition({x, y, origin.z});
    row->transform()->set_localScale({1, 1, 1});
    if (i % 2 == 1) y -= kRowStep;
    const bool c1 = city.is_object() && Completed(city, "completed_1");
    const bool c2 = city.is_object() && Completed(city, "completed_2");
    const bool c3 = city.is_object() && Completed(city, "completed_3");
    // Each flag adds 0 or 1, so three bronze cities among twelve entries end up as "3/12".
    bronze += c1;
    silver += c2;
    gold += c3;
    row->SetData(city.is_object() ? JsonReader::String(city, "name") : "", c1, c2, c3);
    return row;
  };
  co_await diploma_nodes::BuildRowsPerFrame(std::move(cities), kRowsPerFrame, std::move(build),
                                            rows_);
  const std::string of = "/" + std::to_string(count);
  if (BronzeAmountText) BronzeAmountText->text = std::to_string(bronze) + of;
  if (SilverAmountText) SilverAmountText->text = std::to_string(silver) + of;
  if (GoldenAmountText) GoldenAmountText->text = std::to_string(gold) + of;
  co_await engine::NextFrame{};
  diploma_nodes::EnableScroll(ScrollScript.get(), parent, y);
  // Set last, after scrolling is on; without a template the routine returns early and this stays
  // false.
  built_ = true;
}

engine::GameObject* CityDiplomaProgress::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kTemplateName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<CityDiplomaProgress>();
  engine::Ref<CityDiplomaProgress> self(popup);
  engine::Transform* t = root->transform();
  engine::GameObject* backdrop = Child("ProgressBackdrop", t, {0, 0, 1});
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {9, 9};
  struct Counter {
    const char* name;
    float x;
    engine::Ref<engine::TextLabel>* text;
  };
  const Counter counters[] = {{"BronzeAmountText", -2.5f, &popup->BronzeAmountText},
                              {"SilverAmountText", 0, &popup->SilverAmountText},
                              {"GoldenAmountText", 2.5f, &popup->GoldenAmountText}};
  for (const Counter& c : counters) *c.text = Label(c.name, t, {c.x, 3.6f, -0.1f});

  // The rows scroll inside the drag area; the template keeps the first
  // row's place and column.
  // The list rests at the popup's middle, where its scroll end is counted
  // from.
  engine::GameObject* list = Child("ProgressList", t, {0, 0, -0.1f});
  list->AddComponent<engine::BoxCollider2D>()->size = {8, 5};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // EnableScroll switches this on once the rows stand. It measures the end from the list's world
  // position at that moment, so a list dragged earlier would get a shifted end.
  scroll->set_enabled(false);
  popup->ScrollScript = scroll;
  CityDiplomaProgressItem* pattern = CityDiplomaProgressItem::Build(list->transform());
  // The x must not be 0: BuildRows mirrors it for the second column, and both columns would
  // coincide.
  pattern->transform()->set_localPosition({-2, 2, -0.05f});
  pattern->gameObject()->SetActive(false);
  popup->CityTemplate = pattern;

  engine::GameObject* close = Child("ProgressCloseButton", t, {4.1f, 4, -0.2f});
  close->AddComponent<engine::SpriteRenderer>();
  close->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
  // The handler holds a Ref instead of the raw popup pointer, so a click after the popup is gone
  // does nothing.
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self->gameObject());
  });
  return root;
}

}  // namespace game
