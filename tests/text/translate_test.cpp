/*
 * Checks the translation table and the choice of language against expected data kept by hand. The
 * pure mapping from a system language and culture to an index is tested on its own; the table is
 * read through Keys, Find, Text and the entries themselves; the component is tested in a world,
 * where adding it sets the static instance and ID. Those two statics outlive a single test, so
 * tests that change ID put it back to English, and the component tests first require that no
 * instance is left over.
 */
#include "text/translate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Every key in table order with its English text.
constexpr std::pair<std::string_view, std::string_view> kEnglishTable[] = {
    {"_loading", "Loading ... "},
    {"_loaded", "Completed"},
    {"_menuEquip", "Equipment"},
    {"_menuSkins", "Styles"},
    {"_menuQuests", "Missions"},
    {"_menuOptions", "Settings"},
    {"_menuDaily", "Tasks"},
    {"_menuShop", "Shop"},
    {"_menuPlay", "Play"},
    {"_title", "YOU HAVE BEEN DEFEATED"},
    {"_desc", "Do you want to rest in the Hospital or do you prefer to recover immediately?"},
    {"_alertRevive", "If you rest in the hospital you will fail your current mission"},
    {"_hospital", "Rest in Hospital"},
    {"_revive", "Recover"},
    {"_taskCofre", "Find and open a hidden chest around the city"},
    {"_taskMission", "Complete a mission of type:"},
    {"_eliminarQuest", "Eliminate"},
    {"_recogerQuest", "Pick up"},
    {"_transporteQuest", "Smuggling"},
    {"_carreraQuest", "Checkpoints"},
    {"_eliminarDesc", "Kill"},
    {"_recogerDesc", "Collect"},
    {"_transporteDesc", "Seize the contraband"},
    {"_carreraDesc", "Pass through all the check points"},
    {"_reward", "Reward"},
    {"_accept", "Accept"},
    {"_decline", "Decline"},
    {"_alertQuest", "You will lose the progress of the current mission"},
    {"_cancel", "Cancel"},
    {"_misionComplete", "Mission complete"},
    {"_claim", "Claim"},
    {"_claimDoble", "Claim x2!"},
    {"_yourReward", "Your reward"},
    {"_questTransTake", "Retrieve the contraband"},
    {"_questTransDeliver", "Deliver the contraband"},
    {"_checkPoints", "Checkpoints"},
    {"_questFailTitle", "Mission Failed"},
    {"_questFailDesc", "Time is over"},
    {"_addTime", "Add more time"},
    {"_completed", "Completed"},
    {"_claimed", "You claimed"},
    {"_equipment", "Equipment"},
    {"_unequip", "Remove"},
    {"_equip", "Equip"},
    {"_equiped", "Equipped"},
    {"_ammoCounter", "Ammo"},
    {"_teleportButton", "Return to Home"},
    {"_fxStr", "Sound Effects"},
    {"_bgmStr", "Music Volume"},
    {"_camviewStr", "View Distance"},
    {"_camsensStr", "Camera Sensitivity"},
    {"_aimsensStr", "Aim Sensitivity"},
    {"_muted", "Muted"},
    {"_camDistNear", "Near"},
    {"_camDistAvg", "Average"},
    {"_camDistLong", "Far"},
    {"_camDistHighest", "Very Far"},
    {"_ClaimTable", "You obtained:"},
    {"_orbTable", "Orb Generator"},
    {"_dinerosTable", "Planning Table"},
    {"_workbench", "Workbench:"},
    {"_pistol", "Pistol Ammo"},
    {"_smg", "SMG Ammo"},
    {"_rifle", "Rifle Ammo"},
    {"_shotgun", "Shotgun Ammo"},
    {"_sniper", "Sniper Ammo"},
    {"_rocket", "Rockets"},
    {"_unlockProduction", "Produces"},
    {"_unlockCost", "Cost"},
    {"_unlock", "Purchase"},
    {"_production", "Producing..."},
    {"_collect", "Collect"},
    {"_nextTier", "Next tier: "},
    {"_upgrade", "Upgrade"},
    {"_remaining", "Remaining"},
    {"_finish", "Finish now"},
    {"_reduceTime", "Reduce time"},
    {"_exitGame", "Quit Game"},
    {"_continueGame", "Continue Playing"},
    {"_cannotTp", "You can not teleport to home: "},
    {"_reasonGrounded", "You are not grounded"},
    {"_reasonDriving", "You are driving"},
    {"_reasonWanted", "You are wanted"},
    {"_lootedCommonChest", "You've found a chest"},
    {"_lootedRareChest", "You've found a rare chest"},
    {"_lootedEpicChest", "You've found an EPIC chest!"},
    {"_viewAd", "Watch video"},
    {"_remainingResetTime", "Rewards will be reset in {0} hours {1} minutes"},
    {"_plusShop", "+"},
    {"_bestShop", "THE BEST"},
    {"_bonusShop", "% Bonus!"},
    {"_extraShop", "% Extra!"},
    {"_shopMenu_orb", "Orbs"},
    {"_shopMenu_packs", "Shards"},
    {"_shopMenu_free", "Free (Daily)"},
    {"_bonusHealth", "Max Health"},
    {"_bonusMelee", "Melee Weapon"},
    {"_bonusPistol", "Pistol"},
    {"_bonusSMG", "SMG"},
    {"_bonusAssault", "Assault Rifle"},
    {"_bonusMinigun", "Minigun"},
    {"_bonusShotgun", "Shotgun"},
    {"_bonusSniper", "Sniper"},
    {"_bonusRocket", "Rocket Launcher"},
    {"_bonusUnlock", "Unlocking Bonus"},
    {"_bonusCurrent", "Current Bonus"},
    {"_bonusMaxed", "Max Bonus"},
    {"_healthDead", "Dead"},
    {"_ratingPanelTitle", "Rate us!"},
    {"_ratingPanelDescription",
     "If you enjoy playing this app, please take a moment to rate it<br> Thank you for your "
     "support!"},
    {"_ratingPanelRateNow", "Rate Now"},
    {"_ratingPanelRateLater", "Rate Later"},
    {"_garage_Title", "Garage"},
    {"_garage_Select", "Select Car"},
    {"_garage_carColor", "Change color"},
    {"_garage_selectColor", "Select Color"},
    {"_garage_randomColor", "Random"},
};

// Indexed by language and used only to label failures, so a wrong order here would name the wrong
// language in a message but change no result. The order has to follow the language constants.
constexpr std::string_view kLanguageCodes[kLanguageCount] = {"en", "es",    "de", "fr", "ja",
                                                             "ru", "pt-BR", "it", "zh", "pl"};

// Translations that are the same word as the English one in that language.
const std::set<std::pair<std::string_view, int>> kSameAsEnglish = {
    {"_menuQuests", kFrench},   {"_menuShop", kGerman},      {"_garage_Title", kGerman},
    {"_garage_Title", kFrench}, {"_garage_Title", kItalian},
};

// Counts occurrences that don't overlap, since the search resumes behind the token just found:
// "aa" in "aaaa" gives 2, not 3. The token must not be empty, or pos would never advance.
std::size_t Count(std::string_view text, std::string_view token) {
  std::size_t n = 0;
  for (auto pos = text.find(token); pos != std::string_view::npos;
       pos = text.find(token, pos + token.size()))
    ++n;
  return n;
}

// True when text is well-formed UTF-8 (no stray bytes from a wrongly saved source).
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain char may be signed, and then a byte such as 0xC3 would be negative and pass the ASCII
    // test below.
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    // The lead byte tells how many continuation bytes must follow: 0xC3 asks for one, 0xE3 for
    // two. 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 lie beyond the last
    // code point. A continuation byte in lead position, such as 0xA9, fits no branch and fails.
    if (c < 0x80)
      extra = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
      extra = 1;
    else if ((c & 0xF0) == 0xE0)
      extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
      extra = 3;
    else
      return false;
    // i + extra is the index of the sequence's last byte. A text cut off after its lead byte, say
    // a single 0xC3, gives 0 + 1 >= 1 and fails here, before the loop below could read past the
    // end.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  // Empty text also ends up here as true, so the caller tests for emptiness separately.
  return true;
}

TEST(TranslateLanguage, ChoosesTheIndexFromSystemLanguageAndCulture) {
  struct Case {
    std::string_view language;
    std::string_view culture;
    int expected;
  };
  // The rows fix the precedence. A language name that has a mapping wins, then the culture "pt-BR"
  // counts under any other name, and the rest is English. Japanese and Chinese have columns in the
  // table, yet their system languages are expected to give English.
  const Case cases[] = {
      {"Spanish", "es-ES", kSpanish},
      {"Spanish", "es-MX", kSpanish},
      {"Spanish", "pt-BR", kSpanish},  // a chosen language wins over the culture
      {"English", "en-US", kEnglish},
      {"English", "pt-BR", kPortugueseBrazil},
      {"Portuguese", "pt-BR", kPortugueseBrazil},
      {"Portuguese", "pt-PT", kEnglish},
      {"Portuguese", "pt-br", kEnglish},  // the culture must match exactly
      {"Japanese", "ja-JP", kEnglish},
      {"Chinese", "zh-CN", kEnglish},
      {"Japanese", "pt-BR", kPortugueseBrazil},
      {"French", "fr-FR", kFrench},
      {"French", "fr-CA", kFrench},
      {"German", "de-DE", kGerman},
      {"Italian", "it-IT", kItalian},
      {"Polish", "pl-PL", kPolish},
      {"Russian", "ru-RU", kRussian},
      {"Korean", "ko-KR", kEnglish},
      {"", "", kEnglish},
      {"french", "fr-FR", kEnglish},  // language names are matched exactly
  };
  for (const Case& c : cases) {
    // Names the pair in a failure message, which would otherwise show two bare numbers. EXPECT
    // lets the remaining rows run after a mismatch.
    SCOPED_TRACE(std::string(c.language) + " / " + std::string(c.culture));
    EXPECT_EQ(Translate::LanguageIdFor(c.language, c.culture), c.expected);
  }
}

class TranslateTextTest : public ::testing::Test {
 protected:
  // ID is static, and the test below leaves it at 1000; without the reset, later tests in the same
  // process would start from that value.
  void TearDown() override { Translate::ID = kEnglish; }
};

TEST_F(TranslateTextTest, TextLooksUpTheEntryAtTheCurrentIndex) {
  Translate::ID = kEnglish;
  // Text and direct indexing must agree: the first goes through ID, the second names the column
  // itself.
  EXPECT_EQ(Translate::Text(Translate::_loading), "Loading ... ");
  EXPECT_EQ(Translate::_loading[kEnglish], "Loading ... ");
  EXPECT_EQ(Translate::Text(Translate::_desc),
            "Do you want to rest in the Hospital or do you prefer to recover immediately?");

  Translate::ID = kPortugueseBrazil;
  EXPECT_EQ(Translate::Text(Translate::_loading), Translate::_loading[kPortugueseBrazil]);
  // Without this line, the check above would also pass if both columns held the same English
  // words.
  EXPECT_NE(Translate::Text(Translate::_loading), "Loading ... ");

  // An index outside the table falls back to English instead of reading past it.
  for (int bad : {-1, kLanguageCount, 1000}) {
    // The three values are one below the first index, the first one past the end, and one far
    // outside.
    Translate::ID = bad;
    EXPECT_EQ(Translate::Text(Translate::_menuPlay), "Play") << bad;
  }
}

// Adding, removing or moving a key means changing kEnglishTable in the same position, and the
// literal count with it.
TEST(TranslateTables, KeysAreUniqueInTableOrderWithTheirEnglishText) {
  const auto keys = Translate::Keys();
  // Has to be an ASSERT: the loop below uses one index for both tables, and with more keys than
  // rows it would read past the end of kEnglishTable.
  ASSERT_EQ(keys.size(), std::size(kEnglishTable));
  // The literal catches a key lost from both tables at once, which the comparison of sizes would
  // let through.
  EXPECT_EQ(keys.size(), 117u);
  EXPECT_EQ(keys.front().name, "_loading");
  EXPECT_EQ(keys.back().name, "_garage_randomColor");

  std::set<std::string_view> names;
  // Holds addresses, not texts, because different keys may rightly read the same: "_loaded" and
  // "_completed" are both "Completed" in English.
  std::set<const TextEntry*> entries;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(kEnglishTable[i].first);
    EXPECT_EQ(keys[i].name, kEnglishTable[i].first);
    // The next line dereferences the pointer, so a null one must end the test here.
    ASSERT_NE(keys[i].texts, nullptr);
    EXPECT_EQ((*keys[i].texts)[kEnglish], kEnglishTable[i].second);
    // insert reports false in second when the value was already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(names.insert(keys[i].name).second) << "duplicate key name";
    EXPECT_TRUE(entries.insert(keys[i].texts).second) << "two keys share one entry";
    EXPECT_EQ(Translate::Find(keys[i].name), keys[i].texts);
  }
}

// Compares addresses, since equal texts would not prove that the right entry was found. The lookup
// needs the whole key in its exact case; a missing underscore, a capital letter or an empty name
// gives null.
TEST(TranslateTables, FindGivesTheKeysOwnEntry) {
  EXPECT_EQ(Translate::Find("_loading"), &Translate::_loading);
  EXPECT_EQ(Translate::Find("_ClaimTable"), &Translate::_ClaimTable);
  EXPECT_EQ(Translate::Find("_remainingResetTime"), &Translate::_remainingResetTime);
  EXPECT_EQ(Translate::Find("_garage_randomColor"), &Translate::_garage_randomColor);
  EXPECT_EQ(Translate::Find("loading"), nullptr);
  EXPECT_EQ(Translate::Find("_Loading"), nullptr);
  EXPECT_EQ(Translate::Find(""), nullptr);
}

// Walks each key through each language and compares the translation with the English one. A
// translation identical to the English passes only if kSameAsEnglish lists it, and the pairs met
// on the way are collected so that the list can be checked in the other direction at the end.
TEST(TranslateTables, EveryTranslationIsRealAndKeepsTheEnglishMarkup) {
  std::set<std::pair<std::string_view, int>> sameSeen;
  for (const Translate::Key& key : Translate::Keys()) {
    const TextEntry& texts = *key.texts;
    const std::string_view english = texts[kEnglish];
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      const std::string_view text = texts[static_cast<std::size_t>(lang)];
      SCOPED_TRACE(std::string(key.name) + " [" + std::string(kLanguageCodes[lang]) + "] \"" +
                   std::string(text) + "\"");
      // An empty text ends the whole test, while the other checks report and go on.
      ASSERT_FALSE(text.empty());
      EXPECT_TRUE(IsUtf8(text));
      // English is the reference for what follows, so it only needs to be filled in and readable
      // as UTF-8.
      if (lang == kEnglish) continue;

      // A "+" is the same sign in every language.
      if (text == english && english != "+") {
        // "Garage" in German is let through because {"_garage_Title", kGerman} is listed; the same
        // word in a language without such a pair fails.
        EXPECT_TRUE(kSameAsEnglish.count({key.name, lang})) << "copy of the English text";
        // Recorded even when the pair is not listed, so that an unlisted copy also shows up in the
        // final comparison.
        sameSeen.insert({key.name, lang});
      }
      // Spaces at the edges are part of the text: "Next tier: " ends in one, so its translations
      // must too, and a text without one must not gain it.
      EXPECT_EQ(text.ends_with(' '), english.ends_with(' ')) << "trailing space";
      EXPECT_EQ(text.starts_with(' '), english.starts_with(' ')) << "leading space";
      EXPECT_EQ(text.find("  "), std::string_view::npos) << "double space";
      // Equal counts catch a lost token as well as an added one. No English text holds "{2}", so
      // finding it in a translation gives 1 against 0 and fails.
      for (std::string_view token : {"<br>", "{0}", "{1}", "{2}"})
        EXPECT_EQ(Count(text, token), Count(english, token)) << token;
    }
  }
  // The exception list stays honest: every listed pair is really identical.
  EXPECT_EQ(sameSeen, kSameAsEnglish);
}

TEST(TranslateTables, PlaceholdersKeepTheirOrder) {
  for (const std::string_view text : Translate::_remainingResetTime) {
    SCOPED_TRACE(std::string(text));
    // A missing "{0}" fails here, as npos is the largest position. A missing "{1}" would pass for
    // the same reason and is left to the count of tokens in the test above.
    EXPECT_LT(text.find("{0}"), text.find("{1}"));
  }
}

class TranslateComponentTest : public test::WorldTest {
 protected:
  void SetUp() override {
    // The world is a member of the fixture: it is built before SetUp and destroyed after TearDown.
    // Whether it cleared the instance can therefore only be seen at the start of the next test. A
    // failure here skips the test body.
    ASSERT_EQ(Translate::instance, nullptr) << "an earlier world left its instance behind";
    Translate::ID = kEnglish;
  }
  void TearDown() override { Translate::ID = kEnglish; }

  // The tests read instance and ID right after this call, without a frame, so the system language
  // and culture must be set on world.app() beforehand.
  Translate& AddTranslate(std::string_view name) {
    return scene().Create(name).AddComponent<Translate>();
  }
};

TEST_F(TranslateComponentTest, FirstObjectBecomesTheInstanceAndChoosesTheLanguage) {
  // The language name alone would give English; the culture set below it makes the difference.
  world.app().systemLanguage = "Portuguese";
  world.app().cultureName = "pt-BR";
  Translate& first = AddTranslate("Translate");
  EXPECT_EQ(Translate::instance, &first);
  EXPECT_EQ(Translate::ID, kPortugueseBrazil);
  EXPECT_EQ(Translate::Text(Translate::_menuPlay), Translate::_menuPlay[kPortugueseBrazil]);
}

TEST_F(TranslateComponentTest, SecondObjectDestroysItselfButStillChoosesTheLanguage) {
  // No culture is set, as a Spanish system language decides the matter by itself.
  world.app().systemLanguage = "Spanish";
  Translate& first = AddTranslate("Translate");
  // The Ref turns false once the object is destroyed, which lets the checks below ask about it
  // without touching a dead object.
  Ref<GameObject> firstObject = first.gameObject();
  ASSERT_EQ(Translate::ID, kSpanish);

  // The duplicate still runs the choice; the device answer is the same in a real
  // run, here it differs to show that the choice ran again.
  world.app().systemLanguage = "German";
  Translate& second = AddTranslate("Translate (2)");
  Ref<GameObject> secondObject = second.gameObject();
  EXPECT_EQ(Translate::instance, &first);
  EXPECT_EQ(Translate::ID, kGerman);
  EXPECT_TRUE(secondObject) << "destroying waits for the end of the frame";

  Frame();
  EXPECT_FALSE(secondObject);
  ASSERT_TRUE(firstObject);
  // The end of the duplicate must not clear an instance that belongs to the first object.
  EXPECT_EQ(Translate::instance, &first);

  // Destroying the instance clears it, and a later object takes over.
  scene().Destroy(*firstObject);
  Frame();
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(Translate::instance, nullptr);
  Translate& third = AddTranslate("Translate (3)");
  EXPECT_EQ(Translate::instance, &third);
}

// Uses no fixture, because the world has to end inside the test body for its effect on the
// instance to be seen.
TEST(TranslateWorld, EndingTheWorldClearsTheInstance) {
  ASSERT_EQ(Translate::instance, nullptr);
  {
    World world;
    world.scene().Create("Translate").AddComponent<Translate>();
    ASSERT_NE(Translate::instance, nullptr);
  }
  EXPECT_EQ(Translate::instance, nullptr);
  // There is no TearDown here, and adding the component has run the language choice, so ID is put
  // back by hand.
  Translate::ID = kEnglish;
}

}  // namespace
}  // namespace gw
