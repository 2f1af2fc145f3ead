/*
 * Puts the three popups around asking friends for coins into words for the text view: the list of
 * requests and friends, the question before asking, and the request to be answered. Control first
 * finds out which popup an object belongs to and then names the action by the component or name it
 * carries. AskForCoinsScreenLines prints a block for each popup that is shown, so several can
 * follow one another. Nothing is stored between calls.
 */
#include "AskForCoinsDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/passport/AskForCoinsScript.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

// Climbs from go itself up to the root, so the popup's own object counts as inside. The popup must
// not be null.
template <typename T>
bool Inside(const engine::GameObject& go, T* popup) {
  for (const engine::Transform* t = go.transform(); t; t = t->parent())
    if (t == popup->transform()) return true;
  return false;
}

// A slider at 40 that runs from 10 to 100 gives "  coins to give: 40 of 10 to 100".
std::string SliderLine(const engine::Ref<game::SliderScript>& slider, const char* what) {
  if (!slider) return {};
  return std::string("  ") + what + ": " + std::to_string(slider->GetValue()) + " of " +
         std::to_string(slider->MinValue) + " to " + std::to_string(slider->MaxValue);
}

std::optional<std::string> Control(const engine::GameObject& go) {
  // The send popup and the question are tried before the list. Once an object is found inside one
  // of them, an unknown control ends in nullopt instead of falling through, so a CloseButton is
  // told for the popup it sits in.
  if (auto* send = Shown<game::AskForCoinsSendScript>(); send && Inside(go, send)) {
    if (go.GetComponent<game::AskForCoinsSendYesButton>())
      return "gives " + send->Name + " the slider's coins (asks to confirm)";
    if (go.name() == "HangUpButton") return "declines " + send->Name + "'s request";
    if (go.GetComponent<game::SliderButtonScript>())
      return std::string("the coin slider's knob: drag it to choose the amount");
    if (go.name() == "CloseButton") return std::string("closes the request");
    return std::nullopt;
  }
  // The same knob component serves both sliders; which popup it sits in decides the branch, not
  // the knob.
  if (auto* confirm = Shown<game::AskForCoinsConfirmScript>(); confirm && Inside(go, confirm)) {
    if (go.GetComponent<game::AskForCoinsConfirmYesButton>())
      return "asks " + confirm->Name + " for the slider's coins";
    if (go.GetComponent<game::SliderButtonScript>())
      return std::string("the coin slider's knob: drag it to choose the amount");
    if (go.name() == "CloseButton") return std::string("closes the question");
    return std::nullopt;
  }
  auto* popup = Shown<game::AskForCoinsScript>();
  if (!popup || !Inside(go, popup)) return std::nullopt;
  // A button whose Friend is not set yet gets no words from this branch.
  if (auto* button = go.GetComponent<game::AskForCoinsFriendButton>(); button && button->Friend)
    return "asks " + button->Friend->friend_.Name + " for coins";
  if (auto* cell = go.GetComponent<game::AskForCoinsRequestItem>())
    return "answers " + cell->request.FromName + "'s request for " +
           std::to_string(cell->request.RequestedCoins) + " coins";
  if (auto* cell = go.GetComponent<game::AskForCoinsInvitableFriendItem>())
    return "invites " + cell->friend_.Name + " to play";
  if (go.name() == "CloseButton") return std::string("closes the friends' coins");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> AskForCoinsScreenLines() {
  std::vector<std::string> lines;
  if (auto* popup = Shown<game::AskForCoinsScript>()) {
    // Shown here is the popup's own member, not the Shown template: the popup can be up while this
    // is still false, and then the counts are left out.
    if (!popup->Shown) {
      lines.push_back("Ask for coins: connecting");
    } else {
      lines.push_back("Ask for coins: " + std::to_string(popup->coinRequests.size()) +
                      " requests, " + std::to_string(popup->trekvaleFriends.size()) + " friends, " +
                      std::to_string(popup->invitableFriends.size()) + " contacts");
      // Of the friends, those with a pending request get a line; the rest are in the count above.
      for (const auto& f : popup->trekvaleFriends)
        if (f.Pending) lines.push_back("  waiting for " + f.Name);
    }
  }
  if (auto* confirm = Shown<game::AskForCoinsConfirmScript>()) {
    lines.push_back("Ask " + TextOf(confirm->NameText) + " " + TextOf(confirm->UserInfoText));
    lines.push_back(SliderLine(confirm->Slider, "coins to ask for"));
  }
  if (auto* send = Shown<game::AskForCoinsSendScript>()) {
    lines.push_back("Request: " + TextOf(send->NameText) + " " + TextOf(send->MessageText) + " " +
                    TextOf(send->UserInfoText));
    lines.push_back(SliderLine(send->Slider, "coins to give"));
  }
  return lines;
}

void AddAskForCoinsDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(AskForCoinsScreenLines);
}

}  // namespace trekvale
