/*
 * Records SDK calls in memory and as JSON lines, runs delayed actions and reads typed settings.
 * Record fills the entry list that Names and Of copy from; the file is a secondary output, and the
 * list works without it. SdkTimers::After stores actions that a loop hook runs through RunDue once
 * their time has come, or posts them to the main-thread queue when there is no delay. A generation
 * number, raised by Cancel, covers both routes.
 */
#include "platform/sdk/SdkJournal.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/net/HostSettings.h"
#include "platform/tasks/MainThread.h"

namespace platform::sdk {

struct SdkJournal::File {
  // One open attempt per File, so an unwritable path warns once and not at each entry; Clear makes
  // a new File and thereby allows another attempt.
  bool tried = false;
  std::unique_ptr<std::ofstream> out;
};

SdkJournal::SdkJournal(std::string fileName) : fileName_(std::move(fileName)), file_(std::make_unique<File>()) {}
SdkJournal::~SdkJournal() = default;

void SdkJournal::Record(const std::string& name, nlohmann::ordered_json arguments) {
  SdkCall call{name, std::move(arguments), Time::realtimeSinceStartup()};
  if (!file_->tried) {
    file_->tried = true;
    const std::string dir = DataDir();
    if (!dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      const auto path = std::filesystem::path(dir) / fileName_;
      auto out = std::make_unique<std::ofstream>(path, std::ios::app);
      if (*out)
        file_->out = std::move(out);
      else
        Log::Warning("sdk: cannot write " + path.string());
    }
  }
  if (file_->out) {
    nlohmann::ordered_json line;
    line["name"] = call.name;
    line["arguments"] = call.arguments;
    // Rounded to milliseconds in the file only: 1.23456 is written as 1.235, while the entry in
    // memory keeps the full value.
    line["t"] = std::round(call.t * 1000.0) / 1000.0;
    *file_->out << line.dump() << '\n';
    file_->out->flush();
  }
  entries_.push_back(std::move(call));
}

std::vector<std::string> SdkJournal::Names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

std::vector<SdkCall> SdkJournal::Of(const std::string& name) const {
  std::vector<SdkCall> out;
  for (const auto& e : entries_)
    if (e.name == name) out.push_back(e);
  return out;
}

void SdkJournal::Clear() {
  entries_.clear();
  file_ = std::make_unique<File>();
}

struct SdkTimers::Impl {
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> action;
  };
  std::vector<Timer> timers;
  uint64_t order = 0;
  uint64_t generation = 1;

  void RunDue() {
    const double now = Time::realtimeSinceStartup();
    // Due timers go to the tail and out of the list before one of them runs, because an action may
    // call After or Cancel and change `timers`. Ties in due time run in the order of the After
    // calls: with A due at 2.0, B at 1.5 and C at 2.0, added in that order, a pass at 2.1 runs B,
    // A, C.
    auto split = std::stable_partition(timers.begin(), timers.end(), [now](const Timer& t) { return t.due > now + 1e-9; });
    std::vector<Timer> due(std::make_move_iterator(split), std::make_move_iterator(timers.end()));
    timers.erase(split, timers.end());
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& t : due) t.action();
  }
};

SdkTimers::SdkTimers() : impl_(std::make_shared<Impl>()) {
  // The hook holds a weak pointer so that it does not keep Impl alive.
  std::weak_ptr<Impl> weak = impl_;
  hook_ = Loop::AddHook(LoopPhase::Input, [weak] {
    if (auto impl = weak.lock()) impl->RunDue();
  });
}
SdkTimers::~SdkTimers() { Loop::RemoveHook(hook_); }

void SdkTimers::After(double seconds, std::function<void()> action) {
  std::weak_ptr<Impl> weak = impl_;
  const uint64_t generation = impl_->generation;
  auto guarded = [weak, generation, action = std::move(action)] {
    auto impl = weak.lock();
    // Cancel cannot reach actions already posted or already moved into RunDue's local list; the
    // changed generation turns those into no-ops.
    if (impl && impl->generation == generation) action();
  };
  if (seconds <= 0) {
    MainThread::Post(std::move(guarded));
    return;
  }
  impl_->timers.push_back(Impl::Timer{Time::realtimeSinceStartup() + seconds, ++impl_->order, std::move(guarded)});
}

void SdkTimers::Cancel() {
  impl_->timers.clear();
  ++impl_->generation;
}

// Zero-delay actions are not counted, as they sit in the main-thread queue and not in `timers`.
size_t SdkTimers::Pending() const { return impl_->timers.size(); }

nlohmann::json SettingsSection(const char* sdk) {
  const nlohmann::json& doc = HostSettings::Current().document;
  if (!doc.is_object()) return nlohmann::json::object();
  auto it = doc.find(sdk);
  if (it == doc.end()) return nlohmann::json::object();
  if (!it->is_object()) {
    Log::Warning(std::string(sdk) + ": the \"" + sdk + "\" settings are not an object; the defaults apply");
    return nlohmann::json::object();
  }
  return *it;
}

namespace {
void WrongType(const char* sdk, const char* key, const char* wanted) {
  Log::Warning(std::string(sdk) + ": the setting \"" + key + "\" is not " + wanted + "; the default applies");
}
}  // namespace

bool SettingBool(const nlohmann::json& section, const char* sdk, const char* key, bool fallback) {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  if (!it->is_boolean()) {
    WrongType(sdk, key, "a bool");
    return fallback;
  }
  return it->get<bool>();
}

double SettingSeconds(const nlohmann::json& section, const char* sdk, const char* key, double fallback) {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  // Zero and whole numbers pass, so 2 gives 2.0; -1 or a text gives the warning and the fallback.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
    WrongType(sdk, key, "a number of seconds");
    return fallback;
  }
  return it->get<double>();
}

std::string SettingText(const nlohmann::json& section, const char* sdk, const char* key, std::string fallback) {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  if (!it->is_string()) {
    WrongType(sdk, key, "a text");
    return fallback;
  }
  return it->get<std::string>();
}

}  // namespace platform::sdk
