#pragma once

// The cloud copy of the save record: signs the player in to the game services when
// the game scene starts (retrying every 15 s of real time), reads the saved game
// "GrallwickNubeData" once after each successful sign-in and hands its text to the
// load, and writes the stored record after every local save while signed in.
//
// What keeps progress safe:
//  - nothing is written to the cloud copy until a cloud read of this session has
//    succeeded (a new phone must not overwrite the account with a new game);
//  - while the stored record has not reached the cloud ("_CLOUDPENDING"), a read
//    loads the local record and uploads it instead of loading the cloud text;
//  - without sign-in after 10 s of real time, or when the cloud copy cannot be opened
//    or read, the local record loads so the loading screen finishes; sign-in goes on
//    in the background;
//  - each open request keeps its own kind (read or write) and text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/sequence.hpp"
#include "platform/services/game_services.hpp"

namespace gw {

struct LocalDateTime;

class GooglePlayServicesManager : public Behaviour {
 public:
  // The single instance: set when created, cleared when destroyed.
  static inline GooglePlayServicesManager* instance = nullptr;

  // Use the game services; when false nothing is signed in, read or written and the
  // local record loads at start. Also false in effect when no GameServices backend
  // is installed on the world.
  bool gamePublished = true;
  // The open request made last is a write (true) or a read (false).
  bool isSaving = false;
  // A sign-in attempt is in progress; set by SignIn, cleared by a successful sign-in.
  bool isSigning = false;
  // Name of the game's saved game in the cloud store.
  static inline const std::string kCloudSaveName = "GrallwickNubeData";
  // Name of the saved game.
  std::string cloudSaveStr = kCloudSaveName;
  // The record text of the last write request.
  std::string datosString;
  // The sign-in's share of the loading screen: 1 once signed in, once the local
  // record loads instead (offline), or at start when not published.
  float GPGSloadingScreen = 0.f;
  // Seconds of real time after start without sign-in before the local record loads.
  float offlineLoadDelay = 10.f;
  // The running sign-in sequence.
  SequenceHandle signInRoutine;

  void Awake() override;
  void Start() override;
  // Delivers the game services' answers.
  void Update() override;
  void OnDestroy() override;

  // Starts (or restarts) the sign-in sequence.
  void SignIn();
  // True when the platform reports the local player as signed in.
  [[nodiscard]] bool Conectado() const;
  // Opens the saved game to write datosString (saving) or to read it.
  void OpenSave(bool saving, std::string datosString);
  // Starts the load with an empty text.
  void LoadDelayed();

  // A cloud read has succeeded in this session (cloud writes are allowed).
  [[nodiscard]] bool cloudReadDone() const noexcept { return cloudReadDone_; }
  // The game services in use, or null (then the game behaves as not published).
  [[nodiscard]] GameServices* services() const noexcept;

  // ASCII bytes of a UTF-8 text: one '?' for each character outside ASCII.
  [[nodiscard]] static GameServices::Bytes ToAscii(std::string_view text);
  // Text of ASCII bytes: '?' for each byte outside ASCII.
  [[nodiscard]] static std::string FromAscii(const GameServices::Bytes& bytes);
  // The local date and time in the default short form of a culture ("en-US":
  // "12/22/2026 11:48:35 PM", "de-DE": "22.12.2026 23:48:35").
  [[nodiscard]] static std::string FormatDateTime(const LocalDateTime& t, std::string_view culture);

 private:
  Sequence SignInRoutine();
  void OnSignedIn(std::uint32_t attempt);
  void OnOpened(bool saving, std::string text, SavedGameRequestStatus status,
                const SavedGameMetadata& game);
  void OnCloudText(std::string text);
  void OnCloudReadFailed();
  void UploadLocalRecord();
  void OfflineLoad();

  std::uint32_t signInAttempt_ = 0;
  std::uint32_t handledAttempt_ = 0;
  bool cloudReadDone_ = false;
  bool readInFlight_ = false;
};

}  // namespace gw
