/*
 * Runs the quest popup from opening to removal. Start reads the quest id and asks the backend;
 * render then picks a path from the reply: a locked talk, a pickup with its card, a dropoff that
 * completes the quest, or the view of a quest already taken. The popup is built with AllowShow
 * off, so a path has to turn it on or remove the popup, which would otherwise wait hidden on the
 * stack. Accepting and completing share PostQuest, which pays out and has the city refreshed.
 * Callbacks hold a Ref, because replies and pictures may come after the popup has gone.
 */
#include "game/activities/QuestPopupScript.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/SharedBundle.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/WwwManager.h"
#include "game/travel/TimelineController.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

constexpr int64_t kTutorialQuests[] = {48, 41};

// An entry that gives no text is dropped rather than kept as an empty speech, so the list may be
// shorter than the array, or empty.
std::vector<std::string> Speeches(const Json& list) {
  std::vector<std::string> out;
  for (const Json& t : list)
    if (auto s = JsonReader::ToString(t)) out.push_back(*s);
  return out;
}

// get_quest.php: "success" there and code 0.
bool Usable(const std::optional<Json>& reply) {
  // Only the key's presence is tested here; Succeeded reads its value.
  if (!reply || !reply->is_object() || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey))
    return false;
  const Json* code = JsonReader::Find(*reply, "code");
  return code && JsonReader::ToLong(*code) == 0;
}

// An accept or a delivery pays only when the backend says it succeeded: a
// refusal with "success" false has the key too.
bool Succeeded(const std::optional<Json>& reply) {
  if (!Usable(reply)) return false;
  const Json* success = JsonReader::Find(*reply, CurrencyReply::kSuccessKey);
  // Usable has already found the key, which is why the pointer is used without a test. A value
  // that is no readable bool counts as a refusal, so nothing is paid on it.
  return JsonReader::ToBool(*success).value_or(false);
}

bool OneOf(int64_t id, int64_t a, int64_t b) { return id == a || id == b; }

// The popup now open, kept in the world's state so that CloseOpen can reach it from the quest
// manager without a reference.
struct QuestPopupState {
  engine::Ref<QuestPopupScript> open;
};

engine::Ref<QuestPopupScript>& OpenPopup() {
  return engine::World::Current().State<QuestPopupState>().open;
}

}  // namespace

void QuestPopupScript::CloseOpen() {
  if (QuestPopupScript* popup = OpenPopup().get()) popup->Close();
}

void QuestPopupScript::Start() {
  // Registered before anything else, so the early removal below and a CloseOpen during the request
  // both find it.
  OpenPopup() = this;
  engine::PlayerPrefs::SetInt(kShownPref, 1);
  if (const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle()) {
    const auto id = bundle->find(kQuestIdKey);
    // A missing or unreadable id becomes 0, which the test for an id below 1 further down turns
    // into a removal.
    QuestId = id == bundle->end() ? 0 : JsonReader::ToLong(Json(id->second)).value_or(0);
    // The key's presence alone asks for the view, whatever its value.
    QuestShouldView = bundle->count(kShouldViewKey) > 0;
    // Both keys are used up here, so the next popup does not inherit this one's quest.
    ParameterPassing::ClearParameter(kQuestIdKey);
    ParameterPassing::ClearParameter(kShouldViewKey);
  }
  // Goes by the player's active quest, not by the QuestId just read, so it need not wait for the
  // reply.
  QuestManager::CancelButtonCheck(CancelButton.get());
  if (OneOf(QuestId, kTutorialQuests[0], kTutorialQuests[1]))
    engine::PlayerPrefs::SetInt(kHighlightsPref, 1);
  if (engine::GameObject* block = engine::GameObject::Find(kClickBlockObject))
    engine::Destroy(block);
  if (QuestId < 1) {
    Remove();
    return;
  }
  requestQuest();
}

// The request names only VIEW or PICKUP. The "type" in the reply decides what is shown, so a
// PICKUP request may well end in a dropoff.
void QuestPopupScript::requestQuest() {
  engine::Ref<QuestPopupScript> self = this;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kQuestScript,
      FormFields{{"q", std::to_string(QuestId)}, {"t", QuestShouldView ? "VIEW" : "PICKUP"}},
      [self](const std::optional<Json>& reply) {
        if (self) self->StartCoroutine(self->render(reply));
      });
}

void QuestPopupScript::AllowShow() {
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
}

void QuestPopupScript::Remove() {
  // Cleared only if the slot still names this popup; a newer one may have taken it over.
  if (OpenPopup().get() == this) OpenPopup().reset();
  // Shown or not, it leaves the stack, so the city is not held behind it.
  AllowShow();
  // Remove may be asked for again while the stack still holds the popup, for example by a reply
  // after a tap on close. The flag makes the later calls harmless.
  if (removing_) return;
  removing_ = true;
  // A quick reply asks inside the stack's block after the opening; the
  // stack closes it when the block ends.
  PopupsManager* stack = PopupsManager::Existing();
  // A popup on the stack must be closed by the stack, so that its entry goes too. One that is not
  // on it is simply destroyed.
  if (stack && std::any_of(stack->Popups.begin(), stack->Popups.end(),
                           [&](const auto& p) { return p.get() == gameObject(); }))
    stack->ClosePopup(gameObject(), false);
  else
    engine::Destroy(gameObject());
}

void QuestPopupScript::Close() { Remove(); }

// The reply is taken by value because the coroutine outlives the callback that starts it. A
// reference would dangle after the first wait, and `data` points into this copy.
engine::Routine QuestPopupScript::render(std::optional<Json> reply) {
  // Even a reply that arrives during Start is rendered a frame later, when Start has finished.
  co_await engine::NextFrame{};
  const Json* data = Usable(reply) ? JsonReader::Object(*reply, "data") : nullptr;
  if (!data) {
    // A refusal is the backend's word; a usable envelope without its quest
    // is a reply the game cannot use.
    if (Usable(reply)) WwwManager::ReportUnusableReply(kQuestScript, "its data is no quest");
    Remove();
    co_return;
  }
  // Copied into the member, since the talk's end, the card and the picture loads read it after
  // this coroutine and its reply have gone.
  quest = *data;
  CharacterName = JsonReader::String(quest, "character");
  PlayerName = JsonReader::String(quest, "user_name");
  PlayerFacebookId = JsonReader::String(quest, "user_facebook_id");
  if (Talker) Talker->SetNames(CharacterName, PlayerName);

  const Json* locked = JsonReader::Find(quest, "locked");
  // Only a JSON true locks the quest. A missing key, a number or a string goes on to the ordinary
  // types.
  if (locked && locked->is_boolean() && locked->get<bool>()) {
    AllowShow();
    co_await engine::WaitForSeconds(kViewWaitSeconds);
    // Neither PICKUP nor DROPOFF, so an Accept in this state would post nothing and just remove
    // the popup.
    QuestViewType = "LOCKED";
    const Json* talk = JsonReader::Array(quest, "requirement_failed_conversation");
    if (!talk) {
      engine::Debug::LogError(kNoLockedTalkLog);
      Remove();
      co_return;
    }
    TalkThen(*talk, &QuestPopupScript::Remove);
    co_return;
  }

  QuestViewType = JsonReader::String(quest, "type");
  if (QuestViewType == "PICKUP") {
    AllowShow();
    co_await engine::WaitForSeconds(kViewWaitSeconds);
    PickupView();
  } else if (QuestViewType == "DROPOFF") {
    AllowShow();
    co_await engine::WaitForSeconds(kViewWaitSeconds);
    DropoffView();
  } else if (QuestViewType == "VIEW") {
    // No AllowShow here, unlike the two types above: ViewView turns it on itself once its city
    // strip has been handled.
    ViewView();
  } else {
    // A popup that may never show would sit on the stack, hidden, and hold
    // the city behind it.
    engine::Debug::LogWarning(kUnknownViewLog + QuestViewType);
    Remove();
  }
}

void QuestPopupScript::SetLocationName() {
  const std::string name = JsonReader::String(quest, "location_name");
  if (name.empty()) return;
  // Relies on QuestViewType being set already; render does that before it calls a view.
  engine::TextLabel* label =
      QuestViewType == "VIEW" ? QuestViewLocationName.get() : QuestLocationName.get();
  if (label) label->text = name;
}

void QuestPopupScript::PickupView() {
  // A pickup without a conversation is not refused, unlike a dropoff: the talker gets an empty
  // list.
  const Json* talk = JsonReader::Array(quest, "pickup_conversation");
  engine::Ref<QuestPopupScript> self = this;
  if (Talker) {
    Talker->gameObject()->SetActive(true);
    // The last argument is false for quests 1 and 37, the same two whose card loses its No button
    // in PickupAnswered.
    Talker->Talk(
        JsonReader::String(quest, "character_image_url"),
        talk ? Speeches(*talk) : std::vector<std::string>{},
        [self](bool yes) {
          if (self) self->PickupAnswered(yes);
        },
        true, !OneOf(QuestId, QuestManager::kFirstQuest, QuestManager::kSecondCityQuest));
  }
  // Strip and location name go onto the card now, while it is still hidden behind the talk.
  AddCityStrip(QuestCitiesContainer.get());
  SetLocationName();
}

void QuestPopupScript::PickupAnswered(bool yes) {
  // Nothing is posted on a no, so the backend's quest state is left as it was.
  if (!yes) {
    Remove();
    return;
  }
  if (Talker) Talker->gameObject()->SetActive(false);
  // These two quests cannot be declined: the No button goes and the Yes button moves to its centre
  // position.
  if (OneOf(QuestId, QuestManager::kFirstQuest, QuestManager::kSecondCityQuest)) {
    if (NoButton) NoButton->SetActive(false);
    if (YesButton) YesButton->transform()->set_localPosition(yesButtonCenter);
  }
  if (QuestTitle) QuestTitle->text = JsonReader::String(quest, "title");
  if (QuestDescription) QuestDescription->text = JsonReader::String(quest, "description");
  if (QuestCharacterName) QuestCharacterName->text = CharacterName;
  if (QuestCharacterImage && JsonReader::Has(quest, "character_image_url")) {
    QuestCharacterImage->SetPivot({0.5f, 0});
    engine::Ref<QuestPopupScript> self = this;
    LoadPicture(QuestCharacterImage.get(), "character_image_url", [self] {
      // The shadow copies the character.
      if (!self || !self->QuestCharacterImageShadow || !self->QuestCharacterImage->Image) return;
      // Copied only after the load, when the sprite and its fitted scale are known.
      engine::SpriteRenderer* picture = self->QuestCharacterImage->Image.get();
      self->QuestCharacterImageShadow->sprite = picture->sprite;
      self->QuestCharacterImageShadow->transform()->set_localScale(
          picture->transform()->localScale());
    });
  }
  LoadPicture(QuestObjectImage.get(), "object_image_url");
  LoadPicture(QuestRewardImage.get(), "reward_image_url");
  AllowShow();
  // Nothing has been accepted yet. The card asks once more, and its Yes button is what reaches
  // Accept.
  if (QuestContainer) QuestContainer->SetActive(true);
}

void QuestPopupScript::DropoffView() {
  const Json* talk = JsonReader::Array(quest, "dropoff_conversation");
  // With nothing to say there is no talk whose end could complete the quest, so the popup leaves
  // without posting the delivery.
  if (!talk) {
    engine::Debug::LogWarning(kNoDropoffTalkLog);
    Remove();
    return;
  }
  // There is no yes or no at a dropoff: the end of the talk itself delivers the quest.
  TalkThen(*talk, &QuestPopupScript::completeQuest);
  SetLocationName();
}

// `then` is the member to run when the talk ends; the answer flag is ignored. It is called through
// a Ref, so a popup destroyed during the talk is not touched.
void QuestPopupScript::TalkThen(const Json& talk, void (QuestPopupScript::*then)()) {
  if (!Talker) return;
  engine::Ref<QuestPopupScript> self = this;
  Talker->gameObject()->SetActive(true);
  Talker->Talk(
      JsonReader::String(quest, "character_image_url"), Speeches(talk),
      [self, then](bool) {
        if (QuestPopupScript* popup = self.get()) (popup->*then)();
      },
      false);
}

void QuestPopupScript::ViewView() {
  // Kept for CancelQuest, which puts it into the text of its question.
  pickupLocationName = JsonReader::String(quest, "pickup_location_name");
  if (QuestViewDescription)
    QuestViewDescription->text = JsonReader::String(quest, "quest_description");
  LoadPicture(QuestViewObjectImage.get(), "object_image_url");
  LoadPicture(QuestViewRewardImage.get(), "reward_image_url");
  engine::Ref<QuestPopupScript> self = this;
  // The view shows once the strip has been handled, loaded or not, because AddCityStrip reports
  // both cases. A popup closed during the load is already marked as removing and stays hidden.
  AddCityStrip(QuestViewCitiesContainer.get(), [self] {
    if (!self || self->removing_) return;
    self->AllowShow();
    if (self->QuestViewContainer) self->QuestViewContainer->SetActive(true);
  });
  SetLocationName();
}

void QuestPopupScript::LoadPicture(AsyncImageScript* image, const char* key,
                                   std::function<void()> loaded) const {
  // With an empty address or no image nothing is loaded and `loaded` never runs, so a step that
  // must happen cannot hang on it.
  const std::string url = JsonReader::String(quest, key);
  if (image && !url.empty()) image->LoadImage(url, std::move(loaded));
}

void QuestPopupScript::AddCityStrip(engine::GameObject* container, std::function<void()> handled) {
  engine::Ref<QuestPopupScript> self = this;
  // The asset may arrive after the container was destroyed, so it is held by a Ref and tested
  // again before use.
  engine::Ref<engine::GameObject> holder = container;
  // The strip names its children by city: location_id 12 looks for the prefix followed by "12".
  const std::string city =
      kCityChildPrefix + std::to_string(JsonReader::Long(quest, "location_id"));
  StartCoroutine(TrekvaleManager::GetAsset(
      kSharedBundle, kCityStripAsset,
      [self, holder, city, handled = std::move(handled)](const engine::Prefab& prefab) {
        if (!self) return;
        // Stays null without the asset or the container. The strip is then left out, but `handled`
        // still runs below.
        engine::GameObject* strip =
            prefab && holder ? engine::Instantiate(prefab, holder->transform()) : nullptr;
        if (strip) {
          strip->transform()->set_localScale({1, 1, 1});
          strip->transform()->set_localPosition({0, 0, 0});
          // The strip takes over the container's draw order, unless it brings a SetSortingOrder of
          // its own.
          if (auto* order = holder->GetComponent<SetSortingOrder>();
              order && !strip->GetComponent<SetSortingOrder>())
            strip->AddComponent<SetSortingOrder>()->sortingOrder = order->sortingOrder;
          // Only the child of the quest's city is switched on. If none has that name, the strip
          // stays as it was loaded.
          if (engine::Transform* shown = strip->transform()->Find(city))
            shown->gameObject()->SetActive(true);
        }
        if (handled) handled();
      }));
}

// Shared by accepting and delivering; `accept` chooses how the rewards are shown. The timeline is
// dropped before the request goes out, so it is asked for again even if the request fails.
void QuestPopupScript::PostQuest(const char* script, bool accept) {
  // The timeline shows quests: the next showing asks for it again.
  TimelineController::Model().reset();
  engine::Ref<QuestPopupScript> self = this;
  const std::string name = script;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + script, FormFields{{"q", std::to_string(QuestId)}},
      [self, accept](const std::optional<Json>& reply) {
        if (!self || !reply) return;
        if (Succeeded(reply)) {
          const int64_t item = JsonReader::Long(*reply, "received_item_id");
          const int64_t coins = JsonReader::Long(*reply, "received_coins");
          const int64_t tickets = JsonReader::Long(*reply, "received_tickets");
          // With item 5 and 100 coins in the reply, accepting shows the item alone, while a
          // delivery shows the item and the coins.
          if (accept) {
            // One reward on accepting: the first that applies.
            if (item >= 1)
              ReceivedItemScript::ReceivedItem(item, ReceivedItemType::ITEM);
            else if (coins >= 1)
              ReceivedItemScript::ReceivedItem(coins, ReceivedItemType::COINS);
            else if (tickets >= 1)
              ReceivedItemScript::ReceivedItem(tickets, ReceivedItemType::TICKETS);
            // Set on every successful accept, with or without a reward.
            engine::PlayerPrefs::SetInt(kAcceptedPref, 1);
          } else {
            if (item > 0) ReceivedItemScript::ReceivedItem(item, ReceivedItemType::ITEM);
            if (coins > 0) {
              ReceivedItemScript::ReceivedItem(coins, ReceivedItemType::COINS);
              CurrencyManager::LogCoinsReceived(coins, CurrencyReasons::Quest);
            }
            if (tickets > 0) {
              ReceivedItemScript::ReceivedItem(tickets, ReceivedItemType::TICKETS);
              CurrencyManager::LogTicketsReceived(tickets, CurrencyReasons::Quest);
            }
          }
          // Only a success changes the city. The hiding runs as the manager's own coroutine, so
          // removing this popup right after does not cut it short.
          if (QuestManager* quests = QuestManager::Instance()) quests->HidePinPointAndRefresh();
        }
        // A refusal ends here as well: the popup goes, with nothing paid and the character left
        // standing.
        self->Remove();
      });
}

// What the card's Yes button runs. The reply's type decides between taking the quest and
// delivering it; any other type only closes the popup.
void QuestPopupScript::Accept() {
  if (QuestViewType == "PICKUP") {
    PostQuest(kAcceptScript, true);
  } else if (QuestViewType == "DROPOFF") {
    PostQuest(kCompleteScript, false);
  } else {
    Remove();
  }
}

void QuestPopupScript::completeQuest() {
  // The end of the talk may deliver only once, so a repeated call posts nothing.
  if (_completed) return;
  _completed = true;
  PostQuest(kCompleteScript, false);
}

void QuestPopupScript::CancelQuest() {
  std::string text = TrekvaleManager::GetTranslatedTerm(kCancelTextTerm);
  // Only the first mark is replaced by the pickup city's name. A text without the mark is shown as
  // it stands.
  if (const size_t at = text.find(kStartCityMark); at != std::string::npos)
    text.replace(at, std::string(kStartCityMark).size(), pickupLocationName);
  cancelQuestDescriptionText = text;
  // Yes looks the quest manager up at that moment and captures nothing from this popup, so it
  // works even if the popup has gone. The manager closes an open quest popup itself when its reply
  // comes.
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kCancelTitleTerm), text,
                        TrekvaleManager::GetTranslatedTerm(kYesTerm),
                        [] {
                          if (QuestManager* quests = QuestManager::Instance())
                            quests->CancelQuest();
                        },
                        TrekvaleManager::GetTranslatedTerm(kNoTerm), {});
}

void QuestButtonScript::Awake() { Handle(messages::kClicked, &QuestButtonScript::Clicked); }

void QuestButtonScript::Clicked() {
  // A quick second tap must not post the accept twice, and nothing here sets the flag back.
  if (clicked || !QuestPopup) return;
  clicked = true;
  QuestPopup->Accept();
}

}  // namespace game

namespace game {
namespace {

// An empty text gives a button without a label, for areas that only catch taps or get their label
// from the caller.
engine::GameObject* DrawnButton(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at, engine::Vector2 size, const std::string& text) {
  engine::GameObject* go = scene::Button(name, parent, at, size);
  // Drawn, so the popup's draw order lifts it over the shade and a tap
  // reaches it.
  go->AddComponent<engine::SpriteRenderer>();
  if (!text.empty()) scene::Label("Text", go->transform(), {0, 0, 0}, text);
  return go;
}

constexpr const char* kSilhouette = "QuestPlayerSilhouette";
constexpr const char* kBubbleSprite = "QuestSpeechBubble";
constexpr float kBubbleWidth = 4.2f;
// Line height 0.3: one short line fits the smallest bubble.
constexpr float kSpeechFontSize = 0.25f;
constexpr int kTalkOrder = 1;
constexpr int kCardOrder = 2;

// A remote picture fitted into a box of that size; `placeholder` names the
// sprite shown before one comes.
AsyncImageScript* Picture(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                          engine::Vector2 box, const std::string& placeholder = "") {
  // Picture and box share parent and position, so the picture is fitted around the point the
  // caller names.
  engine::GameObject* go = scene::Child(name, parent, at);
  auto* image = go->AddComponent<AsyncImageScript>();
  image->Image = scene::SpriteOrBlank(go, placeholder, kCardOrder);
  // The box is a sibling, so the fitted scale of the picture leaves it be.
  auto* frame = scene::SpriteOrBlank(scene::Child(name + "Box", parent, at), "", 0);
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = box;
  // Only the box's size is needed, for measuring, so its renderer stays off.
  frame->set_enabled(false);
  image->MeasureImage = frame;
  return image;
}

// A typewriter that starts at once: the bubble's tween is the pause.
TextMeshProWriter* Writer(engine::TextLabel* label) {
  auto* writer = label->gameObject()->AddComponent<TextMeshProWriter>();
  writer->Text = label;
  writer->Delay = 0;
  return writer;
}

// Takes any callable, so a button can act through a captured Ref without a script of its own.
template <typename F>
void OnTap(engine::GameObject* button, F f) {
  button->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(f));
}

}  // namespace

// Builds the popup with talk, card and view side by side under one root, all three inactive. The
// later steps switch on the one they need: PickupView or TalkThen the talk, PickupAnswered the
// card and ViewView the view.
engine::GameObject* QuestPopupScript::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  // Inactive until the end, so no part of the popup is active while references are still being
  // set.
  root->SetActive(false);
  // Being active is not enough to show: the popup waits hidden until the reply has picked a path
  // that calls AllowShow.
  root->AddComponent<Popup>()->AllowShow = false;
  auto* popup = root->AddComponent<QuestPopupScript>();
  // The tap handlers below capture this Ref rather than the raw pointer, so a tap after the popup
  // was destroyed does nothing.
  engine::Ref<QuestPopupScript> self = popup;
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {6, 6});

  // The conversation: the character speaks on the left, the player answers
  // on the right; both wait off screen until they step in.
  GameObject* talk = scene::Child("Talker", root, {0, 0, 0}, false);
  auto* talker = talk->AddComponent<QuestTalkScript>();
  popup->Talker = talker;
  talker->QuestPopup = popup;
  GameObject* character =
      scene::Child("CharacterContainer", talk->transform(), {-QuestTalkScript::kOutX, -0.4f, 0});
  // Starts at the scale of the one who is not speaking.
  character->transform()->set_localScale(
      {QuestTalkScript::kBackScale, QuestTalkScript::kBackScale, 1});
  talker->CharacterContainer = character;
  talker->Image = Picture("CharacterImage", character->transform(), {0, -1.6f, 0}, {1.6f, 2.4f});
  talker->CharacterName = scene::Label("CharacterName", character->transform(), {0, -2, 0});
  GameObject* player =
      scene::Child("PlayerContainer", talk->transform(), {QuestTalkScript::kOutX, -0.4f, 0});
  talker->PlayerContainer = player;
  talker->PlayerSilouhette =
      Picture("PlayerSilouhette", player->transform(), {0, -1.6f, 0}, {1.4f, 1.4f}, kSilhouette);
  talker->PlayerName = scene::Label("PlayerName", player->transform(), {0, -2, 0});
  auto* bubble = scene::SpriteOrBlank(
      scene::Child("CharacterTextBubble", talk->transform(), {-0.4f, 1.5f, 0.05f}), kBubbleSprite,
      kTalkOrder);
  bubble->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  bubble->size = {kBubbleWidth, QuestTalkScript::kBubbleMinHeight};
  talker->CharacterTextBubble = bubble;
  talker->CharacterText = scene::Label("CharacterText", talk->transform(), {-0.4f, 1.5f, 0});
  talker->CharacterText->fontSize = kSpeechFontSize;
  talker->CharacterWriter = Writer(talker->CharacterText.get());
  // Measured, never shown.
  talker->CharacterTextMeassure = scene::Label("CharacterTextMeassure", talk->transform(),
                                               {-0.4f, 1.5f, 0}, "", kSpeechFontSize);
  // Has the same font size as the shown speech, so what it measures holds for the bubble's text.
  // Switching off its drawing leaves the object in place.
  talker->CharacterTextMeassure->set_enabled(false);
  talker->PlayerText = scene::Label("PlayerText", talk->transform(), {1, -1.3f, 0});
  talker->PlayerWriter = Writer(talker->PlayerText.get());
  // At 5 by 1.6 it is wider than the 4.2 of the bubble, so the tap for the next speech need not
  // hit the bubble itself.
  GameObject* next =
      DrawnButton("NextBubbleButton", talk->transform(), {0, 0.6f, 0}, {5, 1.6f}, "");
  engine::Ref<QuestTalkScript> talkRef = talker;
  OnTap(next, [talkRef] {
    if (talkRef) talkRef->NextBubble();
  });
  talker->NextBubbleButton = next;
  for (const char* name : {"AnswerYes", "AnswerNo"}) {
    // The first answer lies at -2, the second at -2.86. With a height of 0.7 that leaves a gap of
    // 0.16 between them.
    const float y = talker->AnswerButtons.empty() ? -2.0f : -2.86f;
    GameObject* b = DrawnButton(name, talk->transform(), {1.5f, y, -1}, {2.5f, 0.7f}, "");
    auto* answer = b->AddComponent<QuestConversationAnswerButton>();
    answer->QuestTalk = talker;
    answer->Text = scene::Label("Text", b->transform(), {0, 0, 0});
    // Hidden at first, so no answer can be tapped when the talk opens.
    b->SetActive(false);
    talker->AnswerButtons.emplace_back(answer);
  }

  // The card after a yes.
  GameObject* card = scene::Child("QuestContainer", root, {0, 0, 0}, false);
  popup->QuestContainer = card;
  popup->QuestTitle = scene::Label("QuestTitle", card->transform(), {0, 2.2f, 0});
  popup->QuestCharacterName = scene::Label("QuestCharacterName", card->transform(), {0, 1.6f, 0});
  popup->QuestDescription = scene::Label("QuestDescription", card->transform(), {0, 0.8f, 0});
  popup->QuestLocationName = scene::Label("QuestLocationName", card->transform(), {0, 0, 0});
  popup->QuestCharacterImage =
      Picture("QuestCharacterImage", card->transform(), {-1.9f, -0.4f, -0.01f}, {1, 1.6f});
  // Drawn one order below the card's pictures and a little further back, so the shadow never
  // covers the character. PickupAnswered gives it the character's sprite and scale after the load.
  popup->QuestCharacterImageShadow = scene::Sprite(
      scene::Child("QuestCharacterImageShadow", card->transform(), {-1.8f, -0.4f, 0.01f}),
      QuestPinpointScript::kShadowSprite, kCardOrder - 1);
  popup->QuestCharacterImageShadow->set_color({0, 0, 0, 0.35f});
  popup->QuestObjectImage =
      Picture("QuestObjectImage", card->transform(), {-0.6f, -1.2f, 0}, {0.8f, 0.8f});
  popup->QuestRewardImage =
      Picture("QuestRewardImage", card->transform(), {0.6f, -1.2f, 0}, {0.8f, 0.8f});
  popup->QuestCitiesContainer =
      scene::Child("QuestCitiesContainer", card->transform(), {0, -0.4f, 0});
  // Yes and No stand mirrored at 1.2 and -1.2. For the quests that cannot be declined,
  // PickupAnswered moves Yes to yesButtonCenter.
  GameObject* yes = DrawnButton("YesButton", card->transform(), {1.2f, -2.56f, -0.1125f},
                                {1.8f, 0.8f}, TrekvaleManager::GetTranslatedTerm(kYesTerm));
  // Yes gets a script with a flag against double taps, because it posts to the backend. No needs
  // none, since Remove puts up with repeated calls.
  yes->AddComponent<QuestButtonScript>()->QuestPopup = popup;
  popup->YesButton = yes;
  GameObject* no = DrawnButton("NoButton", card->transform(), {-1.2f, -2.56f, -0.1125f},
                               {1.8f, 0.8f}, TrekvaleManager::GetTranslatedTerm(kNoTerm));
  OnTap(no, [self] {
    if (self) self->Remove();
  });
  popup->NoButton = no;

  // The active quest's view.
  GameObject* view = scene::Child("QuestViewContainer", root, {0, 0, 0}, false);
  popup->QuestViewContainer = view;
  popup->QuestViewDescription =
      scene::Label("QuestViewDescription", view->transform(), {0, 1.2f, 0});
  popup->QuestViewLocationName =
      scene::Label("QuestViewLocationName", view->transform(), {0, 0.4f, 0});
  popup->QuestViewCitiesContainer =
      scene::Child("QuestViewCitiesContainer", view->transform(), {0, 2, 0});
  popup->QuestViewObjectImage =
      Picture("QuestViewObjectImage", view->transform(), {-0.8f, -0.5f, 0}, {0.8f, 0.8f});
  popup->QuestViewRewardImage =
      Picture("QuestViewRewardImage", view->transform(), {0.8f, -0.5f, 0}, {0.8f, 0.8f});
  GameObject* cancel = DrawnButton("CancelButton", view->transform(), {0, -1.5f, 0}, {2.2f, 0.8f},
                                   TrekvaleManager::GetTranslatedTerm(kCancelTitleTerm));
  // Only opens the question; the quest is cancelled after a yes there.
  OnTap(cancel, [self] {
    if (self) self->CancelQuest();
  });
  // Start hands this button to CancelButtonCheck, which destroys it while quest 1 or 37 is the
  // active one.
  popup->CancelButton = cancel;

  // Sits on the root and not in one of the three parts, so the popup can be closed during the
  // talk, on the card and in the view.
  GameObject* close =
      DrawnButton("CloseButton", root->transform(), {2.6f, 2.6f, 0}, {0.8f, 0.8f}, "");
  OnTap(close, [self] {
    if (self) self->Remove();
  });
  root->SetActive(true);
  return root;
}

}  // namespace game
