#include "core/google_play_services_manager.hpp"

#include <cstdio>

#include "core/inventory_data.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/clock.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace gw {

void GooglePlayServicesManager::Awake() {
  instance = this;
}

void GooglePlayServicesManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

GameServices* GooglePlayServicesManager::services() const noexcept {
  return world().services().Get<GameServices>();
}

void GooglePlayServicesManager::Start() {
  // Without a game-services backend (the offline app) the game runs as unpublished.
  if (!services()) gamePublished = false;
  if (!gamePublished) {
    GPGSloadingScreen = 1.f;
    Invoke("LoadDelayed", 0.1f, [this] { LoadDelayed(); });
    return;
  }
  services()->Activate();
  SignIn();
  // Without sign-in (or a cloud answer) the local record loads so the loading screen
  // finishes; sign-in goes on in the background.
  Invoke(
      "OfflineLoad", offlineLoadDelay, [this] { OfflineLoad(); }, true);
}

void GooglePlayServicesManager::Update() {
  if (GameServices* s = services()) s->Poll(world().time().realtimeSinceStartup);
}

bool GooglePlayServicesManager::Conectado() const {
  const GameServices* s = services();
  return s && s->IsAuthenticated();
}

void GooglePlayServicesManager::SignIn() {
  StopSequence(signInRoutine);
  signInRoutine = {};
  isSigning = true;
  ++signInAttempt_;
  signInRoutine = StartSequence(SignInRoutine());
}

// Tries to sign in, then again every 15 s of real time until it succeeds. A player
// found signed in (already, or without the callback having come) gets the success
// actions once for this attempt.
Sequence GooglePlayServicesManager::SignInRoutine() {
  Log("GPGS: Signing in...");
  co_await NextFrame{};
  const std::uint32_t attempt = signInAttempt_;
  for (;;) {
    if (Conectado()) {
      OnSignedIn(attempt);
      co_return;
    }
    Log("GPGS: Conectando()");
    if (GameServices* s = services()) {
      s->Authenticate([self = Ref<GooglePlayServicesManager>(this)](bool success) {
        if (success && self) self->OnSignedIn(self->signInAttempt_);
      });
    }
    co_await WaitForSecondsRealtime{3.f};
    if (Conectado()) {
      OnSignedIn(attempt);
      co_return;
    }
    co_await WaitForSecondsRealtime{12.f};
  }
}

void GooglePlayServicesManager::OnSignedIn(std::uint32_t attempt) {
  if (handledAttempt_ == attempt) return;
  handledAttempt_ = attempt;
  Log("GPGS: Login success!");
  OpenSave(false, "");
  GPGSloadingScreen = 1.f;
  isSigning = false;
}

void GooglePlayServicesManager::OpenSave(bool saving, std::string text) {
  Log(saving ? "Open Save: saving" : "Open Save: loading");
  if (!Conectado()) return;
  if (saving && !cloudReadDone_) {
    // Never write over a cloud copy this session has not read: read it first; its
    // answer decides whether the local record goes up.
    Log("Cloud save waits for the cloud copy to be read");
    if (!readInFlight_) OpenSave(false, "");
    return;
  }
  if (!saving) {
    if (readInFlight_) return;  // one read at a time: its answer serves both
    readInFlight_ = true;
  }
  isSaving = saving;
  datosString = text;
  // Each request carries its own kind and text to its answer.
  services()->OpenWithAutomaticConflictResolution(
      cloudSaveStr, DataSource::ReadCacheOrNetwork,
      ConflictResolutionStrategy::UseMostRecentlySaved,
      [self = Ref<GooglePlayServicesManager>(this), saving, text = std::move(text)](
          SavedGameRequestStatus status, const SavedGameMetadata& game) {
        if (self) self->OnOpened(saving, text, status, game);
      });
}

void GooglePlayServicesManager::OnOpened(bool saving, std::string text,
                                         SavedGameRequestStatus status,
                                         const SavedGameMetadata& game) {
  GameServices* s = services();
  if (status != SavedGameRequestStatus::Success || !s) {
    Log("Cloud open Error: " + std::string(ToString(status)));
    if (!saving) {
      readInFlight_ = false;
      OnCloudReadFailed();
    }
    return;
  }
  if (saving) {
    Log("Saving on cloud");
    const std::string description =
        "Saved at: " + FormatDateTime(world().clock().Now(), world().app().cultureName);
    s->CommitUpdate(game, description, ToAscii(text),
                    [self = Ref<GooglePlayServicesManager>(this), text](SavedGameRequestStatus st,
                                                                        const SavedGameMetadata&) {
                      if (!self) return;
                      if (st != SavedGameRequestStatus::Success) {
                        self->Log("Cloud save Error: " + std::string(ToString(st)));
                        return;
                      }
                      self->Log("Saved on cloud");
                      // The stored record is in the cloud only when it is this text;
                      // the flag and the fingerprint change together.
                      Settings& settings = self->world().settings();
                      SettingsBatch batch(settings);
                      if (settings.GetString(SaveLoadInventory::datosStr) == text)
                        settings.DeleteKey(SaveLoadInventory::cloudPendingStr);
                      settings.SetString(SaveLoadInventory::cloudSyncedStr,
                                         SaveLoadInventory::ProgressHash(text));
                    });
    return;
  }
  Log("Loading from cloud");
  s->ReadBinaryData(game, [self = Ref<GooglePlayServicesManager>(this)](
                              SavedGameRequestStatus st, const GameServices::Bytes& bytes) {
    if (!self) return;
    self->readInFlight_ = false;
    if (st != SavedGameRequestStatus::Success) {
      self->Log("GPGS: Fallo al cargar...");
      self->OnCloudReadFailed();
      return;
    }
    self->cloudReadDone_ = true;
    const std::string cloudText = FromAscii(bytes);
    self->OnCloudText(cloudText);
    self->Log("GPGS: Cargado con exito!");
    self->Log(cloudText);
  });
}

// Decides between the cloud copy and the local record. Every change to the stored
// settings made here is one batch: the fingerprint of the cloud copy, and, when the
// cloud copy wins, the local record it replaces (kept aside first when their progress
// differs) and its pending flag. A crash before the load's own save then leaves
// either the old state or one where the stored record is the cloud copy.
void GooglePlayServicesManager::OnCloudText(std::string text) {
  ItemManager* im = ItemManager::instance;
  if (!im) return;
  Settings& settings = world().settings();
  if (SaveLoadInventory::backupRestored) {
    // All progress was deleted in this session: the cloud copy is not applied over
    // the restored start; the next save replaces it.
    Log("Cloud copy not applied: progress was reset");
    return;
  }
  const std::string local = SaveLoadInventory::LoadInventoryJasonText(settings);
  const bool localIsRecord = InventoryData::IsRecord(local);
  // A text that is not a record (damaged, "{}", no usable money) never wins.
  const bool cloudIsRecord = InventoryData::IsRecord(text);
  // Local progress not yet in the cloud: flagged, or (should the flag have been lost)
  // different from the fingerprint of what the cloud last held.
  const bool synced = settings.HasKey(SaveLoadInventory::cloudSyncedStr);
  const bool differsFromCloud = synced && settings.GetString(SaveLoadInventory::cloudSyncedStr) !=
                                              SaveLoadInventory::ProgressHash(local);
  const bool pending =
      localIsRecord &&
      (settings.GetInt(SaveLoadInventory::cloudPendingStr, 0) == 1 || differsFromCloud);
  // After an offline start, a cloud copy with nothing new is not applied again.
  const bool nothingNew = text.empty() || text == local;

  SettingsBatch batch(settings);
  // A damaged local record is kept aside before anything replaces it.
  if (!local.empty() && !localIsRecord) SaveLoadInventory::KeepUnreadable(world(), local);
  settings.SetString(SaveLoadInventory::cloudSyncedStr, SaveLoadInventory::ProgressHash(text));
  // Local progress that never reached the cloud wins, except on an installation that
  // has never met the cloud before while the account holds a record: that is a new
  // phone whose first read failed, and its new game must not replace the account.
  if (pending && (synced || !cloudIsRecord)) {
    batch.Commit();
    Log("Local record not yet in the cloud: keeping it");
    if (!SaveLoadInventory::isLoadedFirst) SaveLoadInventory::LoadInventory(*im, local);
    UploadLocalRecord();
    return;
  }
  if (cloudIsRecord) {
    if (localIsRecord &&
        SaveLoadInventory::ProgressHash(local) != SaveLoadInventory::ProgressHash(text)) {
      const std::string key =
          SaveLoadInventory::KeepCopy(world(), SaveLoadInventory::unsyncedStr, local);
      if (pending) Log("Local record kept under " + key + ": the account's copy loads");
    }
    settings.SetString(SaveLoadInventory::datosStr, text);
    settings.DeleteKey(SaveLoadInventory::cloudPendingStr);
  }
  batch.Commit();
  if (SaveLoadInventory::isLoadedFirst && nothingNew) return;
  SaveLoadInventory::LoadInventory(*im, std::move(text));
}

void GooglePlayServicesManager::OnCloudReadFailed() {
  if (!SaveLoadInventory::isLoadedFirst && !SaveLoadInventory::isTryingToLoad) OfflineLoad();
}

void GooglePlayServicesManager::UploadLocalRecord() {
  OpenSave(true, SaveLoadInventory::LoadInventoryJasonText(world().settings()));
}

void GooglePlayServicesManager::OfflineLoad() {
  if (SaveLoadInventory::isLoadedFirst || SaveLoadInventory::isTryingToLoad) return;
  Log("GPGS: Offline, loading local data");
  GPGSloadingScreen = 1.f;
  if (ItemManager::instance) SaveLoadInventory::LoadLocalInventory(*ItemManager::instance);
}

void GooglePlayServicesManager::LoadDelayed() {
  if (ItemManager::instance) SaveLoadInventory::LoadInventory(*ItemManager::instance, "");
}

GameServices::Bytes GooglePlayServicesManager::ToAscii(std::string_view text) {
  GameServices::Bytes out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // One '?' per character: a lead byte and its continuation bytes (or a stray byte).
    out.push_back('?');
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < length && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
      ++n;
    i += n;
  }
  return out;
}

std::string GooglePlayServicesManager::FromAscii(const GameServices::Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (auto b : bytes) out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
  return out;
}

std::string GooglePlayServicesManager::FormatDateTime(const LocalDateTime& t,
                                                      std::string_view culture) {
  char buf[64];
  const std::string_view lang = culture.substr(0, culture.find('-'));
  if (culture == "en-US" || (lang == "en" && culture != "en-GB")) {
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, h12,
                  t.minute, t.second, t.hour < 12 ? "AM" : "PM");
  } else if (lang == "de" || lang == "ru" || lang == "pl") {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
  } else if (lang == "fr" || lang == "es" || lang == "it" || lang == "pt" || culture == "en-GB") {
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
  } else if (lang == "ja") {
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
  } else if (lang == "zh") {
    std::snprintf(buf, sizeof buf, "%04d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
  } else {
    // The invariant culture.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
  }
  return buf;
}

}  // namespace gw
