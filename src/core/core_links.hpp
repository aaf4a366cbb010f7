#pragma once

// Calls from the player state and the save record into subsystems that build on
// core (menu, hero, production, vehicles, loot, rating, options). Core includes none
// of their headers: each subsystem fills its links once (for example in its
// manager's Awake) with a lambda that looks up its own single instance at call
// time and does nothing, or returns null, when that instance is absent. An empty
// link is skipped, exactly as an absent instance. Links must not capture objects of
// one world: they outlive it.

#include <functional>
#include <vector>

#include "core/player_records.hpp"

namespace gw {

class Behaviour;

struct CoreLinks {
  // InventarioAudio::instance->PlaySound(equiparSkin, true): the skin-change sound.
  static inline std::function<void()> playSkinSound;
  // ModoConduccion::isDriving: the skin visuals wait while it is true.
  static inline std::function<bool()> isDriving;
  // AttackAimButtonManager::Apuntar(aim).
  static inline std::function<void(bool)> apuntar;
  // OptionsPanel::InitAllSettings on the options panel the item manager references.
  static inline std::function<void()> initAllSettings;
  // The chest system's AcceptLoot; called with PlayerInventory::spawnCofres.
  static inline std::function<void(Behaviour& spawnCofres)> acceptLoot;
  // RatingPanel::instance->CheckRequestReview(): the store's review prompt, after a
  // reward was taken (production tables, chests, safes).
  static inline std::function<void()> checkRequestReview;
  // SkinStats::Init, at the end of every load.
  static inline std::function<void()> skinStatsInit;

  // The record's fields that live in other subsystems: a pointer to the live field,
  // or null when its owner is absent.
  // &MenuManager::instance->fixedNegativeDineros
  static inline std::function<bool*()> fixedNegativeDineros;
  // &HousingSystem::instance->mesa
  static inline std::function<std::vector<Mesa>*()> mesa;
  // After a loaded mesa array: for each production station i (from 0),
  // HousingSystem::isFinished(i, false) and then that station's SetGraphics().
  static inline std::function<void()> refreshTables;
  // The garage's car list: its length, and the purchased flag of car i.
  static inline std::function<int()> carCount;
  static inline std::function<bool*(int)> carPurchased;
  // &RatingPanel::instance->reviewed and &RatingPanel::instance->savedTimePlayed
  static inline std::function<bool*()> reviewed;
  static inline std::function<float*()> savedTimePlayed;

  // Empties every link (tests).
  static void Reset() {
    playSkinSound = {};
    isDriving = {};
    apuntar = {};
    initAllSettings = {};
    acceptLoot = {};
    skinStatsInit = {};
    checkRequestReview = {};
    fixedNegativeDineros = {};
    mesa = {};
    refreshTables = {};
    carCount = {};
    carPurchased = {};
    reviewed = {};
    savedTimePlayed = {};
  }
};

}  // namespace gw
