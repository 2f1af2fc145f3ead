/*
 * Builds the settings popup's scene in code and handles its taps at runtime. BuildScene makes a
 * root with inactive content, fills the settings and profile pages through the helpers of the
 * unnamed namespace, and ties taps to methods through checked references; Start then switches the
 * content on with the settings page open. ClickedHeaderButton closes the other pages before it
 * opens the tapped one. A change of language runs apart from this: SetLocale posts a numeric id,
 * and LocaleReply stores the language and reloads the city only once the backend has accepted it.
 */
#include "game/services/SettingsPopup.h"

#include <functional>
#include <memory>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/Player.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/LanguageSettings.h"
#include "game/services/MusicSettings.h"
#include "game/services/NotificationSettings.h"
#include "game/services/QualitySettings.h"
#include "game/services/RateButton.h"
#include "game/services/RateStar.h"
#include "game/services/SettingsHeaderButton.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsLanguagePopupCloseButton.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/services/SettingsPopupSettings.h"
#include "game/services/SettingsQualityPopup.h"
#include "game/services/SettingsQualityPopupButton.h"
#include "game/services/SettingsQualityPopupCloseButton.h"
#include "game/services/SettingsRateExclamation.h"
#include "game/services/SoundSettings.h"
#include "game/services/ToggleButton.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ResourceLoadingIcon.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

// Pairs language codes with the numeric ids that SetLocale posts. LocaleId compares whole strings,
// so "en-US" and "en" are separate entries, and both "no" and "nb" lead to 4.
constexpr struct {
  const char* code;
  int id;
} kLocaleIds[] = {{"en-US", 1}, {"sv", 2}, {"da", 3}, {"no", 4}, {"nb", 4}, {"de", 5}, {"en", 6}};

// Sent for a code that is not in the table; it equals the id of "en-US".
constexpr int kOtherLocaleId = 1;
constexpr int kStars = 5;
constexpr engine::Vector2 kRowSize{3.4f, 0.8f};
// Panels over the tab lie nearer the camera, so their taps come first.
constexpr float kPanelZ = -2;
// The popup's own words, looked up as terms.
constexpr const char* kOnTerm = "Settings/SETTINGS_ON";
constexpr const char* kOffTerm = "Settings/SETTINGS_OFF";
constexpr const char* kSoundVolumeTerm = "Settings/SETTINGS_SOUND_VOLUME";
constexpr const char* kMusicVolumeTerm = "Settings/SETTINGS_MUSIC_VOLUME";
constexpr const char* kMutedTerm = "Settings/SETTINGS_MUTED";
constexpr const char* kLanguageTerm = "Settings/SETTINGS_LANGUAGE";
constexpr const char* kDoneTerm = "Settings/SETTINGS_DONE";
constexpr const char* kQualityTerm = "Settings/SETTINGS_QUALITY";
constexpr const char* kHighQualityTerm = "Settings/SETTINGS_HIGH_QUALITY";
constexpr const char* kSaveBatteryTerm = "Settings/SETTINGS_SAVE_BATTERY";
constexpr const char* kCloseTerm = "Settings/SETTINGS_CLOSE";
constexpr const char* kRateUsTerm = "Settings/SETTINGS_RATE_US";
constexpr const char* kHdTerm = "Settings/SETTINGS_HD";
constexpr const char* kNotificationsTerm = "Settings/SETTINGS_NOTIFICATIONS";
constexpr const char* kSoundTerm = "Settings/SETTINGS_SOUND";
constexpr const char* kMusicTerm = "Settings/SETTINGS_MUSIC";
constexpr const char* kHelpTerm = "Settings/SETTINGS_HELP";
constexpr const char* kRemindersTerm = "Settings/SETTINGS_REMINDERS";
constexpr const char* kRemoveAccountTerm = "Settings/SETTINGS_REMOVE_ACCOUNT";
constexpr const char* kSaveTerm = "Settings/SETTINGS_SAVE";
constexpr const char* kConnectFacebookTerm = "Settings/SETTINGS_CONNECT_FACEBOOK";
constexpr const char* kDisconnectFacebookTerm = "Settings/SETTINGS_DISCONNECT_FACEBOOK";
constexpr const char* kDisconnectAppleTerm = "Settings/SETTINGS_DISCONNECT_APPLE";
constexpr const char* kTabSettingsTerm = "Settings/SETTINGS_TAB_SETTINGS";
constexpr const char* kTabProfileTerm = "Settings/SETTINGS_TAB_PROFILE";
constexpr const char* kTabCommunityTerm = "Settings/SETTINGS_TAB_COMMUNITY";
constexpr const char* kConnectAppleTerm = "Settings/SETTINGS_CONNECT_APPLE";
constexpr const char* kAchievementsTerm = "Settings/SETTINGS_ACHIEVEMENTS";
constexpr const char* kFriendsTerm = "Settings/SETTINGS_FRIENDS";

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;
using scene::Label;

// A tappable row with its caption term; a tap runs `action`.
GameObject* Button(const char* name, Transform* parent, Vector3 at, const std::string& caption,
                   std::function<void()> action = {}, engine::Vector2 size = kRowSize) {
  GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::BoxCollider2D>()->size = size;
  // Translated once, when the button is built; nothing here translates it again later.
  o->AddComponent<engine::TextLabel>()->text = TrekvaleManager::GetTranslatedTerm(caption);
  // With no action given, no OnClickEvent is added. Callers rely on this when they attach a
  // component of their own to take the tap, as the close buttons and the stars do, or add the
  // receiver later, as the tab headers do.
  if (action) o->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(action));
  return o;
}

// Catches the taps that would reach what lies under a panel.
void Backdrop(Transform* parent, engine::Vector2 size) {
  // It lies half a unit behind the panel's origin, so the panel's own controls get their taps
  // first. Under a panel at kPanelZ that makes -2 + 0.5 = -1.5, which is still in front of the tab
  // at 0.
  Child("Backdrop", parent, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = size;
}

// Binds a method to its object for use as a tap action. The reference is tested when the tap
// arrives, so an action that outlives its target does nothing instead of calling through a
// dangling pointer.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (ref) (ref.get()->*method)();
  };
}

// Makes a button whose tap runs a method of the settings page, with two labels in the same spot.
// The toggle gets one as its active and one as its inactive object; which of them shows is not
// decided here.
ToggleButton* Switch(const char* name, Transform* parent, Vector3 at, const char* caption,
                     SettingsPopupSettings* settings, void (SettingsPopupSettings::*method)()) {
  GameObject* o = Button(name, parent, at, caption, Call(settings, method));
  auto* toggle = o->AddComponent<ToggleButton>();
  toggle->ActiveObject =
      Label("On", o->transform(), {1.2f, 0, -0.05f}, TrekvaleManager::GetTranslatedTerm(kOnTerm))
          ->gameObject();
  toggle->InactiveObject =
      Label("Off", o->transform(), {1.2f, 0, -0.05f}, TrekvaleManager::GetTranslatedTerm(kOffTerm))
          ->gameObject();
  return toggle;
}

// Gives a panel's animator the bool parameter that its popup sets on opening and closing. The
// caller passes the popup's own kCloseParameter, so the name set and the name declared cannot
// drift apart. Each call makes a new controller, so panels do not share parameter values.
std::shared_ptr<engine::AnimatorController> ClosingController(const char* parameter) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Shown");
  controller->AddParameter(parameter, engine::AnimatorParameterType::Bool);
  return controller;
}

// A 0-100 slider with its knob at the left end; the knob takes the drag.
SliderScript* Slider(const char* name, Transform* parent, Vector3 at) {
  GameObject* o = Child(name, parent, at);
  auto* slider = o->AddComponent<SliderScript>();
  slider->MinValue = 0;
  slider->MaxValue = MusicSettings::kFullValue;
  slider->LeftMost = -1.5f;
  slider->RightMost = 1.5f;
  slider->UsesText = false;
  // The knob starts at LeftMost, the place that belongs to MinValue, and lies slightly nearer the
  // camera than the slider.
  GameObject* knob =
      Child((std::string(name) + "Knob").c_str(), o->transform(), {slider->LeftMost, 0, -0.1f});
  knob->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  auto* button = knob->AddComponent<SliderButtonScript>();
  // The two refer to each other: the knob needs the slider it drives, and the slider needs the
  // knob it places. Set both when either is replaced.
  button->Slider = slider;
  slider->SliderButton = button;
  return slider;
}

// Each row's component gets its slider and its muted label here. The two rows are built alike, but
// SoundSettings and MusicSettings are separate types with differently named symbol fields, so a
// change to the layout has to be made in both halves.
void BuildVolumeRows(Transform* tab) {
  GameObject* sound = Child("SoundRow", tab, {0, 0.2f, 0});
  Label("Caption", sound->transform(), {-3, 0, -0.05f},
        TrekvaleManager::GetTranslatedTerm(kSoundVolumeTerm));
  auto* soundSettings = sound->AddComponent<SoundSettings>();
  soundSettings->Slider = Slider("SoundSlider", sound->transform(), {0.5f, 0, 0});
  soundSettings->SoundOffSymbol = Label("SoundOffSymbol", sound->transform(), {2.6f, 0, -0.05f},
                                        TrekvaleManager::GetTranslatedTerm(kMutedTerm))
                                      ->gameObject();

  GameObject* music = Child("MusicRow", tab, {0, -0.8f, 0});
  Label("Caption", music->transform(), {-3, 0, -0.05f},
        TrekvaleManager::GetTranslatedTerm(kMusicVolumeTerm));
  auto* musicSettings = music->AddComponent<MusicSettings>();
  musicSettings->Slider = Slider("MusicSlider", music->transform(), {0.5f, 0, 0});
  musicSettings->MusicOffSymbol = Label("MusicOffSymbol", music->transform(), {2.6f, 0, -0.05f},
                                        TrekvaleManager::GetTranslatedTerm(kMutedTerm))
                                      ->gameObject();
}

void BuildLanguageRow(Transform* tab, Vector3 at) {
  GameObject* row = Button("LanguageRow", tab, at, kLanguageTerm);
  auto* language = row->AddComponent<LanguageSettings>();

  // The panel hangs under the tab and not under the row, so it is placed from the tab's centre
  // wherever the row stands. It also disappears with the tab when another page is opened.
  GameObject* panel = Child("LanguagePopup", tab, {0, 0, kPanelZ});
  panel->AddComponent<engine::Animator>()->set_controller(
      ClosingController(SettingsLanguagePopup::kCloseParameter));
  auto* popup = panel->AddComponent<SettingsLanguagePopup>();
  language->LanguagePopup = popup;
  Backdrop(panel->transform(), {9, 11});
  popup->SelectItemOverlay = Child("SelectItemOverlay", panel->transform(), {0, 0, -0.05f});

  GameObject* list = Child("LanguageList", panel->transform());
  // The drag area reaches over every row shown, so a drag may start on any.
  list->AddComponent<engine::BoxCollider2D>()->size = {4, 7};
  auto* scroller = list->AddComponent<ListScrollScript>();
  scroller->scrollY = true;
  // Switched on once the rows are laid out.
  scroller->set_enabled(false);
  popup->Scroller = scroller;
  // This row is never shown itself. SettingsLanguagePopup::Show copies it under the same parent
  // and activates the copies, so whatever is set on it here, such as the popup and the overlay,
  // reaches the listed rows through CopyOf.
  SettingsLanguageItem* pattern = SettingsLanguageItem::Build("LanguageItem", list->transform());
  pattern->SelectPopup = popup;
  pattern->SelectedOverlay = popup->SelectItemOverlay;
  pattern->gameObject()->SetActive(false);
  popup->SelectListItemTemplate = pattern;

  // The empty action leaves the tap to the SettingsLanguagePopupCloseButton added below, which
  // closes the popup and so reports the chosen row.
  GameObject* close = Button("LanguageCloseButton", panel->transform(), {2.8f, 2.8f, -0.3f},
                             kDoneTerm, {}, {1.6f, 0.8f});
  close->AddComponent<SettingsLanguagePopupCloseButton>()->SelectPopup = popup;
  // Hidden until Show activates it, after the list of languages has arrived.
  panel->SetActive(false);
}

// Builds the quality row and its panel with two check boxes. The table below gives each box its
// preference key, its default state and the setter to run, so another box needs one more entry and
// room in the layout.
void BuildQualityRow(Transform* tab, Vector3 at) {
  GameObject* row = Button("QualityRow", tab, at, kQualityTerm);
  auto* quality = row->AddComponent<QualitySettings>();

  GameObject* panel = Child("QualityPanel", tab, {0, 0, kPanelZ});
  panel->AddComponent<engine::Animator>()->set_controller(
      ClosingController(SettingsQualityPopup::kCloseParameter));
  auto* popup = panel->AddComponent<SettingsQualityPopup>();
  quality->qualityPopup = popup;
  Backdrop(panel->transform(), {7, 4});

  // The setters stored in the boxes hold this checked reference, so a toggle after the row is
  // destroyed does nothing.
  engine::Ref<QualitySettings> ref(quality);
  const struct {
    const char* name;
    const char* caption;
    const char* key;
    bool defaultState;
    std::function<void(bool)> apply;
  } boxes[] = {
      {"HighQualityBox", kHighQualityTerm, StartupKeys::kGraphicsQualityPref, true,
       [ref](bool on) {
         if (ref) ref->SetQuality(on);
       }},
      {"SaveBatteryBox", kSaveBatteryTerm, StartupKeys::kSaveBatteryPref, false,
       [ref](bool on) {
         if (ref) ref->SetBatterySave(on);
       }},
  };
  // The boxes go downwards one unit apart, at y = 1 and y = 0, which leaves the close button at
  // -1.2 clear; a third box at -1 would overlap it.
  float y = 1;
  for (const auto& box : boxes) {
    GameObject* o = Button(box.name, panel->transform(), {0, y, -0.1f}, box.caption);
    auto* check = o->AddComponent<SettingsQualityPopupButton>();
    check->playerPrefName = box.key;
    check->defaultState = box.defaultState;
    check->CheckMark = Label("CheckMark", o->transform(), {1.4f, 0, -0.05f}, "X")->gameObject();
    // The setter is copied into each callback, because the table is local and ends with this
    // function while the callbacks live on. One setter serves both directions, with true for on
    // and false for off.
    check->onToggleOn.push_back([apply = box.apply] { apply(true); });
    check->onToggleOff.push_back([apply = box.apply] { apply(false); });
    y -= 1;
  }
  GameObject* close =
      Button("QualityCloseButton", panel->transform(), {0, -1.2f, -0.1f}, kCloseTerm);
  close->AddComponent<SettingsQualityPopupCloseButton>()->SelectPopup = popup;
  panel->SetActive(false);
}

void BuildRatePanel(SettingsPopup* popup, Transform* tab, Vector3 at) {
  // The tap calls SettingsPopup::Rate, which opens whatever RatePopup refers to; that is set at
  // the end of this function, once the panel is complete.
  GameObject* row = Button("RateRow", tab, at, kRateUsTerm, Call(popup, &SettingsPopup::Rate));
  row->AddComponent<SettingsRateExclamation>()->Exclamation =
      Label("Exclamation", row->transform(), {1.4f, 0, -0.05f}, "!")->gameObject();

  GameObject* panel = Child("RatePopup", tab, {0, 0, kPanelZ});
  Backdrop(panel->transform(), {7, 2});
  auto* rate = panel->AddComponent<RateButton>();
  // Places the stars 1.2 apart and centred on the panel: i = 0 gives x = -2.4, i = 2 gives 0 and i
  // = 4 gives 2.4. A different kStars would need another starting x to stay centred.
  for (int i = 0; i < kStars; ++i) {
    const std::string name = "RateStar" + std::to_string(i + 1);
    GameObject* star =
        Button(name.c_str(), panel->transform(), {-2.4f + 1.2f * static_cast<float>(i), 0, -0.1f},
               std::to_string(i + 1), {}, {1, 1});
    auto* s = star->AddComponent<RateStar>();
    s->RateButtonController = rate;
    // Star numbers start at 1 but ActiveStars is indexed from 0, so the lit mark of star 3 is
    // ActiveStars[2]. The marks must be pushed in star order for this to hold.
    s->RateNumber = i + 1;
    GameObject* lit = Label("Lit", star->transform(), {0, 0.3f, -0.05f}, "*")->gameObject();
    lit->SetActive(false);
    rate->ActiveStars.push_back(lit);
  }
  popup->RatePopup = panel;
  panel->SetActive(false);
}

// Fills the settings page from top to bottom. The SettingsPopupSettings component comes first
// because the switches bind their taps to it, and each switch is also stored in it so that the
// component can reach its toggle. The popup itself is passed along only for the rate panel, whose
// opening it handles.
void BuildSettingsTab(SettingsPopup* popup, GameObject* tab) {
  Transform* t = tab->transform();
  auto* settings = tab->AddComponent<SettingsPopupSettings>();
  using S = SettingsPopupSettings;
  settings->QualityButton =
      Switch("QualityButton", t, {-2, 3.2f, 0}, kHdTerm, settings, &S::Quality);
  settings->NotificationsButton = Switch("NotificationsButton", t, {2, 3.2f, 0}, kNotificationsTerm,
                                         settings, &S::Notifications);
  settings->SoundButton = Switch("SoundButton", t, {-2, 2.2f, 0}, kSoundTerm, settings, &S::Sounds);
  settings->MusicButton = Switch("MusicButton", t, {2, 2.2f, 0}, kMusicTerm, settings, &S::Music);
  settings->BatterySaveButton =
      Switch("BatterySaveButton", t, {-2, 1.2f, 0}, kSaveBatteryTerm, settings, &S::BatterySave);
  settings->HelpButton =
      Switch("HelpButton", t, {2, 1.2f, 0}, kHelpTerm, settings, &S::HelpSetting);

  // The volume rows sit at y = 0.2 and -0.8, between the last switches at 1.2 and the language and
  // quality rows at -1.8. Moving either group means checking these fixed heights.
  BuildVolumeRows(t);
  BuildLanguageRow(t, {-2, -1.8f, 0});
  BuildQualityRow(t, {2, -1.8f, 0});
  // No action is passed, since the NotificationSettings component on the same object is what gives
  // this box its behaviour.
  GameObject* box = Button("NotificationBox", t, {-2, -2.8f, 0}, kRemindersTerm);
  box->AddComponent<NotificationSettings>()->CheckMark =
      Label("CheckMark", box->transform(), {1.4f, 0, -0.05f}, "X")->gameObject();
  BuildRatePanel(popup, t, {2, -2.8f, 0});
  Button("RemoveAccountButton", t, {0, -3.8f, 0}, kRemoveAccountTerm,
         Call(settings, &S::RemoveAccount));
}

// Makes a text field whose label sits on the same object as its collider. Length limit and
// keyboard are left at the defaults of InputTextField; BuildProfileTab changes them where a field
// needs it.
InputTextField* Field(const char* name, Transform* parent, Vector3 at) {
  GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::BoxCollider2D>()->size = {5, 0.8f};
  auto* field = o->AddComponent<InputTextField>();
  field->tmp = o->AddComponent<engine::TextLabel>();
  return field;
}

// Fills the profile page and hands each part to SettingsPopupProfile, which works on them through
// these references. The caller has made the tab inactive beforehand, and it must stay so while the
// parts are being wired up.
void BuildProfileTab(GameObject* tab) {
  Transform* t = tab->transform();
  auto* profile = tab->AddComponent<SettingsPopupProfile>();
  // The loader stays on the holder so that hiding the picture while the
  // spinner turns does not stop the load.
  GameObject* picture = Child("ProfilePicture", t, {0, 3.2f, 0});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image =
      Child("Picture", picture->transform(), {0, 0, 0})->AddComponent<engine::SpriteRenderer>();
  // The frame the picture is fitted into; without it the picture is never
  // placed.
  auto* frame = Child("PictureFrame", picture->transform(), {0, 0, 0.05f})
                    ->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = {1.6f, 1.6f};
  image->MeasureImage = frame;
  profile->Image = image;
  auto* spinner = picture->AddComponent<ResourceLoadingIcon>();
  // The spinner does not start by itself; it is handed to the profile component below, together
  // with the picture loader.
  spinner->startOnAwake = false;
  spinner->spriteResource = image->Image;
  spinner->loadingIcon =
      Label("LoadingIcon", picture->transform(), {0, 0, -0.05f}, "...")->gameObject();
  profile->LoadingIcon = spinner;
  profile->NameTextField = Field("NameTextField", t, {0, 2, 0});
  profile->UsernameTextField = Field("UsernameTextField", t, {0, 1, 0});
  profile->UsernameInfoText = Label("UsernameInfoText", t, {0, 0.35f, 0}, "");
  // Starts empty and hidden, so the space under the username stays blank until there is something
  // to show.
  profile->UsernameInfoText->gameObject()->SetActive(false);
  profile->EmailTextField = Field("EmailTextField", t, {0, -0.4f, 0});
  // Links the fields in reading order, from name to username to email. The email field is given no
  // successor, so the chain ends there.
  profile->NameTextField->NextTextField = profile->UsernameTextField;
  profile->UsernameTextField->NextTextField = profile->EmailTextField;
  profile->EmailTextField->KeybordType = platform::KeyboardLayout::EmailAddress;
  profile->EmailTextField->maxChars = 254;
  profile->NameTextField->maxChars = 40;
  using P = SettingsPopupProfile;
  Button("SaveButton", t, {0, -1.4f, 0}, kSaveTerm, Call(profile, &P::Save));
  // The connect and disconnect buttons share one position, so only one of the pair should be
  // active at a time; the page starts with connect showing.
  profile->ConnectButton = Button("ConnectButton", t, {0, -2.4f, 0}, kConnectFacebookTerm,
                                  Call(profile, &P::ConnectToFacebook));
  profile->DisconnectButton = Button("DisconnectButton", t, {0, -2.4f, 0}, kDisconnectFacebookTerm,
                                     Call(profile, &P::DisconnectFromFacebook));
  profile->DisconnectButton->SetActive(false);
  // The holder lets both Apple buttons be shown or hidden together through AppleButtons,
  // independently of which of the two is active. The buttons sit at its origin, so moving the
  // holder moves them both.
  GameObject* apple = Child("AppleButtons", t, {0, -3.4f, 0});
  profile->AppleButtons = apple;
  profile->AppleConnectButton = Button("AppleConnectButton", apple->transform(), {0, 0, 0},
                                       kConnectAppleTerm, Call(profile, &P::ConnectToApple));
  profile->AppleDisconnectButton =
      Button("AppleDisconnectButton", apple->transform(), {0, 0, 0}, kDisconnectAppleTerm,
             Call(profile, &P::DisconnectFromApple));
  profile->AppleDisconnectButton->SetActive(false);
}

// Makes a tab header and links it to its page, without a tap action; BuildScene adds that once all
// headers exist. The highlight lies slightly behind the caption, so it does not cover the text.
SettingsHeaderButton* Header(const char* name, Transform* parent, float x, const char* caption,
                             GameObject* page) {
  GameObject* o = Button(name, parent, {x, 4.6f, 0}, caption, {}, {2.4f, 0.8f});
  auto* header = o->AddComponent<SettingsHeaderButton>();
  header->ActiveBackground = Child("ActiveBackground", o->transform(), {0, 0, 0.1f});
  header->Content = page;
  return header;
}

}  // namespace

void SettingsPopup::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  // The panel: its draw order puts the rows above the stack's overlay.
  root->AddComponent<engine::SpriteRenderer>();
  auto* popup = root->AddComponent<SettingsPopup>();
  GameObject* content = Child("Content", root->transform());
  // The content is inactive while it is filled, and Start switches it on. The parts added below
  // can therefore be wired to each other before they are shown.
  content->SetActive(false);
  popup->Content = content;
  Backdrop(content->transform(), {9, 11});

  GameObject* settingsTab = Child("SettingsTab", content->transform());
  GameObject* profileTab = Child("ProfileTab", content->transform());
  GameObject* communityTab = Child("CommunityTab", content->transform());
  BuildSettingsTab(popup, settingsTab);
  // Its load waits for the tab to be opened.
  profileTab->SetActive(false);
  BuildProfileTab(profileTab);

  Transform* c = content->transform();
  popup->SettingsButton = Header("SettingsButton", c, -2.8f, kTabSettingsTerm, settingsTab);
  popup->ProfileButton = Header("ProfileButton", c, 0, kTabProfileTerm, profileTab);
  popup->CommunityButton = Header("CommunityButton", c, 2.8f, kTabCommunityTerm, communityTab);
  engine::Ref<SettingsPopup> ref(popup);
  // Only these two headers switch pages. The community header gets its own action below, which
  // loads a scene, so its tap leaves the current page and highlight as they are.
  for (const auto& header : {popup->SettingsButton, popup->ProfileButton}) {
    // The callback keeps its own copy of the reference, because the list being looped over is gone
    // when the tap comes.
    engine::Ref<SettingsHeaderButton> h = header;
    header->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back([ref, h] {
      if (ref) ref->ClickedHeaderButton(h.get());
    });
  }
  popup->CommunityButton->gameObject()->AddComponent<OnClickEvent>()->Receiver.push_back(
      Call(popup, &SettingsPopup::OpenQuestionCommunity));
  Button("AchievementsButton", c, {0, -4.8f, 0}, kAchievementsTerm,
         Call(popup, &SettingsPopup::OpenAchievements), {3.4f, 0.8f});
  Button("FriendsButton", c, {3.2f, -4.8f, 0}, kFriendsTerm,
         Call(popup, &SettingsPopup::OpenFriends), {2.4f, 0.8f});
}

// Returns the first exact match and falls back to kOtherLocaleId: "nb" gives 4, while "fr" and
// also "de-DE" give 1, as region suffixes are not stripped.
int SettingsPopup::LocaleId(const std::string& languageCode) {
  for (const auto& entry : kLocaleIds)
    if (languageCode == entry.code) return entry.id;
  return kOtherLocaleId;
}

// Puts the popup into its opening state whatever the scene was built with: content on, the other
// pages and highlights off, and the settings page on.
void SettingsPopup::Start() {
  if (Content) Content->SetActive(true);
  if (ProfileButton) ProfileButton->Inactivate();
  if (CommunityButton) CommunityButton->Inactivate();
  if (SettingsButton) SettingsButton->Activate();
}

// Closes the other tabs before it opens the given one, so two pages are not left open together.
// The tapped header is skipped in the loop, so tapping the open tab does not switch its page off
// and on again. A null button closes all the tabs and opens none.
void SettingsPopup::ClickedHeaderButton(SettingsHeaderButton* btn) {
  for (const auto& header : {SettingsButton, ProfileButton, CommunityButton})
    if (header && header.get() != btn) header->Inactivate();
  if (btn) btn->Activate();
}

void SettingsPopup::Rate() {
  if (RatePopup) RatePopup->SetActive(true);
}

// A scene that cannot load would leave the player under the loading cover
// with no scene at all, so the popup stays instead.
void SettingsPopup::OpenQuestionCommunity() {
  if (!engine::World::Current().scenes().CanLoad(kCommunityScene)) {
    engine::Debug::LogError(std::string(kNoCommunityLog) + kCommunityScene);
    return;
  }
  SceneLoadingScript::Load(kCommunityScene, true);
}

void SettingsPopup::OpenAchievements() { PopupsManager::Instance()->ShowPopup(kAchievementsPopup); }

void SettingsPopup::OpenFriends() { PopupsManager::Instance()->ShowPopup(kAskForCoinsPopup); }

// Loads the player's current city scene again after a change of language. Without a stored city
// there is nothing to load, so it logs a warning and leaves the current scene in place.
void SettingsPopup::ReloadCity() {
  const auto& city = Player::Data().currentCitySceneName;
  if (!city) {
    engine::Debug::LogWarning(kNoCityLog);
    return;
  }
  SceneLoadingScript::Load(*city);
}

// Posts the numeric id as text, but hands the original code to the reply handler, since the id
// cannot be turned back: 4 may be "no" or "nb". The callback copies the code and does not capture
// the popup, so the reply is handled even if the popup has been closed by then.
void SettingsPopup::SetLocale(const std::string& languageCode) {
  FormFields fields;
  fields.Set(kLanguageField, std::to_string(LocaleId(languageCode)));
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kLanguageScript, fields,
      [languageCode](const std::optional<Json>& reply) { LocaleReply(languageCode, reply); });
}

// Sorts the reply into three outcomes. An accepted change is stored and the city reloaded; a
// refusal with kUnknownLanguageCode is explained to the player in a text popup; anything else is
// logged, including no reply at all.
void SettingsPopup::LocaleReply(const std::string& languageCode, const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  // Stays empty when the reply or its flag is missing. An empty optional equals neither true nor
  // false, so such a reply skips both branches below and ends in the warning.
  const std::optional<bool> kept = success ? JsonReader::ToFlag(*success) : std::nullopt;
  if (kept == true) {
    // Stored before the reload, so the new language is already in place when the city scene loads,
    // and it is kept even if ReloadCity finds no city.
    Player::SetLanguage(languageCode);
    ReloadCity();
    return;
  }
  const Json* code = reply ? JsonReader::Find(*reply, "code") : nullptr;
  // The code counts only beside an explicit refusal; without a readable success flag it is not
  // looked at.
  if (kept == false && code && JsonReader::ToLong(*code) == kUnknownLanguageCode) {
    TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kFailedTitleTerm),
                          TrekvaleManager::GetTranslatedTerm(kFailedTextTerm),
                          TrekvaleManager::GetTranslatedTerm(kOkTerm), {});
    return;
  }
  engine::Debug::LogWarning(std::string(kRefusedLog) +
                            (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
  // Reported only when a reply did come, as a missing one is not a matter of its content.
  if (reply) WwwManager::ReportUnusableReply(kLanguageScript, "the language was not changed");
}

}  // namespace game
