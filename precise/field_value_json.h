// A field's value as JSON, as the pattern's "inputs" and a piece file write it; for the engine's
// own JSON writers, which link nlohmann::json.
#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "piece_fields.h"

namespace precise {

// null for no value, else the count, length, name or list.
inline nlohmann::ordered_json FieldValueJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

}  // namespace precise
