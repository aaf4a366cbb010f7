#include "text/translate.hpp"

#include "platform/app.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

void Translate::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else if (instance != this) {
    scene().Destroy(gameObject());
  }
  GetLanguageID();
}

void Translate::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Translate::GetLanguageID() {
  const App& app = world().app();
  ID = LanguageIdFor(app.systemLanguage, app.cultureName);
}

int Translate::LanguageIdFor(std::string_view systemLanguage,
                             std::string_view cultureName) noexcept {
  int id = kEnglish;
  if (systemLanguage == "French") {
    id = kFrench;
  } else if (systemLanguage == "German") {
    id = kGerman;
  } else if (systemLanguage == "Italian") {
    id = kItalian;
  } else if (systemLanguage == "Polish") {
    id = kPolish;
  } else if (systemLanguage == "Russian") {
    id = kRussian;
  } else if (systemLanguage == "Spanish") {
    id = kSpanish;
  }
  // Only the culture tells Brazilian Portuguese apart; it is checked for every
  // language that fell back to English, not just for "Portuguese".
  if (id == kEnglish && cultureName == "pt-BR") id = kPortugueseBrazil;
  return id;
}

std::string_view Translate::Text(const TextEntry& key) noexcept {
  // ID is a public field; an index outside the table shows English rather than
  // reading past the entry.
  const int id = (ID >= 0 && ID < kLanguageCount) ? ID : kEnglish;
  return key[static_cast<std::size_t>(id)];
}

}  // namespace gw
