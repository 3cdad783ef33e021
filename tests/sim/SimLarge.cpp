// The large fixture: the demo's settings with its devices and connections scaled up. Devices are
// made from the demo's devices in turn (their model parts and their first abonent as the pattern
// of every abonent), connections from the demo's partner and group connections between abonents
// drawn by a seeded generator of our own, so the same arguments give the same bytes. Each end is
// drawn among the copies of the device type its demo end is on, so that its key slot fits.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "SimJson.h"
#include "SimState.h"

namespace sim {

namespace {

using json::Value;

// splitmix64: small, and the same on every platform.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t m_state;
};

std::string Number(std::size_t n, int width) {
  std::string text = std::to_string(n);
  return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

bool Write(const std::string& file, const std::string& text, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  if (out) return true;
  if (error) *error = file + ": cannot be written";
  return false;
}

}  // namespace

bool MakeLargeFixture(const std::string& folder, const LargeFixture& settings, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path demo = fs::path(IC_SIM_FIXTURES) / "demo";
  std::error_code ec;
  fs::create_directories(fs::path(folder), ec);
  try {
    // Everything but the devices and the connections as the demo has it.
    for (const auto& entry : fs::recursive_directory_iterator(demo)) {
      const fs::path relative = fs::relative(entry.path(), demo);
      const fs::path target = fs::path(folder) / relative;
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else if (relative != "devices.json" && relative != "connections.json") {
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
      }
    }
    const Value patterns = json::ReadFile((demo / "devices.json").string());
    std::vector<const Value*> usable;
    for (const Value& device : patterns.as_array())
      if (device.at("Abonents").size() > 0) usable.push_back(&device);
    Draw draw(settings.seed);
    std::string devices = "[";
    std::vector<std::string> abonentIds;
    std::map<std::string, std::vector<std::string>> idsOfType;  // device type to its abonent ids
    for (int d = 0; d < settings.devices; ++d) {
      Value device = *usable[static_cast<std::size_t>(d) % usable.size()];
      const std::string id = "LD-" + Number(static_cast<std::size_t>(d + 1), 5);
      const Value pattern = device.at("Abonents").at(0);
      device["Id"] = json::S(id);
      device["Title"] = json::S(json::Text(device, "Type") + " " + Number(static_cast<std::size_t>(d + 1), 5));
      device["OrderNum"] = Value::number(d + 1);
      device["AudioIoCount"] = Value::number(settings.abonents);
      device["IpAddr"] = json::S("10.1." + std::to_string(d / 250) + "." + std::to_string(d % 250 + 2));
      // One copy of a device in error is enough to show it; a list of the same error per copy is not.
      if (static_cast<std::size_t>(d) >= usable.size()) json::Erase(device, "ErrorMsg");
      Value abonents = Value::array(static_cast<std::size_t>(settings.abonents));
      for (int a = 0; a < settings.abonents; ++a) {
        Value abonent = pattern;
        const std::string abonentId = id + "." + Number(static_cast<std::size_t>(a + 1), 2);
        abonent["Id"] = json::S(abonentId);
        abonent["DeviceId"] = json::S(id);
        abonent["AudioIoNum"] = Value::number(a);
        abonent["Title"] = json::S(json::Text(device, "Title") + " ch " + std::to_string(a + 1));
        abonent["OrderNum"] = Value::number(a + 1);
        json::Erase(abonent, "DynamicPartners");
        json::Erase(abonent, "GroupId");
        // A trunk's copies link to an abonent of the fixture (the pattern's link names a demo id).
        if (Value* link = json::Find(abonent, "AbonentTrunkSpecific")) {
          if (abonentIds.empty()) json::Erase(abonent, "AbonentTrunkSpecific");
          else if (Value* ref = json::Find(*link, "LinkedAbonentRef"))
            (*ref)["Id"] = json::S(abonentIds[static_cast<std::size_t>(a) % abonentIds.size()]);
        }
        abonents[static_cast<std::size_t>(a)] = abonent;
        abonentIds.push_back(abonentId);
        idsOfType[json::Text(device, "Type")].push_back(abonentId);
      }
      device["Abonents"] = abonents;
      devices += (d ? "," : "") + device.serialize();
    }
    if (!Write((fs::path(folder) / "devices.json").string(), devices + "]", error)) return false;

    std::map<std::string, std::string> demoTypeOf;  // demo abonent id to its device type
    for (const Value& device : patterns.as_array())
      for (const Value& abonent : device.at("Abonents").as_array())
        demoTypeOf[json::Text(abonent, "Id")] = json::Text(device, "Type");

    const Value demoConnections = json::ReadFile((demo / "connections.json").string());
    const Value* partner = nullptr;
    const Value* group = nullptr;
    for (const Value& connection : demoConnections.as_array()) {
      const std::string type = json::Text(connection, "ConnectionType");
      if (!partner && type == "PartnerConnection") partner = &connection;
      if (!group && type == "GroupConnection") group = &connection;
    }
    std::string connections = "[";
    for (int c = 0; c < settings.connections && !abonentIds.empty(); ++c) {
      const bool isGroup = group && c % 5 == 4;
      Value connection = isGroup ? *group : *partner;
      const std::string id = "LC-" + Number(static_cast<std::size_t>(c + 1), 5);
      connection["Id"] = json::S(id);
      connection["Name"] = json::S((isGroup ? "Group " : "Talkback ") + Number(static_cast<std::size_t>(c + 1), 5));
      json::Erase(connection, "SubtypeData");
      json::Erase(connection, "DynamicConnectionSpecificData");
      const Value ends = connection.at("Abonents");
      Value drawn = Value::array();
      std::set<std::string> taken;
      for (const Value& end : ends.as_array()) {
        if (json::Text(end, "Type", "Abonent") != "Abonent") continue;
        const auto same = idsOfType.find(demoTypeOf[json::Text(end, "AbonentId")]);
        const std::vector<std::string>& pool = same != idsOfType.end() ? same->second : abonentIds;
        // One abonent takes one end of a connection; a few redraws find another.
        std::string chosen = pool[draw.Below(pool.size())];
        for (int again = 0; again < 8 && taken.count(chosen); ++again) chosen = pool[draw.Below(pool.size())];
        taken.insert(chosen);
        Value one = end;
        one["AbonentId"] = json::S(chosen);
        json::Push(drawn, one);
      }
      connection["Abonents"] = drawn;
      connections += (c ? "," : "") + connection.serialize();
    }
    if (!Write((fs::path(folder) / "connections.json").string(), connections + "]", error)) return false;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace sim
