/*
 * Turns a metric snapshot into its JSON form and back. Writing puts the variant index, time stamp
 * and labels into one object, then lets the held alternative add its own "Type" and "Value" to
 * that same object. Reading takes the labels, time stamp and index first, builds an empty
 * alternative for that index and passes it the whole metric object. The alternative replaces the
 * metric's value only once it has read successfully.
 */
#include "core/metrics/ClientMetric.h"

#include "core/metrics/JsonFields.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace metrics {

namespace {

using detail::AsObject;
using detail::ReadNumber;
using detail::ReadText;
using detail::WriteNumber;

// Fills out with one record per array element, each read by its own SetFromJson; an element
// that is not an object reads as the record's defaults. False when array is not an array or an
// element reads false (that element stays last in out).
template <class Record>
bool ReadRecords(const JSON::Value& array, std::vector<Record>& out) {
  // Emptied before the type check, so even a value that is not an array leaves no old records in
  // out.
  out.clear();
  if (array.Type() != JSON::Type_Array) return false;
  const size_t size = array.ArraySize();
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    out.emplace_back();
    if (!out.back().SetFromJson(array[i])) return false;
  }
  return true;
}

template <class Record>
void WriteRecords(JSON::Value& obj, const wchar_t* key, const std::vector<Record>& records) {
  JSON::Value& array = obj[key];
  array.Clear();
  obj.SetArray<Record>(key, records, [](JSON::Value& element, const Record& r) { r.GetToJson(element); });
}

// "Type" and a scalar "Value" straight in the metric's object.
template <class T>
void WriteScalar(JSON::Value& json, const wchar_t* type, T v) {
  JSON::Value& obj = AsObject(json);
  obj[L"Type"] = type;
  WriteNumber(obj[L"Value"], v);
}

// "Type" and the object under "Value"; gives that object.
JSON::Value& WriteValueObject(JSON::Value& json, const wchar_t* type) {
  JSON::Value& obj = AsObject(json);
  obj[L"Type"] = type;
  return AsObject(obj[L"Value"]);
}

// The alternative of that index, default-constructed.
template <size_t... I>
ClientMetric::Variant MakeAlternative(size_t index, std::index_sequence<I...>) {
  // The fold compares the indices in order and stops at the first match, because ||
  // short-circuits. Index 2 fails against 0 and 1, emplaces a Summary and skips the rest. An index
  // past the last alternative would leave the default Counter, so the caller checks the range
  // first.
  ClientMetric::Variant v;
  std::ignore = ((index == I ? (v.emplace<I>(), true) : false) || ...);
  return v;
}

}  // namespace

// ---- nested records -------------------------------------------------------------------------

void collected::Label::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = AsObject(json);
  detail::WriteText(obj[L"Name"], name);
  detail::WriteText(obj[L"Value"], value);
}

// An empty value is accepted, but an empty name fails the label, and through ReadRecords the whole
// metric.
bool collected::Label::SetFromJson(const JSON::Value& json) {
  name = ReadText(json, L"Name");
  value = ReadText(json, L"Value");
  return !name.empty();
}

void collected::Quantile::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = AsObject(json);
  obj[L"Q"] = quantile;
  obj[L"V"] = value;
}

// Does not return false, whatever the fields held, so a quantile's content cannot make ReadRecords
// return false.
bool collected::Quantile::SetFromJson(const JSON::Value& json) {
  quantile = ReadNumber<double>(json, L"Q");
  value = ReadNumber<double>(json, L"V");
  return true;
}

void collected::Bucket::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = AsObject(json);
  WriteNumber(obj[L"CumulativeCount"], cumulativeCount);
  obj[L"UpperBound"] = upperBound;
}

bool collected::Bucket::SetFromJson(const JSON::Value& json) {
  cumulativeCount = ReadNumber<std::uint64_t>(json, L"CumulativeCount");
  upperBound = ReadNumber<double>(json, L"UpperBound");
  return true;
}

// ---- value alternatives ---------------------------------------------------------------------

void collected::Counter::GetToJson(JSON::Value& json) const { WriteScalar(json, L"Counter", value); }

bool collected::Counter::SetFromJson(const JSON::Value& json) {
  value = ReadNumber<std::int64_t>(json, L"Value");
  return true;
}

void collected::Gauge::GetToJson(JSON::Value& json) const { WriteScalar(json, L"Gauge", value); }

bool collected::Gauge::SetFromJson(const JSON::Value& json) {
  value = ReadNumber<double>(json, L"Value");
  return true;
}

void collected::Untyped::GetToJson(JSON::Value& json) const { WriteScalar(json, L"Untyped", value); }

bool collected::Untyped::SetFromJson(const JSON::Value& json) {
  value = ReadNumber<double>(json, L"Value");
  return true;
}

void collected::Info::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = AsObject(json);
  obj[L"Type"] = L"Info";
  detail::WriteText(obj[L"Value"], value);
}

bool collected::Info::SetFromJson(const JSON::Value& json) {
  value = ReadText(json, L"Value");
  return true;
}

void collected::Summary::GetToJson(JSON::Value& json) const {
  JSON::Value& v = WriteValueObject(json, L"Summary");
  WriteNumber(v[L"Period"], period);
  WriteNumber(v[L"Count"], count);
  v[L"Sum"] = sum;
  v[L"Avg"] = avg;
  v[L"Max"] = max;
  v[L"Min"] = min;
  WriteRecords(v, L"Quantiles", quantiles);
}

// Reads into a fresh Summary and moves it in at the end, so a failed read leaves this object as it
// was. A successful one resets the fields that are not read: a summary written with an average of
// 2.5 comes back with an average of 0.
bool collected::Summary::SetFromJson(const JSON::Value& json) {
  try {
    const JSON::Value& v = json[L"Value"];
    Summary read;
    if (!ReadRecords(v[L"Quantiles"], read.quantiles)) return false;
    read.count = ReadNumber<std::uint64_t>(v, L"Count");
    read.sum = ReadNumber<double>(v, L"Sum");
    *this = std::move(read);
    return true;
  } catch (const JSON::Exception&) {
    return false;
  }
}

void collected::Histogram::GetToJson(JSON::Value& json) const {
  JSON::Value& v = WriteValueObject(json, L"Histogram");
  WriteNumber(v[L"Count"], count);
  v[L"Sum"] = sum;
  WriteRecords(v, L"Buckets", buckets);
}

// Works like the Summary read: the old figures stay until the buckets, count and sum have all been
// read.
bool collected::Histogram::SetFromJson(const JSON::Value& json) {
  try {
    const JSON::Value& v = json[L"Value"];
    Histogram read;
    if (!ReadRecords(v[L"Buckets"], read.buckets)) return false;
    read.count = ReadNumber<std::uint64_t>(v, L"Count");
    read.sum = ReadNumber<double>(v, L"Sum");
    *this = std::move(read);
    return true;
  } catch (const JSON::Exception&) {
    return false;
  }
}

void collected::ValueStat::GetToJson(JSON::Value& json) const {
  // The qualified name selects the base class version; a plain GetToJson here would call this
  // override again without end.
  ValueStatData<double>::GetToJson(WriteValueObject(json, L"ValueStat"));
}

// Reads through the base class straight into this object, without a temporary of its own.
// ClientMetric::SetFromJson calls it on a local variant, so a failure there does not touch the
// metric's value.
bool collected::ValueStat::SetFromJson(const JSON::Value& json) {
  try {
    return ValueStatData<double>::SetFromJson(json[L"Value"]);
  } catch (const JSON::Exception&) {
    return false;
  }
}

void collected::DurationStat::GetToJson(JSON::Value& json) const {
  DurationStatData<long>::GetToJson(WriteValueObject(json, L"DurationStat"));
}

bool collected::DurationStat::SetFromJson(const JSON::Value& json) {
  try {
    return DurationStatData<long>::SetFromJson(json[L"Value"]);
  } catch (const JSON::Exception&) {
    return false;
  }
}

// ---- the metric -----------------------------------------------------------------------------

void ClientMetric::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = AsObject(json);
  // A variant left valueless by an exception has no alternative to visit, so it gets an all-ones
  // VarType and neither "Type" nor "Value".
  const unsigned long varType = value.valueless_by_exception() ? ~0UL : value.index();
  obj[L"VarType"] = varType;
  obj[L"Timestamp"] = static_cast<long>(timestamp);
  WriteRecords(obj, L"Labels", labels);
  if (!value.valueless_by_exception()) std::visit([&obj](const auto& alt) { alt.GetToJson(obj); }, value);
}

bool ClientMetric::SetFromJson(const JSON::Value& json) {
  try {
    if (!ReadRecords(json[L"Labels"], labels)) return false;
    // The time stamp is replaced before the value is checked, so a failure further down leaves new
    // labels and a new time stamp beside the old value.
    timestamp = ReadNumber<std::int64_t>(json, L"Timestamp");
    // VarType alone selects the alternative; the "Type" text is not consulted. A missing VarType
    // becomes -1 and is refused, 7 selects Untyped, and 8 is out of range. The sign is tested
    // before the cast, which would turn -1 into a huge index.
    const int varType = json.TryGet<int>(L"VarType", -1);
    if (varType < 0 || static_cast<size_t>(varType) >= std::variant_size_v<Variant>) return false;
    Variant read =
        MakeAlternative(static_cast<size_t>(varType), std::make_index_sequence<std::variant_size_v<Variant>>());
    // The alternative receives the metric's object rather than its "Value", because it looks that
    // key up itself.
    if (!std::visit([&json](auto& alt) { return alt.SetFromJson(json); }, read)) return false;
    value = std::move(read);
    return true;
  } catch (const JSON::Exception&) {
    return false;
  }
}

void ClientMetric::SortLabels() {
  // Equality compares the label vectors element by element, so metrics with the same labels in
  // different orders compare equal only after sorting. The labels b=1, a=2, a=1 become a=1, a=2,
  // b=1.
  std::sort(labels.begin(), labels.end(),
            [](const Label& a, const Label& b) { return std::tie(a.name, a.value) < std::tie(b.name, b.value); });
}

}  // namespace metrics
