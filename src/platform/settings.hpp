#pragma once

// Stored settings: strings, ints and floats by key, like a phone's preference store.
// A key holds one value of one kind; reading it as another kind gives the default.
// Backends: MemorySettings (tests) and SqliteSettings (the app, every write durable).
//
// Changes that belong together are grouped in a batch (SettingsBatch): they reach the
// storage together, or none of them does, so a crash never leaves half of them.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace gw {

class Settings {
 public:
  virtual ~Settings() = default;

  [[nodiscard]] virtual std::string GetString(std::string_view key,
                                              std::string_view fallback = "") const = 0;
  [[nodiscard]] virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float fallback = 0.f) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the changes still waiting (ones the storage refused earlier); true when
  // every change has reached the storage. Backends that write through do nothing.
  virtual bool Save() { return true; }
  // Why the last write failed; empty once every change has reached the storage.
  [[nodiscard]] virtual std::string writeError() const { return {}; }

  // Opens a batch: the changes until the matching EndBatch are written together.
  // Batches nest; only the outermost EndBatch writes. Use SettingsBatch.
  virtual void BeginBatch() {}
  // Closes a batch; true when its changes reached the storage (when refused they
  // stay in memory, waiting, as a refused single write does).
  virtual bool EndBatch() { return true; }
};

// A batch for the lifetime of a scope; Commit ends it early and says whether it
// reached the storage.
class SettingsBatch {
 public:
  explicit SettingsBatch(Settings& settings) : settings_(&settings) { settings.BeginBatch(); }
  ~SettingsBatch() {
    if (settings_) settings_->EndBatch();
  }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  bool Commit() {
    Settings* s = std::exchange(settings_, nullptr);
    return s ? s->EndBatch() : true;
  }

 private:
  Settings* settings_;
};

// Settings held in memory only, for tests and tools.
class MemorySettings final : public Settings {
 public:
  using Value = std::variant<std::string, int, float>;

  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view fallback = "") const override;
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }

  [[nodiscard]] const std::map<std::string, Value, std::less<>>& values() const noexcept {
    return values_;
  }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace gw
