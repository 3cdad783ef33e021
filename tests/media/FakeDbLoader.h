// A media database record for the tests: field name to value; a field not in the map answers
// the caller's default. Records the field names asked for.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "media/elements/DbMediaElemLoader.h"

namespace test {

class FakeDbLoader : public media::IDbMediaElemLoader {
 public:
  using Field = std::variant<std::int32_t, std::int64_t, double, std::string>;

  explicit FakeDbLoader(std::map<std::string, Field> initial = {}) : fields(std::move(initial)) {}

  std::int32_t ReadInt(const std::string& field, const std::int32_t& def) override { return Read(field, def); }
  std::int64_t ReadInt64(const std::string& field, const std::int64_t& def) override { return Read(field, def); }
  double ReadDouble(const std::string& field, const double& def) override { return Read(field, def); }
  std::string ReadText(const std::string& field, const std::string& def) override { return Read(field, def); }

  std::map<std::string, Field> fields;
  std::vector<std::string> asked;

 private:
  template <class T>
  T Read(const std::string& field, const T& def) {
    asked.push_back(field);
    const auto found = fields.find(field);
    if (found == fields.end()) return def;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : def;
  }
};

}  // namespace test
