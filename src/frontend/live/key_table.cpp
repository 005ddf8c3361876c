#include "frontend/live/key_table.h"

namespace live {

std::optional<Key> key_named(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const KeyEntry& e : kKeyTable)
    if (e.name == name) return e.key;
  return std::nullopt;
}

}  // namespace live
