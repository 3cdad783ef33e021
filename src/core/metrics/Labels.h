// Label sets of metrics and the label hash that keys the in-process tables of metrics by them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace metrics {

// Label names and values are UTF-8; a pair never changes once made.
using LabelPair = std::pair<const std::string, const std::string>;
// Ordered by name, byte-wise.
using Labels = std::map<const std::string, const std::string>;

// The byte-string hash under every label hash.
using LabelTextHash = std::uint64_t (*)(std::string_view text);

// Replaces the byte-string hash and returns the one in force before (tests force collisions with
// it). Call it only while no metric is being added or looked up.
LabelTextHash SetLabelTextHash(LabelTextHash hash) noexcept;
std::uint64_t HashLabelText(std::string_view text) noexcept;

// Folds one label into a running label hash; a set hashes from 0 label by label, in order.
std::uint64_t CombineLabelHash(std::uint64_t h, std::string_view name, std::string_view value) noexcept;

// The hash of a whole label map, pairs in name order; 0 for the empty map.
std::uint64_t HashLabelSet(const Labels& labels) noexcept;

}  // namespace metrics
