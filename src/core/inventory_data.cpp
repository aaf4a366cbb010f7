/*
 * Turns an InventoryData record into JSON text and back, keeping as much as it can of a text that
 * is damaged or incomplete. Reading goes from Parse to FromJson, which starts from a default
 * record, overwrites what it can use and notes in d.read which sections it found. Read then writes
 * the result again with RecordJson and lets Differences compare it with the parsed text; what was
 * lost decides the record's state. Writer and reader must therefore use the same keys and value
 * forms. GetItems works later, on a filled record, and joins its references with the item
 * catalogue.
 */
#include "core/inventory_data.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/inventory/item_manager.hpp"
#include "platform/io/json_record.hpp"

namespace gw {
namespace {

using json = nlohmann::ordered_json;

// Deeper nesting than any record has is refused before parsing, so that no text can
// exhaust the stack of the recursive parts of the JSON library.
constexpr int kMaxDepth = 32;

// The deepest branch RecordJson writes is seven levels (record, models, model, skins, skin, bonus,
// one bonus), so the limit leaves ample room for new nested fields.
bool NestingWithinLimit(std::string_view text) noexcept {
  return JsonNestingDepth(text, kMaxDepth) <= kMaxDepth;
}

// The text's JSON, or a discarded value when it is too deep or not JSON.
json Parse(std::string_view text) {
  if (!NestingWithinLimit(text)) return json(json::value_t::discarded);
  // The last argument turns exceptions off: a syntax error also gives a discarded value. Such a
  // value is not an object, so callers need only test is_object().
  return json::parse(text, nullptr, false);
}

// Floats are written in their shortest exact form ("0.1", not 0.10000000149011612).
json FloatValue(float f) {
  char buf[32];
  // to_chars writes no terminator but strtod needs one. The shortest form of a float takes far
  // fewer than 32 characters, so there is room for it at res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  // Differences relies on this form. A cooldown of 0.1 in the text parses to the double 0.1, and
  // going through the digits gives that same double; a plain widening of the float would give
  // 0.10000000149011612 and report a sound value as unusable.
  return json(std::strtod(buf, nullptr));
}

// Typed readers: true and out set when the key holds a value of the field's JSON type
// that fits the field; otherwise out keeps its value.
const json* Find(const json& o, const char* key) {
  // On a value that is not an object, find gives end(), so the result is null as for a missing
  // key. The pointer refers into o and is valid only while o lives unchanged.
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

bool ReadInt64(const json& v, std::int64_t& out) {
  // The unsigned test must come first, because is_number_integer() is also true for unsigned
  // values and the signed conversion would wrap. 9223372036854775808, one above the int64 maximum,
  // is refused here instead of turning negative.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<std::int64_t>();
    return true;
  }
  // A number written with a fraction or exponent is refused even when it is whole: 5.0 is not read
  // as 5.
  return false;
}

bool ReadIntValue(const json& v, int& out) {
  std::int64_t x = 0;
  if (!ReadInt64(v, x)) return false;
  // The range is tested before narrowing, so with a 32-bit int 2147483648 is refused and out keeps
  // its value, where a bare cast could give a negative number.
  if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(x);
  return true;
}

bool ReadBoolValue(const json& v, bool& out) {
  // Only true and false count; the numbers 0 and 1 are refused.
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

void ReadInt(const json& o, const char* key, int& out) {
  if (const json* v = Find(o, key)) ReadIntValue(*v, out);
}
void ReadInt64(const json& o, const char* key, std::int64_t& out) {
  if (const json* v = Find(o, key)) ReadInt64(*v, out);
}
void ReadBool(const json& o, const char* key, bool& out) {
  if (const json* v = Find(o, key)) ReadBoolValue(*v, out);
}
void ReadFloat(const json& o, const char* key, float& out) {
  const json* v = Find(o, key);
  // Integers are welcome here, so "cooldown": 10 reads as 10.0.
  if (!v || !v->is_number()) return;
  const double d = v->get<double>();
  // Casting a double beyond the float range is undefined, so 1e39 is refused and the default
  // stays. The negated form also refuses a NaN, for which both comparisons are false.
  if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return;
  out = static_cast<float>(d);
}
void ReadString(const json& o, const char* key, std::string& out) {
  const json* v = Find(o, key);
  if (v && v->is_string()) out = v->get<std::string>();
}
// The object or array under key, or null when missing or of another kind.
const json* FindObject(const json& o, const char* key) {
  const json* v = Find(o, key);
  return v && v->is_object() ? v : nullptr;
}
const json* FindArray(const json& o, const char* key) {
  const json* v = Find(o, key);
  return v && v->is_array() ? v : nullptr;
}

// --- writing -----------------------------------------------------------------

// An empty object with room for n members (no reallocation while keys are added).
json NewArray(std::size_t n) {
  json j = json::array();
  j.get_ref<json::array_t&>().reserve(n);
  return j;
}
json NewObject(std::size_t n) {
  json j = json::object();
  // The objects of ordered_json are stored in a vector, which is why they can reserve. A count
  // that falls behind the keys added costs a reallocation but does not change the result.
  j.get_ref<json::object_t&>().reserve(n);
  return j;
}

json ToJson(const Bonus& b) {
  json j = NewObject(2);
  // The enumerator's number is what gets stored, so renumbering BonusType would change the meaning
  // of records already saved. The same holds for the attribute names further down.
  j["type"] = static_cast<int>(b.type);
  j["value"] = FloatValue(b.value);
  return j;
}
json ToJson(const ModelSkins& s) {
  json j = NewObject(3);
  j["bonus"] = NewArray(s.bonus.size());
  for (const auto& b : s.bonus) j["bonus"].push_back(ToJson(b));
  j["unlocked"] = s.unlocked;
  j["tier"] = s.tier;
  return j;
}
json ToJson(const Model& m) {
  json j = NewObject(1);
  j["skins"] = NewArray(m.skins.size());
  for (const auto& s : m.skins) j["skins"].push_back(ToJson(s));
  return j;
}
json ToJson(const TimeCheck& t) {
  json j = NewObject(5);
  j["wasChecked"] = t.wasChecked;
  j["savedDTyears"] = t.savedDTyears;
  j["savedDTdays"] = t.savedDTdays;
  j["newDTyear"] = t.newDTyear;
  j["newDTdays"] = t.newDTdays;
  return j;
}
json BoolArray(const std::vector<bool>& v) {
  json j = NewArray(v.size());
  for (bool b : v) j.push_back(b);
  return j;
}
json ToJson(const Tasks& t) {
  json j = NewObject(6);
  j["chestOpened"] = t.chestOpened;
  j["missionEliminate"] = t.missionEliminate;
  j["missionRecoger"] = t.missionRecoger;
  j["missionTransportar"] = t.missionTransportar;
  j["missionCarrera"] = t.missionCarrera;
  j["claimed"] = BoolArray(t.claimed);
  return j;
}
json ToJson(const Medkit& m) {
  json j = NewObject(3);
  j["curAmount"] = m.curAmount;
  j["maxAmount"] = m.maxAmount;
  j["cooldown"] = FloatValue(m.cooldown);
  return j;
}
json ToJson(const Mesa& m) {
  json j = NewObject(18);
  j["tier"] = m.tier;
  j["unlocked"] = m.unlocked;
  j["productionBase"] = m.productionBase;
  j["productionPerHour"] = m.productionPerHour;
  j["curProduction"] = m.curProduction;
  j["maxProduction"] = m.maxProduction;
  j["lastTimeStr"] = m.lastTimeStr;
  j["lastTime"] = m.lastTime;
  j["setTime"] = m.setTime;
  j["upgradeStart"] = m.upgradeStart;
  j["upgradeStartStr"] = m.upgradeStartStr;
  j["isUpgrading"] = m.isUpgrading;
  j["orbCostUnlock"] = m.orbCostUnlock;
  j["costBase"] = m.costBase;
  j["costUpgrade"] = m.costUpgrade;
  j["remainingHours"] = m.remainingHours;
  j["horasUpgrading"] = m.horasUpgrading;
  j["totalHours"] = m.totalHours;
  return j;
}
json ToJson(const ItemAttribute& a) {
  json j = NewObject(4);
  j["name"] = static_cast<int>(a.name);
  j["value"] = a.value;
  j["isOpen"] = a.isOpen;
  j["isBool"] = a.isBool;
  return j;
}
json ToJson(const ItemReference& r) {
  json j = NewObject(3);
  j["amount"] = r.amount;
  j["id"] = r.id;
  j["attributes"] = NewArray(r.attributes.size());
  for (const auto& a : r.attributes) j["attributes"].push_back(ToJson(a));
  return j;
}
json ToJson(const EquipAreaData& e) {
  json j = NewObject(2);
  j["slotsData"] = NewArray(e.slotsData.size());
  for (const auto& s : e.slotsData) {
    json sj = NewObject(2);
    sj["hasItem"] = s.hasItem;
    sj["indexOfItem"] = s.indexOfItem;
    j["slotsData"].push_back(std::move(sj));
  }
  j["indexOfSelectedSlot"] = e.indexOfSelectedSlot;
  return j;
}

// --- reading -------------------------------------------------------------------

// A skin is usable when it is an object whose bonus list (when present) is an array
// of objects; its scalar keys fall back to defaults.
bool ReadSkin(const json& v, ModelSkins& out) {
  if (!v.is_object()) return false;
  out = ModelSkins{};
  if (const json* bonus = Find(v, "bonus")) {
    // A missing list is fine, but a present one must be usable throughout: one bonus that is not
    // an object refuses the skin, ReadModel then refuses the whole model, and ReadRecords puts a
    // fresh model in its place.
    if (!bonus->is_array()) return false;
    for (const auto& b : *bonus) {
      if (!b.is_object()) return false;
      Bonus x;
      int type = 0;
      ReadInt(b, "type", type);
      // A number outside the enumeration is not cast; the bonus stays in the list with its default
      // type. An enumerator added after rockets needs this bound raised, or it will not be read.
      if (type >= 0 && type <= static_cast<int>(BonusType::rockets))
        x.type = static_cast<BonusType>(type);
      ReadFloat(b, "value", x.value);
      out.bonus.push_back(x);
    }
  }
  ReadBool(v, "unlocked", out.unlocked);
  ReadInt(v, "tier", out.tier);
  return true;
}

bool ReadModel(const json& v, Model& out) {
  if (!v.is_object()) return false;
  // Unlike a skin's bonus list, "skins" is required: a model without that array is refused.
  const json* skins = FindArray(v, "skins");
  if (!skins) return false;
  out = Model{};
  for (const auto& s : *skins) {
    ModelSkins skin;
    if (!ReadSkin(s, skin)) return false;
    out.skins.push_back(std::move(skin));
  }
  return true;
}

void ReadTasks(const json& v, Tasks& t) {
  ReadBool(v, "chestOpened", t.chestOpened);
  ReadBool(v, "missionEliminate", t.missionEliminate);
  ReadBool(v, "missionRecoger", t.missionRecoger);
  ReadBool(v, "missionTransportar", t.missionTransportar);
  ReadBool(v, "missionCarrera", t.missionCarrera);
  if (const json* claimed = FindArray(v, "claimed")) {
    // The list already in t is replaced, not extended. A text with [true, false] ends as [true,
    // false, false, false, false], while more than five flags are all kept. The padding changes
    // the length, so Differences reports tasks.claimed for such a text.
    t.claimed.clear();
    for (const auto& c : *claimed) {
      bool b = false;
      ReadBoolValue(c, b);
      t.claimed.push_back(b);
    }
    // Five tasks always have a claimed flag.
    if (t.claimed.size() < 5) t.claimed.resize(5, false);
  }
}

bool ReadMesa(const json& v, Mesa& m) {
  // This is the only ground for refusing an element. Each key below is optional and falls back on
  // its own, so {} gives a usable default Mesa.
  if (!v.is_object()) return false;
  m = Mesa{};
  ReadInt(v, "tier", m.tier);
  ReadBool(v, "unlocked", m.unlocked);
  ReadInt(v, "productionBase", m.productionBase);
  ReadInt(v, "productionPerHour", m.productionPerHour);
  ReadInt(v, "curProduction", m.curProduction);
  ReadInt(v, "maxProduction", m.maxProduction);
  ReadString(v, "lastTimeStr", m.lastTimeStr);
  ReadInt64(v, "lastTime", m.lastTime);
  ReadBool(v, "setTime", m.setTime);
  ReadInt64(v, "upgradeStart", m.upgradeStart);
  ReadString(v, "upgradeStartStr", m.upgradeStartStr);
  ReadBool(v, "isUpgrading", m.isUpgrading);
  ReadInt(v, "orbCostUnlock", m.orbCostUnlock);
  ReadInt(v, "costBase", m.costBase);
  ReadInt(v, "costUpgrade", m.costUpgrade);
  ReadInt(v, "remainingHours", m.remainingHours);
  ReadInt(v, "horasUpgrading", m.horasUpgrading);
  ReadInt(v, "totalHours", m.totalHours);
  return true;
}

// An item reference is usable when it is an object with an integer id; attributes
// of an unknown kind are left out.
bool ReadItemReference(const json& v, ItemReference& r) {
  if (!v.is_object()) return false;
  const json* id = Find(v, "id");
  // GetItems finds the catalogue entry by this id, so a reference without one cannot be used. r is
  // not reset here and attributes are appended to it, so the caller has to pass a fresh reference.
  if (!id || !ReadIntValue(*id, r.id)) return false;
  ReadInt(v, "amount", r.amount);
  if (const json* attrs = FindArray(v, "attributes")) {
    for (const auto& a : *attrs) {
      if (!a.is_object()) continue;
      // Starting at -1 makes a missing or unusable "name" fail the range test below; 0 would pass
      // as a real kind.
      int name = -1;
      ReadInt(a, "name", name);
      if (name < 0 || name > static_cast<int>(ItemAttributes::SecundaryDamage)) continue;
      ItemAttribute x;
      x.name = static_cast<ItemAttributes>(name);
      ReadInt(a, "value", x.value);
      ReadBool(a, "isOpen", x.isOpen);
      ReadBool(a, "isBool", x.isBool);
      r.attributes.push_back(x);
    }
  }
  return true;
}

// Keys come out in the order they are added here. Read uses the same tree for its comparison, so a
// key added here makes texts saved without it read as Repaired, and a key that FromJson does not
// read is reported whenever the text holds something other than the default.
json RecordJson(const InventoryData& d) {
  json j = NewObject(22);
  j["EliminarCompleted"] = d.EliminarCompleted;
  j["RecogerCompleted"] = d.RecogerCompleted;
  j["TrasladarCompleted"] = d.TrasladarCompleted;
  j["CarreraCompleted"] = d.CarreraCompleted;
  j["models"] = NewArray(d.models.size());
  for (const auto& m : d.models) j["models"].push_back(ToJson(m));
  j["timeCheck"] = ToJson(d.timeCheck);
  j["tasks"] = ToJson(d.tasks);
  j["medkit"] = ToJson(d.medkit);
  j["mesa"] = NewArray(d.mesa.size());
  for (const auto& m : d.mesa) j["mesa"].push_back(ToJson(m));
  j["carPurchased"] = BoolArray(d.carPurchased);
  j["equipedItemID"] = NewArray(d.equipedItemID.size());
  for (int id : d.equipedItemID) j["equipedItemID"].push_back(id);
  j["curModel"] = d.curModel;
  j["curSkin"] = d.curSkin;
  j["Dineros"] = d.Dineros;
  j["Orbes"] = d.Orbes;
  j["Shards"] = d.Shards;
  j["fixedNegativeDineros"] = d.fixedNegativeDineros;
  j["FreeAdsRewarded"] = BoolArray(d.FreeAdsRewarded);
  j["reviewed"] = d.reviewed;
  j["savedTimePlayed"] = FloatValue(d.savedTimePlayed);
  j["itemReferences"] = NewArray(d.itemReferences.size());
  for (const auto& r : d.itemReferences) j["itemReferences"].push_back(ToJson(r));
  j["equipAreas"] = NewArray(d.equipAreas.size());
  for (const auto& e : d.equipAreas) j["equipAreas"].push_back(ToJson(e));
  return j;
}

// Where the record as read differs from the text it was read from: each key the
// reader writes must be in the text with the same value. Keys the record does not
// declare are ignored, as the reader ignores them; "equipAreas" is never read.
void Differences(const json& written, const json* text, const std::string& path,
                 std::vector<std::string>& out) {
  // Each call tests the limit before it adds its one entry, so the list cannot grow past
  // kMaxDefects, and a badly damaged text stops being compared early.
  if (out.size() >= InventoryData::kMaxDefects) return;
  if (!text) {
    out.push_back(path + ": missing");
    return;
  }
  if (written.is_object()) {
    if (!text->is_object()) {
      out.push_back(path + ": unusable");
      return;
    }
    for (auto it = written.begin(); it != written.end(); ++it) {
      // The empty path limits this exception to the top level.
      if (path.empty() && it.key() == "equipAreas") continue;
      // A key absent from the text arrives as null and is reported as missing. Paths grow on the
      // way down, as in "mesa[2].tier".
      Differences(it.value(), Find(*text, it.key().c_str()),
                  path.empty() ? it.key() : path + "." + it.key(), out);
    }
    return;
  }
  if (written.is_array()) {
    // When an unusable element was dropped, later ones have moved up and a comparison by index
    // would blame the wrong ones. Three itemReferences in the text with one lacking its id leave
    // two written, which gives the single entry "itemReferences: unusable".
    if (!text->is_array() || text->size() != written.size()) {
      out.push_back(path + ": unusable");
      return;
    }
    for (std::size_t i = 0; i < written.size(); ++i)
      Differences(written[i], &(*text)[i], path + "[" + std::to_string(i) + "]", out);
    return;
  }
  bool same = false;
  if (written.is_number() && text->is_number()) {
    // Integers are compared as 64-bit values because a double is exact only up to 2^53, and larger
    // neighbours could look equal.
    if (written.is_number_integer() && text->is_number_integer()) {
      std::int64_t a = 0, b = 0;
      same = ReadInt64(written, a) && ReadInt64(*text, b) && a == b;
    } else {
      // At least one side is a fraction here, so 10 in the text equals a written 10.0. An integer
      // field given as 5.0 was not read, so it compares its default with 5.0 and is normally
      // reported.
      same = written.get<double>() == text->get<double>();
    }
  } else {
    // Values of different types are unequal, so the string "5" does not match the number 5.
    same = written == *text;
  }
  if (!same) out.push_back(path + ": unusable");
}

}  // namespace

std::string InventoryData::ToJsonText() const {
  const json j = RecordJson(*this);
  // Record texts are stored and sent as they are: never fail on a bad UTF-8 byte in a
  // table's time text.
  return j.dump(4, ' ', false, json::error_handler_t::replace);
}

// Says only that the text is a JSON object: {} passes, and the size limit of Read is not applied.
bool InventoryData::IsReadable(std::string_view text) {
  return Parse(text).is_object();
}

namespace {
// Reads every element of a record array; an element that does not read keeps a
// fresh record in its place and is marked unusable, so the rest still apply.
template <class Record, class Reader>
void ReadRecords(const json& array, Reader read, std::vector<Record>& out,
                 std::vector<bool>& usable) {
  for (const auto& element : array) {
    Record record;
    const bool ok = read(element, record);
    // A refused element may be partly filled, hence the new Record. Since each element adds one
    // entry to both lists, an index means the same model or Mesa in the text, in out and in
    // usable.
    out.push_back(ok ? std::move(record) : Record{});
    usable.push_back(ok);
  }
}
}  // namespace

namespace {

// The read flags let a caller tell an absent section from an empty one: "models": [] sets
// read.models and leaves the list empty. A section of the wrong kind counts as absent.
InventoryData FromJson(const json& j) {
  InventoryData d;
  ReadInt(j, "EliminarCompleted", d.EliminarCompleted);
  ReadInt(j, "RecogerCompleted", d.RecogerCompleted);
  ReadInt(j, "TrasladarCompleted", d.TrasladarCompleted);
  ReadInt(j, "CarreraCompleted", d.CarreraCompleted);
  if (const json* models = FindArray(j, "models")) {
    d.read.models = true;
    ReadRecords(*models, ReadModel, d.models, d.read.modelUsable);
  }
  if (const json* t = FindObject(j, "timeCheck")) {
    d.read.timeCheck = true;
    ReadBool(*t, "wasChecked", d.timeCheck.wasChecked);
    ReadInt(*t, "savedDTyears", d.timeCheck.savedDTyears);
    ReadInt(*t, "savedDTdays", d.timeCheck.savedDTdays);
    ReadInt(*t, "newDTyear", d.timeCheck.newDTyear);
    ReadInt(*t, "newDTdays", d.timeCheck.newDTdays);
  }
  if (const json* t = FindObject(j, "tasks")) {
    d.read.tasks = true;
    ReadTasks(*t, d.tasks);
  }
  if (const json* m = FindObject(j, "medkit")) {
    d.read.medkit = true;
    ReadInt(*m, "curAmount", d.medkit.curAmount);
    ReadInt(*m, "maxAmount", d.medkit.maxAmount);
    ReadFloat(*m, "cooldown", d.medkit.cooldown);
  }
  if (const json* mesa = FindArray(j, "mesa")) {
    d.read.mesa = true;
    ReadRecords(*mesa, ReadMesa, d.mesa, d.read.mesaUsable);
  }
  if (const json* cars = FindArray(j, "carPurchased")) {
    d.read.carPurchased = true;
    for (const auto& c : *cars) {
      bool b = false;  // a flag of another type reads as not purchased
      ReadBoolValue(c, b);
      d.carPurchased.push_back(b);
    }
  }
  if (const json* ids = FindArray(j, "equipedItemID")) {
    // The default slots are cleared first so that the stored ids take their positions. A short
    // list is padded with 0 up to kEquipSlots, and a longer one is kept whole.
    d.equipedItemID.clear();
    for (const auto& v : *ids) {
      int id = 0;  // an unusable id is an empty slot
      ReadIntValue(v, id);
      d.equipedItemID.push_back(id);
    }
    if (d.equipedItemID.size() < static_cast<std::size_t>(InventoryData::kEquipSlots))
      d.equipedItemID.resize(InventoryData::kEquipSlots, 0);
  }
  ReadInt(j, "curModel", d.curModel);
  ReadInt(j, "curSkin", d.curSkin);
  // This flag needs a value that fits an int, not just the key: "Dineros": 12.5 leaves it false.
  // Read takes it as the sign that the text is a record at all.
  if (const json* v = Find(j, "Dineros")) d.read.Dineros = ReadIntValue(*v, d.Dineros);
  ReadInt(j, "Orbes", d.Orbes);
  ReadInt(j, "Shards", d.Shards);
  ReadBool(j, "fixedNegativeDineros", d.fixedNegativeDineros);
  if (const json* flags = FindArray(j, "FreeAdsRewarded")) {
    // The flags are gathered aside and taken over only when all are booleans, so one bad entry
    // leaves both the default list and its read flag as they were. carPurchased differs: there a
    // bad entry becomes false and the others stand.
    std::vector<bool> v;
    bool ok = true;
    for (const auto& f : *flags) {
      bool b = false;
      if (!ReadBoolValue(f, b)) {
        ok = false;
        break;
      }
      v.push_back(b);
    }
    if (ok) {
      d.read.FreeAdsRewarded = true;
      d.FreeAdsRewarded = std::move(v);
    }
  }
  ReadBool(j, "reviewed", d.reviewed);
  ReadFloat(j, "savedTimePlayed", d.savedTimePlayed);
  if (const json* refs = FindArray(j, "itemReferences")) {
    d.read.itemReferences = true;
    for (const auto& r : *refs) {
      ItemReference ref;
      // An unusable reference is dropped and later ones move up, whereas models and mesa keep the
      // place of a bad element.
      if (ReadItemReference(r, ref)) d.itemReferences.push_back(std::move(ref));
    }
  }
  // "equipAreas" is never read.
  return d;
}

}  // namespace

// Gives the data without a state or list of defects, and without the size limit. Only a text that
// is not a JSON object gives nullopt; {} gives a record of defaults.
std::optional<InventoryData> InventoryData::FromJsonText(std::string_view text) {
  const json j = Parse(text);
  if (!j.is_object()) return std::nullopt;
  return FromJson(j);
}

RecordReading InventoryData::Read(std::string_view text) {
  RecordReading r;
  if (text.empty()) return r;
  // Tested before parsing, so an oversized text costs no parse and its result carries no data.
  if (text.size() > kMaxTextBytes) {
    r.state = RecordState::Oversized;
    return r;
  }
  // This state stands for two outcomes. A text that is not a JSON object returns without data; an
  // object without a usable Dineros keeps the state too, but its data and defects are still filled
  // in below.
  r.state = RecordState::NotARecord;
  const json j = Parse(text);
  if (!j.is_object()) return r;
  InventoryData d = FromJson(j);
  // Has to run before d is moved into the result. A text with a usable Dineros that lacks only
  // "Orbes" gets the one defect "Orbes: missing" and becomes Repaired, with Orbes at its default.
  Differences(RecordJson(d), &j, "", r.defects);
  if (d.read.Dineros) r.state = r.defects.empty() ? RecordState::Sound : RecordState::Repaired;
  r.data = std::move(d);
  return r;
}

bool InventoryData::IsRecord(std::string_view text) {
  // Runs the complete reading and comparison and throws the data away, so a caller that also needs
  // the record does better to call Read once and look at its state.
  const RecordState state = Read(text).state;
  return state == RecordState::Sound || state == RecordState::Repaired;
}

std::vector<std::shared_ptr<Item>> InventoryData::GetItems(const ItemListData& catalogue) const {
  std::vector<std::shared_ptr<Item>> list;
  list.reserve(itemReferences.size());
  for (const auto& ref : itemReferences) {
    const Item* entry = catalogue.Find(ref.id);
    // An id the catalogue does not know is skipped, so the list can be shorter than itemReferences
    // and the two must not be matched by index.
    if (!entry) continue;
    auto item = ItemManager::CopyOf(*entry);
    // Amount and attributes belong to the reference, so they are set on the item from CopyOf and
    // not on the const catalogue entry. The stored attributes replace those of the item entirely;
    // an empty stored list leaves it with none.
    item->amount = ref.amount;
    item->attributes = ref.attributes;
    list.push_back(std::move(item));
  }
  return list;
}

}  // namespace gw
