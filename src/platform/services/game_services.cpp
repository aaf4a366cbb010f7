/*
 * Gives request statuses their text and decides which names can be used for saved games.
 */
#include "platform/services/game_services.hpp"

namespace gw {

std::string_view ToString(SavedGameRequestStatus status) noexcept {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::TimeoutError:
      return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
      return "BadInputError";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "UnknownError";
}

bool IsValidSavedGameName(std::string_view name) noexcept {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  // Dots are allowed after the first character but separators are not: "a..b" passes, "a/b" fails.
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace gw
