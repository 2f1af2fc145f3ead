#pragma once
// Small builders shared by the city diploma's templates besides the scene
// kit: a sprite and a bar; and what its two lists share: the reading of
// their reply and the building of their rows a few per frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/JsonReader.h"
#include "game/common/SceneKit.h"
#include "game/net/WwwManager.h"
#include "game/ui/ListScrollScript.h"

namespace game::diploma_nodes {

inline engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent,
                                      engine::Vector3 at = {0, 0, 0}) {
  return scene::Child(name, parent, at)->AddComponent<engine::SpriteRenderer>();
}

// A sliced sprite whose width is a bar's fill.
inline engine::SpriteRenderer* Bar(const std::string& name, engine::Transform* parent,
                                   engine::Vector3 at, float width, float height) {
  engine::SpriteRenderer* bar = Sprite(name, parent, at);
  bar->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  bar->size = {width, height};
  return bar;
}

// Lets a built list scroll down to the row position y (local to the rows'
// parent): its end is that point's world height taken up, less half the
// drag area's height.
inline void EnableScroll(ListScrollScript* scroll, engine::Transform* rowsParent, float y) {
  if (!scroll || !rowsParent) return;
  float half = 0;
  if (auto* area = scroll->GetComponent<engine::BoxCollider2D>())
    half = area->size.y * 0.5f * scroll->transform()->lossyScale().y;
  scroll->MaxScroll = -rowsParent->TransformPoint({0, y, 0}).y - half;
  scroll->set_enabled(true);
}

// The entries of a list's reply; none when the reply holds no list: then
// the list logs `noListLog` and closes, and `closed` keeps it from reading
// a later reply.
inline const Json* ListOrClose(const std::optional<Json>& reply, engine::Behaviour& list,
                               const char* noListLog, bool& closed) {
  if (closed) return nullptr;
  const Json* data = reply ? JsonReader::Array(*reply, "data") : nullptr;
  // A list of anything but entries is no list.
  const bool entries =
      data && data->is_array() &&
      std::all_of(data->begin(), data->end(), [](const Json& entry) { return entry.is_object(); });
  if (!reply || !JsonReader::Bool(*reply, "success") || !entries) {
    engine::Debug::LogWarning(noListLog);
    closed = true;
    engine::Destroy(list.gameObject());
    return nullptr;
  }
  return data;
}

// Asks `script` for a list's entries and starts `rows` on them; a reply
// without them closes the list as ListOrClose does.
inline void AskForList(engine::Behaviour& list, const char* script,
                       std::optional<FormFields> fields, const char* noListLog, bool& closed,
                       std::function<engine::Routine(Json)> rows) {
  engine::Ref<engine::Behaviour> self(&list);
  bool* closedFlag = &closed;
  WwwManager::DoPostJson(WwwManager::API_URL() + script, std::move(fields),
                         [self, closedFlag, script, noListLog,
                          rows = std::move(rows)](const std::optional<Json>& reply) {
                           if (!self) return;
                           const bool wasClosed = *closedFlag;
                           if (const Json* data = ListOrClose(reply, *self, noListLog, *closedFlag))
                             self->StartCoroutine(rows(*data));
                           else if (reply && !wasClosed)
                             // None came with its popup already; an object without the list is
                             // told here, or the list would just vanish.
                             WwwManager::ReportUnusableReply(script, "no list in the reply");
                         });
}

// One row per entry, made by `build` (from the entry and its index), then
// shown and kept in `rows`; a frame passes after the first row and after
// every `perFrame`th one, so a long list is built over some frames.
template <class Row>
engine::Routine BuildRowsPerFrame(Json entries, int perFrame,
                                  std::function<Row*(const Json&, int)> build,
                                  std::vector<engine::Ref<Row>>& rows) {
  int i = 0;
  for (const Json& entry : entries) {
    Row* row = build(entry, i);
    row->gameObject()->SetActive(true);
    rows.emplace_back(row);
    if (i % perFrame == 0) co_await engine::NextFrame{};
    ++i;
  }
}

}  // namespace game::diploma_nodes
