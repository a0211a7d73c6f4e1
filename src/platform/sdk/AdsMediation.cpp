/*
 * Simulates banner, interstitial and rewarded ads, with the results taken from per-format outcome
 * settings. Calls from the app are journaled at once; loads, retries and ad endings run as
 * real-time timers from a loop hook, and events go out through the main-thread queue and are
 * journaled on delivery. All of it works on one shared state, whose flags decide whether a load or
 * show is accepted. Each timer and queued event remembers the state's generation, so that a reset,
 * which raises it, silently drops whatever was still under way.
 */
#include "platform/sdk/AdsMediation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/net/HostSettings.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdsPlaceholder.h"
#include "platform/tasks/MainThread.h"

namespace platform::sdk {
namespace {

// Pause between a rewarded load without an ad and the next attempt; the load delay comes on top of
// it.
constexpr double kRewardedRetrySeconds = 5.0;

// `due` is in seconds of real time since startup. `order` rises with each timer, so those due at
// the same moment run in the order they were added.
struct Timer {
  double due;
  uint64_t order;
  std::function<void()> action;
};

// Reset replaces this as a whole, so a new member is cleared without further code. Anything that
// must survive a reset has to live elsewhere or be carried over by hand, as the generation is.
struct State {
  uint64_t generation = 1;
  bool outcomesRead = false;
  std::array<AdsOutcome, 3> outcomes{};
  std::array<bool, 3> initialized{};
  std::vector<Timer> timers;
  uint64_t timerOrder = 0;
  std::function<void(const ImpressionRecord&)> impressionCallback;
  bool bannerLoading = false;
  bool bannerLoaded = false;
  bool bannerVisible = false;
  bool interstitialLoading = false;
  bool interstitialReady = false;
  bool rewardedFetching = false;
  bool rewardedAvailable = false;
  FullScreenAd fullScreen;
  // Rises with each ad shown, so the end timer of an ad that was closed early cannot end the next
  // one.
  uint64_t fullScreenId = 0;
  // Whether the current pause was set by an ad, as opposed to one from elsewhere in the app.
  bool pausedByAd = false;
  std::vector<AdsMediation::JournalEntry> journal;
  std::unique_ptr<std::ofstream> file;
  // Set by the first attempt to open the file, whether or not it worked, so a failure is warned
  // about once and not on each entry.
  bool fileTried = false;
};

State& S() {
  static State s;
  return s;
}

size_t Index(AdUnitKind kind) { return static_cast<size_t>(kind); }

// Due timers are moved out of the shared list before the first one runs, because an action may add
// timers and so reallocate the list. One added with no delay therefore waits for the next run.
void RunDueTimers() {
  State& s = S();
  const double now = Time::realtimeSinceStartup();
  std::vector<Timer> due;
  // Timers that are not due yet stay in front, the due ones go to the back and are cut off. The
  // tiny margin lets a timer that misses its moment only by rounding run now.
  auto split = std::stable_partition(s.timers.begin(), s.timers.end(), [now](const Timer& t) { return t.due > now + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(s.timers.end()));
  s.timers.erase(split, s.timers.end());
  // The list is in order of adding, not of time, so it is sorted here: due 1.5 runs before 2.0,
  // and of two due at 2.0 the one added first.
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // If an action resets the state, the rest of this batch still gets called, but the generation
  // check in After makes each do nothing.
  for (auto& t : due) t.action();
}

void EnsureHooked() {
  // Kept outside the state on purpose: a reset must not clear it, or the hook would be added a
  // second time.
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  Loop::AddHook(LoopPhase::Input, RunDueTimers);
  Scene::RegisterReset([] { AdsMediation::Reset(); });
}

// Runs `action` after `seconds` of real time, on the main thread; dropped by a reset.
void After(double seconds, std::function<void()> action) {
  EnsureHooked();
  State& s = S();
  const uint64_t generation = s.generation;
  // Negative waits count as none. The generation is captured now and compared when the timer
  // fires.
  s.timers.push_back(Timer{Time::realtimeSinceStartup() + std::max(0.0, seconds), ++s.timerOrder,
                           [generation, action = std::move(action)] {
                             if (S().generation == generation) action();
                           }});
}

// Delivers a callback through the main-thread queue, journaled when it is delivered.
void WriteLine(const AdsMediation::JournalEntry& entry);

// The arguments are kept twice, as JSON for the journal and as values for the listeners. `name`
// and `event` are not copied, so they must outlive the queued call; callers pass string literals
// and static events.
template <class... Args>
void Deliver(const char* name, const Event<Args...>& event, Args... args) {
  EnsureHooked();
  const uint64_t generation = S().generation;
  nlohmann::json arguments = nlohmann::json::array();
  if constexpr (sizeof...(Args) > 0) {
    auto add = [&arguments](const auto& a) {
      using A = std::decay_t<decltype(a)>;
      // An error is no JSON type, so it is spelled out as an object with its description and code;
      // other arguments convert by themselves.
      if constexpr (std::is_same_v<A, AdError>)
        arguments.push_back({{"description", a.description}, {"code", a.code}});
      else
        arguments.push_back(a);
    };
    (add(args), ...);
  }
  MainThread::Post([name, &event, arguments, generation, args...] {
    if (S().generation != generation) return;
    AdsMediation::JournalEntry entry{name, arguments, Time::realtimeSinceStartup()};
    // Journaled before the listeners run, so calls they make in response come after the event in
    // the journal.
    WriteLine(entry);
    S().journal.push_back(std::move(entry));
    event.Raise(args...);
  });
}

// The file is opened at the first entry, not at startup. Without a data directory, or when opening
// fails, entries stay in memory only.
void WriteLine(const AdsMediation::JournalEntry& entry) {
  State& s = S();
  if (!s.fileTried) {
    s.fileTried = true;
    const std::string dir = DataDir();
    if (!dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      // Append mode keeps the lines of earlier runs, and also those written before a reset, after
      // which the file is opened again.
      auto file = std::make_unique<std::ofstream>(std::filesystem::path(dir) / "ads.jsonl", std::ios::app);
      if (*file)
        s.file = std::move(file);
      else
        Log::Warning("ads: cannot write " + (std::filesystem::path(dir) / "ads.jsonl").string());
    }
  }
  if (!s.file) return;
  nlohmann::ordered_json line;
  line["name"] = entry.name;
  line["arguments"] = entry.arguments;
  // Rounded to milliseconds: 12.34567 is written as 12.346. The entry in memory keeps the full
  // value.
  line["t"] = std::round(entry.t * 1000.0) / 1000.0;
  *s.file << line.dump() << '\n';
  // Flushed per line, so an entry can be read at once and is not lost in the buffer if the process
  // dies.
  s.file->flush();
}

// These are the keys under "ads" in the settings. ImpressionUnit and ToString spell the same
// formats differently, so the three are not interchangeable.
const char* SectionName(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Banner: return "banner";
    case AdUnitKind::Interstitial: return "interstitial";
    case AdUnitKind::RewardedVideo: return "rewarded";
  }
  return "banner";
}

void ReadOutcomes() {
  State& s = S();
  if (s.outcomesRead) return;
  // Set before anything can return, so missing or bad settings are not read and warned about again
  // at each lookup.
  s.outcomesRead = true;
  const nlohmann::json& doc = HostSettings::Current().document;
  if (!doc.is_object() || !doc.contains("ads")) return;
  const nlohmann::json& ads = doc["ads"];
  if (!ads.is_object()) {
    Log::Warning("ads: the \"ads\" settings are not an object; every format keeps its defaults");
    return;
  }
  for (AdUnitKind kind : {AdUnitKind::Banner, AdUnitKind::Interstitial, AdUnitKind::RewardedVideo}) {
    auto it = ads.find(SectionName(kind));
    if (it == ads.end()) continue;
    AdsOutcome outcome;
    // Each format is read into its own fresh outcome, so an error in one section leaves the others
    // in force.
    std::string error;
    if (AdsOutcome::FromJson(*it, outcome, error))
      s.outcomes[Index(kind)] = outcome;
    else
      Log::Warning(std::string("ads: the \"") + SectionName(kind) + "\" settings cannot be read (" + error +
                   "); it keeps the defaults");
  }
}

// The reference points into the shared state. Timers ask for it again when they fire instead of
// keeping a copy, so an outcome set during the delay already decides that load.
const AdsOutcome& OutcomeOf(AdUnitKind kind) {
  ReadOutcomes();
  return S().outcomes[Index(kind)];
}

// Names used in impression records; note "rewarded_video" against the settings key "rewarded".
const char* ImpressionUnit(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Banner: return "banner";
    case AdUnitKind::Interstitial: return "interstitial";
    case AdUnitKind::RewardedVideo: return "rewarded_video";
  }
  return "banner";
}

void SendImpression(AdUnitKind kind) {
  const AdsOutcome& o = OutcomeOf(kind);
  if (!o.impression) return;
  ImpressionRecord record{ImpressionUnit(kind), o.network, o.revenue, o.instance, o.country, o.placement,
                          "placeholder-ecpm"};
  AdsMediation::EmitImpression(record);
}

// Keeps one rewarded video in stock without being asked. The guard makes extra calls harmless
// while one is loading or ready, so Init, a failed show and the end of an ad can all call it.
void FetchRewarded() {
  State& s = S();
  if (s.rewardedFetching || s.rewardedAvailable) return;
  s.rewardedFetching = true;
  After(OutcomeOf(AdUnitKind::RewardedVideo).delay, [] {
    State& st = S();
    st.rewardedFetching = false;
    const AdsOutcome& o = OutcomeOf(AdUnitKind::RewardedVideo);
    if (o.load == AdsOutcome::Load::Fill) {
      st.rewardedAvailable = true;
      Deliver("onRewardedAvailabilityChanged", AdsMediation::onRewardedAvailabilityChanged, true);
    } else {
      Deliver("onRewardedAvailabilityChanged", AdsMediation::onRewardedAvailabilityChanged, false);
      // Tries until an ad is there. With a delay of 2 and no ad, a fetch begun at 0 reports at 2,
      // starts again at 7 and reports at 9.
      After(kRewardedRetrySeconds, FetchRewarded);
    }
  });
}

// Acts only when the ad's own pause changes. An ad that did not pause the app thus does not lift a
// pause set by something else when it ends.
void SetAppPausedByAd(bool paused) {
  State& s = S();
  if (paused == s.pausedByAd) return;
  s.pausedByAd = paused;
  Application::SetPaused(paused);
}

// Ends the full-screen ad `id` (a stale id is ignored); `early` closes it without a reward.
void EndFullScreen(uint64_t id, bool early) {
  State& s = S();
  if (!s.fullScreen.active || s.fullScreenId != id) return;
  const AdUnitKind kind = s.fullScreen.kind;
  s.fullScreen.active = false;
  SetAppPausedByAd(false);
  // Interstitials end here: no reward, and no new load until the app asks for one.
  if (kind == AdUnitKind::Interstitial) {
    Deliver("onInterstitialClosed", AdsMediation::onInterstitialClosed);
    return;
  }
  const AdsOutcome& o = OutcomeOf(AdUnitKind::RewardedVideo);
  // A reward needs both the setting and a full viewing.
  const bool rewarded = o.reward && !early;
  // The reward is posted on one side of the close event or the other, never on both, so listeners
  // can be tried with either order.
  if (rewarded && !o.rewardAfterClose) Deliver("onRewarded", AdsMediation::onRewarded);
  Deliver("onRewardedClosed", AdsMediation::onRewardedClosed);
  if (rewarded && o.rewardAfterClose) Deliver("onRewarded", AdsMediation::onRewarded);
  // The video was used up when it was shown, so the next one is fetched as soon as this one ends.
  FetchRewarded();
}

void BeginFullScreen(AdUnitKind kind) {
  State& s = S();
  const AdsOutcome& o = OutcomeOf(kind);
  s.fullScreen = FullScreenAd{true, kind, Time::realtimeSinceStartup(), o.length};
  AdsPlaceholder::Ensure();
  // The number is fixed before the end timer is set, which carries it to EndFullScreen.
  const uint64_t id = ++s.fullScreenId;
  if (o.pauseApp) SetAppPausedByAd(true);
  SendImpression(kind);
  // A negative closeAfter means no early close, and one at or past the length has no effect. With
  // a length of 30, a closeAfter of 10 ends the ad at 10 without reward, while 30 lets it run out
  // and count as watched.
  const bool early = o.closeAfter >= 0 && o.closeAfter < o.length;
  After(early ? o.closeAfter : o.length, [id, early] { EndFullScreen(id, early); });
}

}  // namespace

// Names written to the journal by Init.
const char* ToString(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Banner: return "BANNER";
    case AdUnitKind::RewardedVideo: return "REWARDED_VIDEO";
    case AdUnitKind::Interstitial: return "INTERSTITIAL";
  }
  return "BANNER";
}

// The ordered JSON type keeps the keys in the order they are set here. A record without revenue
// still has the key, with null as its value.
std::string ImpressionRecord::ToString() const {
  nlohmann::ordered_json j;
  j["adUnit"] = adUnit;
  j["adNetwork"] = adNetwork;
  j["revenue"] = revenue ? nlohmann::ordered_json(*revenue) : nlohmann::ordered_json(nullptr);
  j["instanceName"] = instanceName;
  j["country"] = country;
  j["placement"] = placement;
  j["encryptedCPM"] = encryptedCPM;
  return j.dump();
}

// Fills a local outcome and copies it out only when every key was accepted, so on failure `out` is
// untouched. On success it is replaced whole: keys not given take the defaults, not the values
// `out` had before.
bool AdsOutcome::FromJson(const nlohmann::json& section, AdsOutcome& out, std::string& error) {
  if (!section.is_object()) {
    error = "not an object";
    return false;
  }
  AdsOutcome o;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    auto number = [&](double& field, bool allowNegative) {
      // Only closeAfter may be negative, where it stands for no early close.
      if (!v.is_number() || (!allowNegative && v.get<double>() < 0)) {
        error = "\"" + key + "\" must be a number of seconds";
        return false;
      }
      field = v.get<double>();
      return true;
    };
    auto flag = [&](bool& field) {
      if (!v.is_boolean()) {
        error = "\"" + key + "\" must be true or false";
        return false;
      }
      field = v.get<bool>();
      return true;
    };
    auto text = [&](std::string& field) {
      if (!v.is_string()) {
        error = "\"" + key + "\" must be a text";
        return false;
      }
      field = v.get<std::string>();
      return true;
    };
    bool ok = true;
    if (key == "load") {
      const std::string value = v.is_string() ? v.get<std::string>() : "";
      if (value == "fill")
        o.load = Load::Fill;
      else if (value == "noFill")
        o.load = Load::NoFill;
      else if (value == "fail")
        o.load = Load::Fail;
      else {
        error = "\"load\" must be \"fill\", \"noFill\" or \"fail\"";
        ok = false;
      }
    } else if (key == "code") {
      if (!v.is_number_integer()) {
        error = "\"code\" must be a whole number";
        ok = false;
      } else {
        o.code = v.get<int32_t>();
      }
    } else if (key == "delay") {
      ok = number(o.delay, false);
    } else if (key == "length") {
      ok = number(o.length, false);
    } else if (key == "closeAfter") {
      ok = number(o.closeAfter, true);
    } else if (key == "showFails") {
      ok = flag(o.showFails);
    } else if (key == "reward") {
      ok = flag(o.reward);
    } else if (key == "rewardAfterClose") {
      ok = flag(o.rewardAfterClose);
    } else if (key == "pauseApp") {
      ok = flag(o.pauseApp);
    } else if (key == "impression") {
      ok = flag(o.impression);
    } else if (key == "revenue") {
      // null is a valid choice that clears the revenue, unlike leaving the key out, which keeps
      // the default.
      if (v.is_null()) {
        o.revenue.reset();
      } else if (v.is_number()) {
        o.revenue = v.get<double>();
      } else {
        error = "\"revenue\" must be a number or null";
        ok = false;
      }
    } else if (key == "network") {
      ok = text(o.network);
    } else if (key == "instance") {
      ok = text(o.instance);
    } else if (key == "country") {
      ok = text(o.country);
    } else if (key == "placement") {
      ok = text(o.placement);
    } else {
      // An unknown key fails the whole section, so a misspelt one is reported instead of quietly
      // ignored.
      error = "unknown key \"" + key + "\"";
      ok = false;
    }
    if (!ok) return false;
  }
  out = o;
  return true;
}

// Written at once, not through the queue, so a call appears in the journal ahead of the events it
// causes.
void AdsMediation::Record(const std::string& name, nlohmann::json arguments) {
  EnsureHooked();
  JournalEntry entry{name, std::move(arguments), Time::realtimeSinceStartup()};
  WriteLine(entry);
  S().journal.push_back(std::move(entry));
}

void AdsMediation::Init(const std::string& appKey, AdUnitKind kind) {
  Record("init", {appKey, ToString(kind)});
  S().initialized[Index(kind)] = true;
  // Only the rewarded format begins loading by itself; the other two wait for their load calls.
  if (kind == AdUnitKind::RewardedVideo) FetchRewarded();
}

void AdsMediation::SetAdaptersDebug(bool enabled) { Record("setAdaptersDebug", {enabled}); }

void AdsMediation::SetImpressionDataCallback(std::function<void(const ImpressionRecord&)> callback) {
  // An explicit empty array, since empty braces would make a JSON null here.
  Record("setImpressionDataCallback", nlohmann::json::array());
  // There is one callback, and a new one replaces the old. It is looked up at delivery, so it also
  // receives impressions already queued.
  S().impressionCallback = std::move(callback);
}

void AdsMediation::ClearImpressionDataCallback() {
  Record("clearImpressionDataCallback", nlohmann::json::array());
  S().impressionCallback = nullptr;
}

void AdsMediation::SetUserId(const std::string& userId) { Record("setUserId", {userId}); }
void AdsMediation::SetConsent(bool consent) { Record("setConsent", {consent}); }
void AdsMediation::SetMetaData(const std::string& key, const std::string& value) { Record("setMetaData", {key, value}); }

// The call is journaled even when it is dropped because a load is already running. The dropped
// call gets no event of its own.
void AdsMediation::LoadBanner(BannerSize size, BannerPosition position) {
  Record("loadBanner", {static_cast<int32_t>(size), position == BannerPosition::Bottom ? "bottom" : "top"});
  State& s = S();
  if (s.bannerLoading) return;
  s.bannerLoading = true;
  After(OutcomeOf(AdUnitKind::Banner).delay, [] {
    State& st = S();
    st.bannerLoading = false;
    const AdsOutcome& o = OutcomeOf(AdUnitKind::Banner);
    // Checked when the delay is over, not at the call, so an Init made in between still counts.
    // This failure leaves a banner already on screen alone.
    if (!st.initialized[Index(AdUnitKind::Banner)]) {
      Deliver("onBannerLoadFailed", onBannerLoadFailed, AdError{"The banner unit is not initialised", 508});
    } else if (o.load == AdsOutcome::Load::Fill) {
      st.bannerLoaded = true;
      // A loaded banner shows itself.
      st.bannerVisible = true;
      AdsPlaceholder::Ensure();
      SendImpression(AdUnitKind::Banner);
      Deliver("onBannerLoaded", onBannerLoaded);
    } else {
      // A failed reload also takes down the banner loaded earlier.
      st.bannerLoaded = false;
      st.bannerVisible = false;
      Deliver("onBannerLoadFailed", onBannerLoadFailed,
              AdError{o.load == AdsOutcome::Load::NoFill ? "No fill" : "Load failed", o.ErrorCode()});
    }
  });
}

void AdsMediation::DisplayBanner() {
  Record("displayBanner", nlohmann::json::array());
  State& s = S();
  // Without a loaded banner the request is not remembered, though a later successful load shows
  // the banner anyway.
  if (s.bannerLoaded) s.bannerVisible = true;
}

void AdsMediation::HideBanner() {
  Record("hideBanner", nlohmann::json::array());
  // The banner stays loaded, so DisplayBanner can bring it back without a new load.
  S().bannerVisible = false;
}

void AdsMediation::LoadInterstitial() {
  Record("loadInterstitial", nlohmann::json::array());
  State& s = S();
  // At most one interstitial is held. Asking again while it is loading or ready does nothing and
  // sends no event.
  if (s.interstitialLoading || s.interstitialReady) return;
  s.interstitialLoading = true;
  After(OutcomeOf(AdUnitKind::Interstitial).delay, [] {
    State& st = S();
    st.interstitialLoading = false;
    const AdsOutcome& o = OutcomeOf(AdUnitKind::Interstitial);
    if (!st.initialized[Index(AdUnitKind::Interstitial)]) {
      Deliver("onInterstitialLoadFailed", onInterstitialLoadFailed, AdError{"The interstitial unit is not initialised", 508});
    } else if (o.load == AdsOutcome::Load::Fill) {
      st.interstitialReady = true;
      Deliver("onInterstitialReady", onInterstitialReady);
    } else {
      Deliver("onInterstitialLoadFailed", onInterstitialLoadFailed,
              AdError{o.load == AdsOutcome::Load::NoFill ? "No fill" : "Load failed", o.ErrorCode()});
    }
  });
}

bool AdsMediation::IsInterstitialReady() { return S().interstitialReady; }

void AdsMediation::ShowInterstitial() {
  Record("showInterstitial", nlohmann::json::array());
  State& s = S();
  // One full-screen ad at a time, of either kind. A refusal for that reason leaves the loaded
  // interstitial ready for later.
  if (!s.interstitialReady || s.fullScreen.active) {
    Deliver("onInterstitialShowFailed", onInterstitialShowFailed, AdError{"No interstitial to show", 509});
    return;
  }
  // Used up before the outcome is looked at, so a failed show also needs a new load.
  s.interstitialReady = false;
  if (OutcomeOf(AdUnitKind::Interstitial).showFails) {
    Deliver("onInterstitialShowFailed", onInterstitialShowFailed, AdError{"Show failed", 520});
    return;
  }
  // The event is only queued, so listeners hear of it when the ad is already marked active.
  Deliver("onInterstitialShowSucceeded", onInterstitialShowSucceeded);
  BeginFullScreen(AdUnitKind::Interstitial);
}

bool AdsMediation::IsRewardedVideoAvailable() { return S().rewardedAvailable; }

void AdsMediation::ShowRewardedVideo() {
  Record("showRewardedVideo", nlohmann::json::array());
  State& s = S();
  if (!s.rewardedAvailable || s.fullScreen.active) {
    Deliver("onRewardedShowFailed", onRewardedShowFailed, AdError{"No rewarded video to show", 509});
    return;
  }
  s.rewardedAvailable = false;
  // Availability is withdrawn before the opened or failed event is posted, so a button bound to it
  // can switch off first.
  Deliver("onRewardedAvailabilityChanged", onRewardedAvailabilityChanged, false);
  if (OutcomeOf(AdUnitKind::RewardedVideo).showFails) {
    Deliver("onRewardedShowFailed", onRewardedShowFailed, AdError{"Show failed", 520});
    // A failed show never reaches EndFullScreen, which starts the next fetch otherwise, so it has
    // to be started here.
    FetchRewarded();
    return;
  }
  Deliver("onRewardedOpened", onRewardedOpened);
  BeginFullScreen(AdUnitKind::RewardedVideo);
}

void AdsMediation::OnApplicationPause(bool paused) { Record("onApplicationPause", {paused}); }
void AdsMediation::ValidateIntegration() { Record("validateIntegration", nlohmann::json::array()); }

void AdsMediation::SetOutcome(AdUnitKind kind, const AdsOutcome& outcome) {
  // Forces the settings to be read first; otherwise the first later lookup would read them and
  // overwrite this outcome.
  ReadOutcomes();
  S().outcomes[Index(kind)] = outcome;
}

AdsOutcome AdsMediation::Outcome(AdUnitKind kind) { return OutcomeOf(kind); }

// Sets the flag directly and reports it even when it did not change. A fetch already running is
// not stopped and may still set the flag to true.
void AdsMediation::SetRewardedAvailable(bool available) {
  S().rewardedAvailable = available;
  Deliver("onRewardedAvailabilityChanged", onRewardedAvailabilityChanged, available);
}

// Does not use Deliver, because the receiver is a single callback and not an event. The journal
// gets the record as its JSON text, even when no callback is set.
void AdsMediation::EmitImpression(const ImpressionRecord& record) {
  EnsureHooked();
  const uint64_t generation = S().generation;
  MainThread::Post([record, generation] {
    State& s = S();
    if (s.generation != generation) return;
    JournalEntry entry{"onImpressionDataReady", nlohmann::json::array({record.ToString()}), Time::realtimeSinceStartup()};
    WriteLine(entry);
    s.journal.push_back(std::move(entry));
    if (s.impressionCallback) s.impressionCallback(record);
  });
}

void AdsMediation::CloseFullScreenAd() {
  State& s = S();
  // Counts as an early close, so a rewarded video gives no reward. The timer set at the start
  // still fires later and finds its ad gone.
  if (s.fullScreen.active) EndFullScreen(s.fullScreenId, true);
}

bool AdsMediation::IsBannerVisible() { return S().bannerVisible; }
bool AdsMediation::IsBannerLoaded() { return S().bannerLoaded; }
bool AdsMediation::IsInitialized(AdUnitKind kind) { return S().initialized[Index(kind)]; }
// A view of the live state, not a copy. After an ad ends only `active` is cleared; kind, start and
// length remain until the next one.
const FullScreenAd& AdsMediation::CurrentFullScreenAd() { return S().fullScreen; }
const std::vector<AdsMediation::JournalEntry>& AdsMediation::Journal() { return S().journal; }

std::vector<std::string> AdsMediation::JournalNames() {
  std::vector<std::string> out;
  for (const auto& e : S().journal) out.push_back(e.name);
  return out;
}

// Copies the matching entries, oldest first, so the result stays valid when the journal is
// cleared.
std::vector<AdsMediation::JournalEntry> AdsMediation::JournalOf(const std::string& name) {
  std::vector<JournalEntry> out;
  for (const auto& e : S().journal)
    if (e.name == name) out.push_back(e);
  return out;
}

// Clears the list in memory only; lines already in the file stay.
void AdsMediation::ClearJournal() { S().journal.clear(); }

void AdsMediation::Reset() {
  State& s = S();
  // Carried over by hand, since a fresh state starts at 1 again. Going from 3 to 4 leaves timers
  // and queued events of all earlier generations without a match; falling back to 1 could bring
  // old ones to life.
  const uint64_t next = s.generation + 1;
  // Closes the journal file and forgets outcomes set by code, so the settings are read again at
  // the next lookup.
  s = State{};
  s.generation = next;
  // These events take no arguments and so share one type, which lets a loop clear them; the ones
  // below differ in type. A new event has to be added here, or its listeners survive a reset.
  for (auto* e : {&onBannerLoaded, &onInterstitialReady, &onInterstitialShowSucceeded, &onInterstitialClosed,
                  &onRewardedOpened, &onRewardedClosed, &onRewardedClicked, &onRewarded})
    e->Clear();
  onBannerLoadFailed.Clear();
  onInterstitialLoadFailed.Clear();
  onInterstitialShowFailed.Clear();
  onRewardedShowFailed.Clear();
  onRewardedAvailabilityChanged.Clear();
}

}  // namespace platform::sdk
