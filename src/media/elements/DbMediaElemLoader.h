// The reader of one record of a media database, supplied from outside by whoever loads media
// elements. The records ask it for fields by name with a default, and store what it answers.
#pragma once

#include <cstdint>
#include <string>

namespace media {

class IDbMediaElemLoader {
 public:
  virtual ~IDbMediaElemLoader() = default;

  // The field of the current record, or the default when it has none. Texts are UTF-8.
  virtual std::int32_t ReadInt(const std::string& field, const std::int32_t& def) = 0;
  virtual std::int64_t ReadInt64(const std::string& field, const std::int64_t& def) = 0;
  virtual double ReadDouble(const std::string& field, const double& def) = 0;
  // Not called by the records; the loader's own.
  virtual bool MoveNext() { return false; }
  virtual std::string ReadText(const std::string& field, const std::string& def) = 0;
};

}  // namespace media
