// The lookup of the directives by name.
#include "statements.hpp"

#include <unordered_map>

namespace pic14::import {

const DirectiveRow* findDirectiveRow(std::string_view word) {
  static const std::unordered_map<std::string_view, const DirectiveRow*> byName = [] {
    std::unordered_map<std::string_view, const DirectiveRow*> names;
    for (const DirectiveRow& row : kDirectiveRows) names.emplace(row.name, &row);
    return names;
  }();
  if (word.empty() || word.size() > 10) return nullptr;
  char small[10];
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    small[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const auto it = byName.find(std::string_view(small, word.size()));
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace pic14::import
