// Formatting the listing a person reads.
#include "listing_text.hpp"

#include <algorithm>
#include <unordered_map>

namespace pic14 {
namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

constexpr std::string_view kHex = "0123456789ABCDEF";

std::string hex4(long value) {
  const auto v = static_cast<unsigned long>(value) & 0xFFFF;
  return {kHex[v >> 12], kHex[(v >> 8) & 0xF], kHex[(v >> 4) & 0xF], kHex[v & 0xF]};
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string ranges(const MemoryUse& memory) {
  std::string text;
  for (const auto& [first, last] : memory.ranges) {
    if (!text.empty()) text += ", ";
    text += first == last ? hex4(first) : hex4(first) + "-" + hex4(last);
  }
  return text;
}

}  // namespace

std::string describeMemoryUse(const MemoryUse& memory, long programWords) {
  std::string text = "program memory: " + std::to_string(memory.words) + " of " +
                     std::to_string(programWords) + " words used";
  if (!memory.ranges.empty()) text += " (" + ranges(memory) + ")";
  return text;
}

std::string formatListing(const Assembly& assembly, const EncodeReport& report,
                          std::string_view file) {
  const ResolveReport& model = assembly.resolveReport;
  // the words of each source line, in the order of its instructions
  std::unordered_map<std::uint32_t, std::vector<const EncodedWord*>> wordsOfLine;
  for (const EncodedWord& w : report.words) {
    if (w.place.piece != 0) continue;
    const Statement* s = model.listingLine(w.place.line);
    if (s != nullptr && s->kind == StatementKind::Instruction) wordsOfLine[s->line()].push_back(&w);
  }
  std::string out = "pic14asm listing of " + std::string(file) + " for the " +
                    std::string(assembly.device.name) + std::string(kLineEnd);
  out += std::string(kLineEnd) + "ADDR WORD   LINE  SOURCE" + std::string(kLineEnd);
  for (std::uint32_t line = 1; line <= model.lineCount(); ++line) {
    const auto it = wordsOfLine.find(line);
    const std::size_t count = it == wordsOfLine.end() ? 0 : it->second.size();
    const std::string number = padded(std::to_string(line), 6);
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
      if (count > 0) {
        const EncodedWord& w = *it->second[i];
        out += hex4(w.address) + " " + hex4(static_cast<std::uint16_t>(w.word));
      } else {
        out += "         ";
      }
      out += " " + number;
      if (i == 0 && !model.lineText(line).empty()) out += "  " + std::string(model.lineText(line));
      out += kLineEnd;
    }
  }
  out += std::string(kLineEnd) + "labels" + std::string(kLineEnd);
  for (const Statement* s : model.labels()) {
    const std::string_view name = s->labelName();
    out += "  " + std::string(name) + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') +
           hex4(s->address) + " (" + std::to_string(s->address) + ")" + std::string(kLineEnd);
  }
  out += std::string(kLineEnd) + "defined names" + std::string(kLineEnd);
  for (const Statement* s : model.defines()) {
    const std::string_view name = s->tokens[1].text;
    out += "  " + std::string(name) + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') +
           std::string(s->tokens[2].text) + std::string(kLineEnd);
  }
  out += std::string(kLineEnd) + describeMemoryUse(assembly.memory, assembly.device.programWords) +
         std::string(kLineEnd);
  return out;
}

}  // namespace pic14
