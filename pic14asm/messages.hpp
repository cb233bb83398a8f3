// Messages about a person's source, as values: collected while the source is
// checked, sorted into line order and printed once, in the form that
// compilers use and editors read (FILE:LINE:COL: error: TEXT, the line, a caret).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resolve_report.hpp"
#include "text_writer.hpp"

namespace pic14 {

enum class Severity : std::uint8_t { Error, Warning, Note };

/// The place a message points at: a line, and the word on it (column 0 and
/// length 0 for the line as a whole).
struct SourcePlace {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::uint32_t length = 0;
};

/// The place of a word that stands on its line.
inline SourcePlace placeOf(const SourceWord& word) {
  return {word.line, word.column, static_cast<std::uint32_t>(word.text.size())};
}

/// One message with the notes that belong to it.
struct Diagnostic {
  Severity severity = Severity::Error;
  SourcePlace place;
  std::string text;
  struct Note {
    SourcePlace place;
    std::string text;
  };
  std::vector<Note> notes;
};

/// Collects the messages of one run.
class Diagnostics {
 public:
  Diagnostic& error(SourcePlace place, std::string text);
  /// A warning; with warnings off (-w) it is dropped at once.
  Diagnostic& warning(SourcePlace place, std::string text);
  /// False under -w: checks then need not compose their warnings at all.
  bool warningsWanted() const { return warningsWanted_; }
  void setWarningsWanted(bool wanted) { warningsWanted_ = wanted; }
  /// Warnings become errors (-Werror), or are dropped (-w).
  void applyWarningOptions(bool warningsAsErrors, bool noWarnings);
  /// Sorts the messages into line order, keeping the order of one line's.
  void sort();
  std::size_t errorCount() const;
  std::size_t warningCount() const;
  const std::vector<Diagnostic>& all() const { return list_; }

 private:
  std::vector<Diagnostic> list_;
  bool warningsWanted_ = true;
  Diagnostic dropped_;  // what a warning that nobody wants is written into
};

/// Writes every message with its source line and caret line.
void printDiagnostics(TextWriter& err, std::string_view file, const ResolveReport& source,
                      const Diagnostics& diagnostics);

/// A word of the source quoted for a message, control bytes shown as \xNN.
std::string quoted(std::string_view word);

}  // namespace pic14
