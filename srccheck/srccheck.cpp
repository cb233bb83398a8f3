// The checker report, judged line by line on the first word alone.
#include "srccheck.hpp"

#include <array>
#include <string>

#include "instruction_set.hpp"

namespace pic14 {

int runSrccheck(ProgramIo& io) {
  LineReader reader(io.input);
  std::array<Token, 1> firstWord;
  std::string_view piece;
  bool reported = false;
  while (reader.next(piece) && !io.out.failed()) {
    if (readTokens(piece, firstWord) == 0) continue;  // blank line
    if (isCommentMark(firstWord[0])) continue;
    if (findInstruction(firstWord[0]) != nullptr || findDirective(firstWord[0])) continue;
    // the piece keeps its own line feed when it has one, so such an entry
    // is followed by an empty line
    io.out.put(piece).put('\n');
    reported = true;
  }
  return reported ? kStatusFindings : kStatusOk;
}

}  // namespace pic14
