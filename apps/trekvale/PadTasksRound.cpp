/*
 * Plays the Pad's campaign and invite rows in one visit: it installs one campaign's game, claims
 * another campaign, switches the Pad to Rome, claims the invite reward if it can, and shares the
 * invite. Each step taps a real button and then waits for proof of its effect: an address opened
 * by the phone, a reply from the backend, or a change in the row. played_ grows as the steps
 * succeed, and the first failure ends the round. A round skipped for the city or the hour still
 * counts as ok.
 */
#include "PadTasksRound.h"

#include <memory>
#include <optional>

#include "PadDescribers.h"
#include "PadSteps.h"
#include "PadTaskDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "game/activities/pad/PadController.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "platform/SystemServicesStandIn.h"

namespace trekvale {
namespace {

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// The button that is up marks the row's state: the claim for a finished campaign, the invite
// button for one not installed. Rows already on their way out are passed over, so a claimed one is
// not picked again.
game::CrosspromoCPEPadTask* CampaignRow(bool claimable) {
  game::PadController* pad = ShownPad();
  if (!pad) return nullptr;
  for (const auto& row : pad->CrosspromoTasks)
    if (row && !row->Hiding() && Up(claimable ? row->ClaimButton.get() : row->InviteButton.get()))
      return row.get();
  return nullptr;
}

game::InviteFriendsPadTask* InviteRow() {
  game::PadController* pad = ShownPad();
  if (!pad) return nullptr;
  for (const auto& row : pad->InviteTasks)
    if (row && Up(row->gameObject())) return row.get();
  return nullptr;
}

}  // namespace

std::string PadTasksRound::Summary() const {
  // A skip is ok as well, so skipped_ has to be tested before the played steps are told.
  if (ok() && !skipped_.empty()) return "no Pad tasks (" + skipped_ + ")";
  if (ok()) return "Pad tasks: " + played_;
  std::string s = "no Pad tasks";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine PadTasksRound::Steps() {
  // Reads the screen afresh at each call, so the same lambda shows the Pad after each change. The
  // Pad's own lines come before the invite and campaign rows.
  auto tell = [this] {
    for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));
    for (const std::string& line : PadTaskLines()) Say("shows " + WithoutPadPrefix(line));
  };
  Step("opening the Pad");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the tasks are played after the trip";
    Say("not opened: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the tasks are played by day";
    Say("not opened: " + skipped_);
    co_return;
  }
  // OpenPad leaves this empty when it found a way to open the Pad; otherwise it holds the reason.
  std::string noPad;
  co_await OpenPad(noPad);
  if (!noPad.empty()) {
    Fail(noPad);
    co_return;
  }
  const int64_t here = game::Player::Data().currentCityId;
  // The city is compared too, so a page of some other city does not pass as ready. ShownPad()
  // comes first, as it vouches for the Location() read after it.
  auto ready = [here] {
    return ShownPad() && !PadLoading() && ShownPad()->Location()->LocationId == here;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(ready), kOpenSeconds)) {
    Fail(Shown<game::PadController>() ? "the Pad showed no city" : "the Pad did not open");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  tell();
  const std::string before = CoinsAndTickets();

  Step("installing a campaign's game");
  auto install = []() -> engine::GameObject* {
    game::CrosspromoCPEPadTask* row = CampaignRow(false);
    return row ? row->InviteButton.get() : nullptr;
  };
  if (!install()) {
    Fail("no campaign offers its install");
    co_return;
  }
  // install() has just found this row and nothing was awaited since, so the lookup cannot come
  // back null. The name is copied because the row may go during the waits below.
  const std::string game = CampaignRow(false)->Campaign.GameName;
  auto& phone = platform::SystemServicesStandIn::Current();
  // Counted before the tap, so only a new address is proof: with 2 opened earlier, the wait ends
  // at 3.
  const size_t opened = phone.OpenedUrls().size();
  if (co_await engine::WithTimeout(TapWhenSeen("a campaign's install", install), kReachSeconds)) {
    Fail("the campaign's install is out of reach");
    co_return;
  }
  auto urlOpened = [&phone, opened] { return phone.OpenedUrls().size() > opened; };
  if (co_await engine::WithTimeout(engine::WaitUntil(urlOpened), kReachSeconds)) {
    Fail("the install of " + game + " opened no address");
    co_return;
  }
  Say("tapped the install of " + game + "; the phone opened " + phone.OpenedUrls().back());
  played_ = "installed " + game;

  Step("claiming a campaign");
  // The reference turns null once the row is destroyed, and the end of this claim is recognised by
  // that.
  engine::Ref<game::CrosspromoCPEPadTask> campaign = CampaignRow(true);
  if (!campaign) {
    Fail("no campaign is ready to claim");
    co_return;
  }
  // Copied now, since it is told after the row is gone.
  const std::string claimedGame = campaign->Campaign.GameName;
  const bool tickets = campaign->Campaign.RewardType == game::CrosspromoCPEPadTask::kTickets;
  // The reward type decides which request to look out for. Anything but tickets is expected
  // through the coins script.
  const char* pay =
      tickets ? game::CurrencyManager::kAddTicketsScript : game::CurrencyManager::kAddCoinsScript;
  // Offers nothing while another claim is running, so the tap waits for that one to end.
  auto claim = [&campaign]() -> engine::GameObject* {
    return campaign && !game::PadTask::Claiming() && Up(campaign->ClaimButton.get())
               ? campaign->ClaimButton.get()
               : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the campaign's claim", claim), kReachSeconds)) {
    Fail("the campaign's claim is out of reach");
    co_return;
  }
  Say("tapped the claim of " + claimedGame);
  const ReplyText paid = std::make_shared<std::optional<std::optional<std::string>>>();
  bool watched = false;
  // The payment's request need not be out right after the tap, so each check tries to watch it
  // until one is found. Without a watched request there would be no reply to judge below.
  auto payOut = [&paid, &watched, pay] {
    if (!watched) watched = WatchReply(pay, paid);
    return watched;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(payOut), kOpenSeconds)) {
    Fail("the campaign's claim asked for no reward");
    co_return;
  }
  // All three have to hold: the reply came, no claim is running, and the row is hiding or already
  // gone. The reply alone would let the round go on while the row is still busy.
  auto campaignDone = [&campaign, &paid] {
    return paid->has_value() && !game::PadTask::Claiming() && (!campaign || campaign->Hiding());
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(campaignDone), kOpenSeconds)) {
    Fail("the campaign's claim did not end");
    co_return;
  }
  Say(std::string(pay) + " answered " + Told(paid));
  // A reply is not yet a payment; only an accepted one lets the round go on.
  if (!AcceptedReply(paid)) {
    Fail("the campaign of " + claimedGame + " was not paid");
    co_return;
  }
  // Hiding is not the end of the row. The wait for its removal keeps it out of the lines told
  // next.
  auto gone = [&campaign] { return !campaign; };
  if (co_await engine::WithTimeout(engine::WaitUntil(gone), kOpenSeconds)) {
    Fail("the claimed campaign's row stayed");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  tell();
  played_ += ", claimed " + claimedGame;

  Step("showing Rome's Pad");
  // Found by name under the Pad's container at each check, so no pointer is held while the Pad may
  // change.
  auto switchButton = []() -> engine::GameObject* {
    game::PadController* pad = ShownPad();
    if (!pad || !pad->Container) return nullptr;
    engine::Transform* b = pad->Container->transform()->Find("ChangeLocationButton");
    return b ? b->gameObject() : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the city switcher's button", switchButton),
                                   kReachSeconds)) {
    Fail("the city switcher's button is out of reach");
    co_return;
  }
  // Null until the switcher has drawn Rome's tile, so the same lambda serves both the wait and the
  // tap.
  auto tile = []() -> engine::GameObject* {
    game::PadChangeLocationItem* t = PadTile(kInviteCity);
    return t ? t->gameObject() : nullptr;
  };
  // The tap is tried only if the tile came in time; either wait running out ends in the same
  // failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(tile), kOpenSeconds) ||
      co_await engine::WithTimeout(TapWhenSeen("Rome's tile", tile), kReachSeconds)) {
    Fail("the city switcher showed no Rome to tap");
    co_return;
  }
  Say("tapped Rome's tile on the city switcher");
  // The city alone could be true while its page is still being read, so the round also waits for
  // the requests to end and for an invite row to show.
  auto inRome = [] {
    game::PadController* pad = ShownPad();
    return pad && pad->Location()->LocationId == kInviteCity && !PadLoading() && InviteRow();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(inRome), kOpenSeconds)) {
    Fail("Rome's Pad showed no invite row");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  tell();

  Step("claiming the invite reward");
  // Taken after the settling wait, and used for both the claim and the invite button below.
  engine::Ref<game::InviteFriendsPadTask> invite = InviteRow();
  auto inviteClaim = [&invite]() -> engine::GameObject* {
    return invite && !game::PadTask::Claiming() && Up(invite->ClaimButton.get())
               ? invite->ClaimButton.get()
               : nullptr;
  };
  // An invite reward that cannot be claimed yet is no failure: the round tells it and goes on to
  // share the invite.
  if (!inviteClaim()) {
    Say("the invite reward is not reachable yet");
  } else {
    if (co_await engine::WithTimeout(TapWhenSeen("the invite's claim", inviteClaim),
                                     kReachSeconds)) {
      Fail("the invite's claim is out of reach");
      co_return;
    }
    Say("tapped the invite's claim");
    const ReplyText reply = std::make_shared<std::optional<std::optional<std::string>>>();
    // Still true from the campaign's claim. Without this reset the invite's request would not be
    // watched, and its reply would stay empty.
    watched = false;
    auto taken = [&reply, &watched] {
      if (!watched) watched = WatchReply(game::InviteFriendsPadTask::kClaimScript, reply);
      // Either sign will do: the request was seen, or a claim is running.
      return watched || game::PadTask::Claiming();
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(taken), kReachSeconds)) {
      Fail("the invite's claim did not take the tap");
      co_return;
    }
    // A row that is gone counts as finished, since it has no claim left to wait for.
    auto inviteDone = [&invite] { return !invite || !invite->ClaimRunning(); };
    if (co_await engine::WithTimeout(engine::WaitUntil(inviteDone), kOpenSeconds)) {
      Fail("the invite's claim was not answered");
      co_return;
    }
    if (watched)
      Say(std::string(game::InviteFriendsPadTask::kClaimScript) + " answered " + Told(reply));
    // The reply alone decides here. If none was watched it is still empty, and the claim fails
    // even though the row has finished.
    if (!AcceptedReply(reply)) {
      Fail("the invite reward stayed unclaimed");
      co_return;
    }
    // The bar's second.
    co_await engine::WaitForSeconds(game::InviteFriendsPadTask::kBarSeconds + kSettleSeconds);
    tell();
    played_ += ", claimed the invite reward";
  }

  Step("inviting friends");
  // Tests the row again, as it may have been rebuilt or had its buttons changed by the claim.
  auto share = [&invite]() -> engine::GameObject* {
    return invite && Up(invite->InviteButton.get()) ? invite->InviteButton.get() : nullptr;
  };
  // Counted before the tap for the same reason as the opened addresses: an earlier share must not
  // pass for this one.
  const size_t shared = phone.Shares().size();
  if (co_await engine::WithTimeout(TapWhenSeen("the invite button", share), kReachSeconds)) {
    Fail("the invite button is out of reach");
    co_return;
  }
  auto sheetOpened = [&phone, shared] { return phone.Shares().size() > shared; };
  if (co_await engine::WithTimeout(engine::WaitUntil(sheetOpened), kReachSeconds)) {
    Fail("the invite opened no share sheet");
    co_return;
  }
  // Refers to the phone's own record, so it is read at once, before anything else is awaited.
  const platform::ShareRequest& sent = phone.Shares().back();
  Say("tapped the invite button; the share sheet \"" + sent.title + "\" got \"" + sent.body + "\"");
  played_ += ", shared the invite link";

  Step("closing the Pad");
  co_await engine::WaitForSeconds(1);
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the Pad did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  // The totals are read again here, after the Pad has closed, so the line shows what the whole
  // visit changed.
  Say("played " + played_ + "; " + before + " -> " + CoinsAndTickets());
}

}  // namespace trekvale
