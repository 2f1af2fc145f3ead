/*
 * Describes the friend popup and the chat, each of which can be up without the other. The callback
 * names what a control does and the header tells the friend's card, the slider's amount and any
 * coins sent. Until the popup has loaded, its controls get no text and the header says only that
 * it is loading.
 */
#include "FriendDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/arena/ChatPopup.h"
#include "game/passport/FriendPopupScript.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

// A missing label gives an empty text.
std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

// Inside the shown friend popup.
bool InPopup(const engine::GameObject& go) {
  // Walks up through the parents, starting with the object itself. Slider knobs and close buttons
  // are not peculiar to this popup, so the place in the tree decides whether they belong to it.
  for (engine::Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<game::FriendPopupScript>()) return true;
  return false;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  // Asked first, because the friend popup's close button has the same name and the chat needs no
  // friend popup behind it. Only a direct child of the chat counts.
  if (auto* chat = Shown<game::ChatPopup>();
      chat && go.name() == "CloseButton" && go.transform()->parent() == chat->transform())
    return std::string("closes the chat");
  game::FriendPopupScript* popup = Shown<game::FriendPopupScript>();
  if (!popup || !popup->Loaded || !InPopup(go)) return std::nullopt;
  // The same button has two texts, one before and one after the coins are sent.
  if (auto* send = go.GetComponent<game::FriendPopupSendButton>())
    return send->Sent ? std::string("the coins are sent")
                      : "sends " + popup->FriendName + " the slider's coins";
  if (go.GetComponent<game::SliderButtonScript>())
    return std::string("the coin slider's knob: drag it to choose the amount");
  if (go.GetComponent<game::FriendPopupChallengeButton>())
    return "challenges " + popup->FriendName + " to a duel";
  if (go.GetComponent<game::FriendPopupChatButton>())
    return "opens the chat with " + popup->FriendName;
  if (go.GetComponent<game::FriendPopupPassportButton>())
    return "opens " + popup->FriendName + "'s passport";
  if (go.name() == "CloseButton") return std::string("closes the friend popup");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> FriendScreenLines() {
  std::vector<std::string> lines;
  if (auto* popup = Shown<game::FriendPopupScript>()) {
    if (!popup->Loaded) {
      lines.push_back("Friend: loading");
    } else {
      lines.push_back("Friend: " + TextOf(popup->FriendNameText) + ", " +
                      TextOf(popup->FriendLocationText) + ", " + TextOf(popup->StarsText));
      if (popup->Slider)
        lines.push_back("  coins to send: " + std::to_string(popup->Slider->GetValue()) + " of " +
                        std::to_string(popup->Slider->MinValue) + " to " +
                        std::to_string(popup->Slider->MaxValue));
      // `true` takes in inactive children too, so the sent text is told even if its button has
      // been switched off.
      for (auto* send :
           popup->gameObject()->GetComponentsInChildren<game::FriendPopupSendButton>(true))
        if (send->Sent) lines.push_back("  " + TextOf(send->SentText));
    }
  }
  if (auto* chat = Shown<game::ChatPopup>())
    lines.push_back(TextOf(chat->Title) + ": " + TextOf(chat->WithText));
  return lines;
}

void AddFriendDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(FriendScreenLines);
}

}  // namespace trekvale
