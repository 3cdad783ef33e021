// The two JSON operations every collected metric record has.
#pragma once

namespace JSON {
class Value;
}

namespace metrics {

// Records are held and copied by value; the destructor is virtual all the same, so that a record
// destroyed through this interface is destroyed whole.
class IJsonSerializable {
 public:
  virtual ~IJsonSerializable() = default;
  // Writes the record's members into json, making it an object first when it is not one.
  virtual void GetToJson(JSON::Value& json) const = 0;
  // Reads the record; false when the JSON does not describe one. Never throws.
  virtual bool SetFromJson(const JSON::Value& json) = 0;

  bool operator==(const IJsonSerializable&) const = default;

 protected:
  IJsonSerializable() = default;
  IJsonSerializable(const IJsonSerializable&) = default;
  IJsonSerializable& operator=(const IJsonSerializable&) = default;
};

}  // namespace metrics
