/*
 * Requests the toplist of the player's current city and builds its rows in the order of the reply;
 * positions are shown as received, not computed here. Start passes the request to AskForList,
 * which starts BuildRows on a usable list and otherwise closes the popup. BuildRows places fresh
 * rows below the hidden pattern row's position and copies its highlight colour, then turns on
 * scrolling only for a list longer than the visible area. BuildTemplate creates that pattern and
 * the disabled scroller, so it fixes where the list begins.
 */
#include "game/quiz/diploma/CityDiplomaToplist.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/diploma/DiplomaNodes.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using diploma_nodes::Sprite;
using scene::Art;
using scene::Child;
using scene::Label;

constexpr const char* kLocationField = "l";

}  // namespace

// Expects a freshly built row: the faded diploma and the own-row tint are set here but not set
// back, so a reused row would keep them.
void CityDiplomaToplistItem::SetData(const std::string& position, const std::string& name,
                                     const std::string& facebookId, int streak, int diploma,
                                     bool isMe) {
  if (Position) Position->text = position;
  if (Name) Name->text = name;
  if (Streak) Streak->text = std::to_string(streak);
  if (Diploma && !Diplomas.empty()) {
    // No diploma yet is drawn as the first sprite, bronze, at a quarter of its opacity instead of
    // leaving a gap.
    if (diploma < 1) {
      Diploma->sprite = Diplomas.front();
      Diploma->set_color({1, 1, 1, kNoDiplomaAlpha});
    } else {
      // Above the highest level shows the highest diploma.
      const int last = static_cast<int>(Diplomas.size());
      // Levels count from 1 and sprites from 0. With three sprites, level 2 picks index 1, silver,
      // and level 5 is cut to 3 and picks index 2, gold.
      Diploma->sprite = Diplomas[static_cast<size_t>(std::min(diploma, last) - 1)];
    }
  }
  // Without an id no picture is requested and the row keeps the image it was built with.
  if (Image && !facebookId.empty())
    Image->LoadImage(FacebookMethods::GetPictureURL(facebookId, kPictureSize, kPictureSize), {}, 1);
  if (isMe)
    if (auto* own = GetComponent<engine::SpriteRenderer>()) own->set_color(MeColor);
}

CityDiplomaToplistItem* CityDiplomaToplistItem::Build(engine::Transform* parent) {
  engine::GameObject* row = Child("CityDiplomaToplistItem", parent);
  // This renderer on the row itself is the one SetData tints for the player's own entry.
  row->AddComponent<engine::SpriteRenderer>();
  auto* item = row->AddComponent<CityDiplomaToplistItem>();
  engine::Transform* t = row->transform();
  item->Position = Label("Position", t, {-3.4f, 0, -0.01f});
  item->Name = Label("Name", t, {-0.6f, 0, -0.01f});
  // Names are the players' own: shown as typed, never read as markup.
  item->Name->richText = false;
  item->Streak = Label("Streak", t, {2.4f, 0, -0.01f});
  item->Diploma = Sprite("Diploma", t, {3.3f, 0, -0.01f});
  engine::SpriteRenderer* picture = Sprite("Picture", t, {-2.6f, 0, -0.01f});
  item->Image = picture->gameObject()->AddComponent<AsyncImageScript>();
  item->Image->Image = picture;
  item->Diplomas = {Art("DiplomaBronze"), Art("DiplomaSilver"), Art("DiplomaGold")};
  return item;
}

void CityDiplomaToplist::Start() {
  // Overwrites any LocationId set earlier, and must come before the request, which sends it as the
  // form field.
  LocationId = Player::Data().currentCityId;
  diploma_nodes::AskForList(*this, kScript,
                            FormFields{{kLocationField, std::to_string(LocationId)}}, kNoListLog,
                            destroyed_, [this](Json rows) { return BuildRows(std::move(rows)); });
}

engine::Routine CityDiplomaToplist::BuildRows(Json list) {
  co_await engine::NextFrame{};
  if (!ToplistTemplate) co_return;
  engine::Transform* parent = ToplistTemplate->transform()->parent();
  const engine::Vector3 origin = ToplistTemplate->transform()->localPosition();
  float y = origin.y;
  // Taken before the list is moved away below; the scroll decision still needs it.
  const size_t count = list.size();
  std::function<CityDiplomaToplistItem*(const Json&, int)> build = [&](const Json& entry, int) {
    CityDiplomaToplistItem* row = CityDiplomaToplistItem::Build(parent);
    // Must precede SetData, which reads MeColor when the entry is the player's own.
    row->MeColor = ToplistTemplate->MeColor;
    row->transform()->set_localPosition({origin.x, y, origin.z});
    row->transform()->set_localScale({1, 1, 1});
    y -= kRowStep;
    if (entry.is_object())
      row->SetData(JsonReader::String(entry, "position"), JsonReader::String(entry, "username"),
                   JsonReader::String(entry, "facebook_id"), JsonReader::Int(entry, "max_streak"),
                   JsonReader::Int(entry, "diploma"), JsonReader::Int(entry, "is_me") == 1);
    return row;
  };
  co_await diploma_nodes::BuildRowsPerFrame(std::move(list), kRowsPerFrame, std::move(build),
                                            rows_);
  co_await engine::NextFrame{};
  // Five rows or fewer leave the scroller disabled. With six, y goes from 2.4 down to 2.4 - 6 *
  // 1.1 = -4.2, one step below the last row; at unit scale, with the list at world height 0, the
  // scroll end is 4.2 - 2.75 = 1.45.
  if (count > static_cast<size_t>(kRowsShown))
    diploma_nodes::EnableScroll(ScrollScript.get(), parent, y);
  built_ = true;
}

engine::GameObject* CityDiplomaToplist::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kTemplateName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<CityDiplomaToplist>();
  engine::Ref<CityDiplomaToplist> self(popup);
  engine::Transform* t = root->transform();
  engine::GameObject* backdrop = Child("ToplistBackdrop", t, {0, 0, 1});
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {9, 8};

  // The list rests at the popup's middle, where its scroll end is counted
  // from.
  engine::GameObject* list = Child("ToplistList", t, {0, 0, -0.1f});
  // The height also sets the scroll range: EnableScroll subtracts half of it, so resizing the drag
  // area moves the scroll end.
  list->AddComponent<engine::BoxCollider2D>()->size = {8, 5.5f};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  scroll->set_enabled(false);
  popup->ScrollScript = scroll;
  CityDiplomaToplistItem* pattern = CityDiplomaToplistItem::Build(list->transform());
  pattern->transform()->set_localPosition({0, 2.4f, -0.05f});
  // The pattern is never shown; it only supplies parent, position and colour to BuildRows, which
  // builds its rows beside it.
  pattern->gameObject()->SetActive(false);
  popup->ToplistTemplate = pattern;

  engine::GameObject* close = Child("ToplistCloseButton", t, {4.1f, 3.7f, -0.2f});
  close->AddComponent<engine::SpriteRenderer>();
  close->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self->gameObject());
  });
  return root;
}

}  // namespace game
