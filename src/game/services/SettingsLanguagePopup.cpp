/*
 * Fetches the languages, shows them as scrolling rows and hands back the chosen one on closing.
 * ShowSelect posts the request and Show copies the template row for each language; ScrollSetUp
 * then measures the rows after a wait and enables the scroller. From then on Update starts Snap
 * when the pointer is released, and both Snap and a tapped row go through Select. Close reports
 * the choice at once, while Closing removes the rows after a delay and leaves the popup ready to
 * be shown again.
 */
#include "game/services/SettingsLanguagePopup.h"

#include <limits>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/ui/ListScrollScript.h"

namespace game {

std::optional<SettingsLanguagePopup::Items> SettingsLanguagePopup::ReadLocales(
    const std::optional<Json>& reply) {
  const Json* data = reply ? JsonReader::Find(*reply, "data") : nullptr;
  if (!data || !data->is_array()) return std::nullopt;
  Items items;
  for (const Json& entry : *data) {
    // One entry that is not an object rejects the whole reply, while an empty array passes as an
    // empty list.
    if (!entry.is_object()) return std::nullopt;
    const auto text = [&entry](const char* key) {
      const Json* value = JsonReader::Find(entry, key);
      return value ? JsonReader::ToString(*value).value_or("") : std::string();
    };
    // A missing code reads as an empty string, so of several entries without one only the first is
    // kept.
    const std::string code = text("code");
    // The first name of a code stands, in list order.
    bool known = false;
    for (const auto& item : items) known = known || item.first == code;
    if (!known) items.emplace_back(code, text("name"));
  }
  return items;
}

void SettingsLanguagePopup::SetClose(bool value) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetBool(kCloseParameter, value);
}

void SettingsLanguagePopup::ShowSelect(SelectedCallback callback) {
  selectedCallback = std::move(callback);
  // The reply may come after the popup is gone, so the callback checks this reference before it
  // touches the object.
  engine::Ref<SettingsLanguagePopup> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kScript, FormFields{}, [self](const std::optional<Json>& reply) {
        if (!self) return;
        const auto items = ReadLocales(reply);
        if (!items) {
          engine::Debug::LogWarning(std::string(kNoListLog) + kScript + ": " +
                                    (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
          // Without a reply the request client has told the player already.
          if (reply) WwwManager::ReportUnusableReply(kScript, "no list of languages");
          return;
        }
        self->Show(*items, engine::LocalizationManager::CurrentLanguageCode());
      });
}

void SettingsLanguagePopup::Show(const Items& items, const std::string& selectedLocale) {
  SetClose(false);
  closing_ = false;
  if (SelectListItemTemplate) {
    engine::Transform* parent = SelectListItemTemplate->transform()->parent();
    for (size_t i = 0; i < items.size(); ++i) {
      SettingsLanguageItem* row = SettingsLanguageItem::CopyOf(*SelectListItemTemplate, parent);
      row->LanguageCode = items[i].first;
      row->LanguageName = items[i].second;
      if (row->Text) row->Text->text = items[i].second;
      row->transform()->set_localScale({1, 1, 1});
      // Rows run downwards from the list's origin: the third one, i = 2, sits at y = -2.5.
      row->transform()->set_localPosition({0, -kRowStep * static_cast<float>(i), kRowZ});
      row->gameObject()->SetActive(true);
      SelectListItems.emplace_back(row);
    }
  }
  gameObject()->SetActive(true);
  StartCoroutine(ScrollSetUp(selectedLocale));
}

engine::Routine SettingsLanguagePopup::ScrollSetUp(std::string selectedLocale) {
  co_await Yielders::Get(kSetUpSeconds);
  if (SelectListItems.empty()) co_return;
  // The first row stands in when no row has the selected locale's code.
  SelectedItem = SelectListItems.front();
  for (const auto& row : SelectListItems) {
    if (!row) continue;
    if (!row->tapCollider) row->tapCollider = row->gameObject()->GetComponent<engine::Collider2D>();
    // The scroll offset is the negated height: a row at y = -2.5 needs the list moved up by 2.5 to
    // reach y = 0.
    row->WorldYOffset = -row->transform()->position().y;
    if (row->LanguageCode == selectedLocale) SelectedItem = row;
  }
  co_await Yielders::Get(kEnableSeconds);
  if (!Scroller) co_return;
  Scroller->set_enabled(true);
  if (SelectListItems.back()) Scroller->MaxScroll = SelectListItems.back()->WorldYOffset;
  if (SelectedItem) Scroller->AnimateTo(SelectedItem->WorldYOffset, 0);
}

void SettingsLanguagePopup::Select(SettingsLanguageItem* item) {
  SelectedItem = item;
  if (item && Scroller) Scroller->AnimateTo(item->WorldYOffset, 0);
}

void SettingsLanguagePopup::Update() {
  if (!Scroller || !Scroller->enabled() || closing_) return;
  if (engine::Input::GetMouseButton(0)) {
    mouseWasDown = true;
  } else if (mouseWasDown) {
    mouseWasDown = false;
    StartCoroutine(Snap());
  }
}

engine::Routine SettingsLanguagePopup::Snap() {
  co_await Yielders::Get(kSnapSeconds);
  // The popup may have begun to close during the wait, and a late snap would then change the
  // selection.
  if (!SelectItemOverlay || closing_) co_return;
  const engine::Vector3 centre = SelectItemOverlay->transform()->position();
  SettingsLanguageItem* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& row : SelectListItems) {
    if (!row) continue;
    const engine::Vector3 p = row->transform()->position();
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    // The squared distance orders the rows just as the true one would, so no root is needed.
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = row.get();
    }
  }
  if (nearest) Select(nearest);
}

void SettingsLanguagePopup::Close() {
  // A second tap during the closing delay stops here, so the callback runs once per closing.
  if (closing_ || !gameObject()->activeInHierarchy()) return;
  closing_ = true;
  // Without rows nothing was chosen, so nothing is reported.
  if (selectedCallback && SelectedItem)
    selectedCallback(SelectedItem->LanguageCode, SelectedItem->LanguageName);
  if (Scroller) Scroller->Reset();
  mouseWasDown = false;
  SetClose(true);
  StartCoroutine(Closing());
}

engine::Routine SettingsLanguagePopup::Closing() {
  co_await Yielders::Get(kCloseSeconds);
  for (const auto& row : SelectListItems)
    if (row) engine::Destroy(row->gameObject());
  SelectListItems.clear();
  SelectedItem = nullptr;
  // ScrollSetUp measures world positions, so a scroll left over from this showing would shift
  // every offset of the next.
  if (Scroller) Scroller->transform()->set_localPosition({0, 0, 0});
  SetClose(false);
  closing_ = false;
  // The routine ends with the popup.
  gameObject()->SetActive(false);
}

}  // namespace game
