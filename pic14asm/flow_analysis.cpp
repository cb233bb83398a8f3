// The bank and page analysis over the control-flow graph. Each instruction
// holds the state that every way into it agrees on; a worklist runs each one
// whose state changed and joins the result into its successors until nothing
// changes. A CALL's return takes the caller's state through the routine's
// summary: the same analysis run from the routine's entry with every bit
// "as on entry", joined over its returns.
#include "flow_analysis.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace pic14 {
namespace {

// What is known of an 8-bit register: the bits in known hold the values in
// value; the bits in entry are as they were when the routine was entered
// (in summaries only); every other bit is unknown.
struct Bits {
  std::uint8_t known = 0;
  std::uint8_t value = 0;
  std::uint8_t entry = 0;
  bool operator==(const Bits&) const = default;
};

constexpr Bits exactly(unsigned value) {
  return {0xFF, static_cast<std::uint8_t>(value), 0};
}
constexpr Bits kUnknown{};
constexpr Bits kAsOnEntry{0, 0, 0xFF};

constexpr std::uint8_t byte(unsigned value) {
  return static_cast<std::uint8_t>(value);
}

// What two ways agree on.
Bits joined(Bits a, Bits b) {
  const std::uint8_t known = byte(a.known & b.known & ~(a.value ^ b.value));
  return {known, byte(a.value & known), byte(a.entry & b.entry)};
}

// The registers followed, and the bits of each that a state can know.
enum Tracked : std::size_t { kW, kFsr, kStatus, kPclath, kTrackedCount };
constexpr std::array<std::uint8_t, kTrackedCount> kMeaningful{0xFF, 0xFF, 0xE0, 0x1F};

// The bits whose setter a message names: RP0, RP1, PCLATH<3>, PCLATH<4>.
struct SetterBit {
  Tracked reg;
  std::uint8_t bit;
};
constexpr std::array<SetterBit, 4> kSetterBits{
    {{kStatus, 5}, {kStatus, 6}, {kPclath, 3}, {kPclath, 4}}};
constexpr std::size_t kRp0 = 0;
constexpr std::size_t kRp1 = 1;
constexpr std::size_t kPageBit3 = 2;

constexpr std::uint8_t kPclOffset = 0x02;
constexpr std::uint8_t kStatusOffset = 0x03;
constexpr std::uint8_t kFsrOffset = 0x04;
constexpr std::uint8_t kPclathOffset = 0x0A;
constexpr std::uint8_t kIntconOffset = 0x0B;
constexpr std::uint16_t kInterruptVector = 4;
constexpr std::uint16_t kPageWords = 2048;
constexpr std::uint16_t kComputedJumpReach = 256;  // an 8-bit PCL reaches one block

struct State {
  bool reached = false;
  std::array<Bits, kTrackedCount> regs{};
  std::array<std::int32_t, kSetterBits.size()> setters{kAtReset, kAtReset, kAtReset, kAtReset};
  std::uint8_t setElsewhere = 0;  // one bit per setter bit
  // FSR may point at STATUS or PCLATH where it is not known: a value loaded
  // on some way was one of theirs, or nothing is known of what was loaded
  bool fsrMayBeCore = true;
  bool operator==(const State&) const = default;
};

State resetState() {
  State s;
  s.reached = true;
  s.regs[kStatus] = {0xE0, 0, 0};  // IRP, RP1 and RP0 clear
  s.regs[kPclath] = exactly(0);
  return s;
}

State unknownState() {
  State s;
  s.reached = true;
  return s;
}

State entryState() {
  State s;
  s.reached = true;
  s.regs.fill(kAsOnEntry);
  return s;
}

bool bitKnown(const State& s, std::size_t setterBit) {
  const SetterBit& b = kSetterBits[setterBit];
  return (s.regs[b.reg].known >> b.bit) & 1;
}

PathBit pathBit(const State& s, std::size_t setterBit) {
  const SetterBit& b = kSetterBits[setterBit];
  return {bitKnown(s, setterBit), ((s.regs[b.reg].value >> b.bit) & 1) != 0, s.setters[setterBit],
          ((s.setElsewhere >> setterBit) & 1) != 0};
}

// Joins from into into; true when into changed. A bit that both ways know
// alike but set on different lines keeps the first line and says so.
bool joinInto(State& into, const State& from) {
  if (!from.reached) return false;
  if (!into.reached) {
    into = from;
    return true;
  }
  State j = into;
  for (std::size_t r = 0; r < kTrackedCount; ++r) j.regs[r] = joined(into.regs[r], from.regs[r]);
  j.fsrMayBeCore = into.fsrMayBeCore || from.fsrMayBeCore;
  for (std::size_t b = 0; b < kSetterBits.size(); ++b)
    if (bitKnown(j, b) && (into.setters[b] != from.setters[b] || ((from.setElsewhere >> b) & 1)))
      j.setElsewhere = byte(j.setElsewhere | (1u << b));
  if (j == into) return false;
  into = j;
  return true;
}

// The caller's state after a CALL, through the routine's summary: what the
// routine leaves as on entry is the caller's, the rest is the routine's.
State applied(const State& summary, const State& caller) {
  State s = caller;
  s.fsrMayBeCore = caller.fsrMayBeCore || summary.fsrMayBeCore;
  for (std::size_t r = 0; r < kTrackedCount; ++r) {
    const Bits& sum = summary.regs[r];
    const Bits& in = caller.regs[r];
    const std::uint8_t kept = byte(sum.entry & in.known);
    s.regs[r] = {byte(sum.known | kept), byte((sum.value & sum.known) | (in.value & kept)),
                 byte(sum.entry & in.entry)};
  }
  for (std::size_t b = 0; b < kSetterBits.size(); ++b) {
    const SetterBit& bit = kSetterBits[b];
    if (((summary.regs[bit.reg].known >> bit.bit) & 1) == 0) continue;
    s.setters[b] = summary.setters[b];
    s.setElsewhere = byte((s.setElsewhere & ~(1u << b)) | (summary.setElsewhere & (1u << b)));
  }
  return s;
}

// A result with the bits that stay as on entry, taken from the operand that
// is the destination itself (a) or W (w).
struct Computed {
  Bits bits;
  std::uint8_t entryOfA = 0;
  std::uint8_t entryOfW = 0;
};

// a OP w bit by bit, for AND, IOR and XOR: a bit is known where both are,
// or where one operand decides it alone; it stays as on entry where the
// other operand's bit leaves it as it was.
Computed bitwise(Operation op, Bits a, Bits w) {
  const std::uint8_t a1 = a.known & a.value, a0 = a.known & byte(~a.value);
  const std::uint8_t w1 = w.known & w.value, w0 = w.known & byte(~w.value);
  if (op == Operation::And)
    return {{byte(a0 | w0 | (a1 & w1)), byte(a1 & w1), 0}, byte(a.entry & w1), byte(w.entry & a1)};
  if (op == Operation::Ior)
    return {{byte(a1 | w1 | (a0 & w0)), byte(a1 | w1), 0}, byte(a.entry & w0), byte(w.entry & a0)};
  const std::uint8_t known = a.known & w.known;  // XOR
  return {{known, byte((a.value ^ w.value) & known), 0}, byte(a.entry & w0), byte(w.entry & a0)};
}

// What op computes from the operand a (register or literal) and W; bit is
// the bit number of BCF and BSF.
Computed compute(Operation op, Bits a, Bits w, int bit) {
  const bool aKnown = a.known == 0xFF;
  const bool bothKnown = aKnown && w.known == 0xFF;
  const auto mask = byte(1u << bit);
  switch (op) {
    case Operation::None:
    case Operation::Copy:
      return {{a.known, a.value, 0}, a.entry, 0};
    case Operation::Clear:
      return {exactly(0)};
    case Operation::Add:
      return {bothKnown ? exactly(a.value + w.value) : kUnknown};
    case Operation::Subtract:
      return {bothKnown ? exactly(a.value - w.value) : kUnknown};
    case Operation::And:
    case Operation::Ior:
    case Operation::Xor:
      return bitwise(op, a, w);
    case Operation::Complement:
      return {{a.known, byte(~a.value & a.known), 0}};
    case Operation::Decrement:
      return {aKnown ? exactly(a.value - 1u) : kUnknown};
    case Operation::Increment:
      return {aKnown ? exactly(a.value + 1u) : kUnknown};
    case Operation::RotateLeft:  // the carry comes in at bit 0
      return {{byte(a.known << 1), byte((a.value & a.known) << 1), 0}};
    case Operation::RotateRight:  // and at bit 7
      return {{byte(a.known >> 1), byte((a.value & a.known) >> 1), 0}};
    case Operation::Swap: {
      const auto swapped = [](std::uint8_t v) { return byte((v << 4) | (v >> 4)); };
      return {{swapped(a.known), swapped(a.value & a.known), 0}};
    }
    case Operation::ClearBit:
      return {{byte(a.known | mask), byte(a.value & ~mask & a.known), 0}, byte(a.entry & ~mask), 0};
    case Operation::SetBit:
      return {
          {byte(a.known | mask), byte((a.value & a.known) | mask), 0}, byte(a.entry & ~mask), 0};
  }
  return {};
}

// Where a register operand lands: a followed register, PCL, nothing (INDF
// read through INDF) or a register not followed. An access through INDF
// with FSR unknown is taken to reach RAM.
enum class Place : std::uint8_t { Fsr, Status, Pclath, Pcl, Nothing, Other, AnyCore };

Place placeOf(std::uint16_t operand, const State& s) {
  std::uint16_t offset = operand & 0x7F;
  if (offset == 0) {
    const Bits fsr = s.regs[kFsr];
    if (fsr.known != 0xFF) return s.fsrMayBeCore ? Place::AnyCore : Place::Other;
    offset = fsr.value & 0x7F;
    if (offset == 0) return Place::Nothing;
  }
  switch (offset) {
    case kPclOffset:
      return Place::Pcl;
    case kStatusOffset:
      return Place::Status;
    case kFsrOffset:
      return Place::Fsr;
    case kPclathOffset:
      return Place::Pclath;
    default:
      return Place::Other;
  }
}

// What one instruction leaves, on the path where it runs.
struct Step {
  State after;
  bool pclWritten = false;  // a computed jump
  Bits pcl;                 // the value written to PCL
};

class Stepper {
 public:
  Stepper(const FlowInstruction& ins, std::int32_t index, const State& before)
      : ins_(ins), index_(index) {
    step_.after = before;
  }

  Step run() {
    if (!ins_.readable) {
      step_.after = unknownState();
      return step_;
    }
    const Instruction& row = *ins_.row;
    State& s = step_.after;
    switch (row.form) {
      case Form::RegisterDirection: {
        const Place place = placeOf(ins_.operand, s);
        const Computed c = compute(row.operation, read(place), s.regs[kW], 0);
        fromItself_ = true;
        if (ins_.second == 0)
          s.regs[kW] = {c.bits.known, c.bits.value, c.entryOfW};
        else
          write(place, {c.bits.known, c.bits.value, c.entryOfA}, -1);
        break;
      }
      case Form::Register: {
        const Place place = placeOf(ins_.operand, s);
        const Bits w = s.regs[kW];
        // MOVWF copies W, whose as-on-entry bits are W's, not the register's
        write(place, row.operation == Operation::Clear ? exactly(0) : Bits{w.known, w.value, 0},
              -1);
        break;
      }
      case Form::RegisterBit: {
        if (!writesRegister(row, 1)) break;
        const Place place = placeOf(ins_.operand, s);
        const Computed c = compute(row.operation, read(place), s.regs[kW], ins_.second & 7);
        write(place, {c.bits.known, c.bits.value, c.entryOfA}, ins_.second & 7);
        break;
      }
      case Form::Literal: {
        const Computed c = compute(row.operation, exactly(ins_.operand & 0xFF), s.regs[kW], 0);
        s.regs[kW] = row.operation == Operation::Copy
                         ? exactly(ins_.operand & 0xFF)
                         : Bits{c.bits.known, c.bits.value, c.entryOfW};
        break;
      }
      case Form::NoOperand:
        if (writesW(row, 0)) s.regs[kW] = exactly(0);
        break;
      case Form::Address:
        break;
    }
    return step_;
  }

 private:
  Bits read(Place place) const {
    const State& s = step_.after;
    switch (place) {
      case Place::Fsr:
        return s.regs[kFsr];
      case Place::Status:
        return s.regs[kStatus];
      case Place::Pclath:
        return s.regs[kPclath];
      case Place::Pcl:  // reads as the address of the next instruction
        return exactly((ins_.address + 1u) & 0xFFu);
      case Place::Nothing:
        return exactly(0);
      case Place::Other:
      case Place::AnyCore:
        return kUnknown;
    }
    return kUnknown;
  }

  // bit: the one bit that BCF or BSF changes, -1 for a write of the whole register
  void write(Place place, Bits value, int bit) {
    State& s = step_.after;
    switch (place) {
      case Place::Fsr: {
        s.regs[kFsr] = value;
        const bool known = value.known == 0xFF;
        const unsigned offset = value.value & 0x7Fu;
        // a pointer stepped through RAM (INCF 04 1) stays where it was
        s.fsrMayBeCore = known ? offset == kStatusOffset || offset == kPclathOffset
                               : s.fsrMayBeCore || (value.known == 0 && !fromItself_);
        break;
      }
      case Place::Status:
        setFollowed(kStatus, value, bit);
        break;
      case Place::Pclath:
        setFollowed(kPclath, value, bit);
        break;
      case Place::Pcl:
        step_.pclWritten = true;
        step_.pcl = value;
        break;
      case Place::AnyCore:  // the bits it may write are no longer known
        setFollowed(kStatus, unknownBits(s.regs[kStatus], bit), bit);
        setFollowed(kPclath, unknownBits(s.regs[kPclath], bit), bit);
        break;
      case Place::Nothing:
      case Place::Other:
        break;
    }
  }

  static Bits unknownBits(Bits value, int bit) {
    const std::uint8_t lost = bit < 0 ? 0xFF : byte(1u << bit);
    return {byte(value.known & ~lost), byte(value.value & ~lost), byte(value.entry & ~lost)};
  }

  void setFollowed(Tracked reg, Bits value, int bit) {
    State& s = step_.after;
    const std::uint8_t meaningful = kMeaningful[reg];
    s.regs[reg] = {byte(value.known & meaningful), byte(value.value & meaningful),
                   byte(value.entry & meaningful)};
    if (reg == kPclath) {  // bits 7 to 5 are not implemented and read 0
      s.regs[reg].known |= byte(~meaningful);
    }
    for (std::size_t b = 0; b < kSetterBits.size(); ++b)
      if (kSetterBits[b].reg == reg && (bit < 0 || bit == kSetterBits[b].bit)) {
        s.setters[b] = index_;
        s.setElsewhere = byte(s.setElsewhere & ~(1u << b));
      }
  }

  const FlowInstruction& ins_;
  std::int32_t index_;
  Step step_;
  bool fromItself_ = false;  // the value written is computed from the register
};

constexpr std::int32_t kMain = -1;  // the context of the program itself

class FlowAnalysis {
 public:
  FlowAnalysis(const FlowInput& input, const Device& device)
      : ins_(input.instructions),
        device_(device),
        words_(device.programWords),
        at_(device.programWords, -1),
        main_(input.instructions.size()),
        mainQueued_(input.instructions.size(), 0),
        budget_(8 * input.instructions.size() + 4096) {
    for (std::size_t i = 0; i < ins_.size(); ++i)
      if (ins_[i].address < words_ && at_[ins_[i].address] < 0)
        at_[ins_[i].address] = static_cast<std::int32_t>(i);
    // the program counter wraps at the end of program memory, so a run of
    // unwritten words at the end goes on at the first instruction
    nextWritten_.assign(words_ + 1u, -1);
    for (unsigned a = words_; a-- > 0;)
      nextWritten_[a] = at_[a] >= 0 ? at_[a] : nextWritten_[a + 1];
    for (unsigned a = words_; a-- > 0 && at_[a] < 0;) nextWritten_[a] = nextWritten_[0];
  }

  FlowReport run();

 private:
  struct Routine {
    std::int32_t entry = 0;
    std::unordered_map<std::int32_t, State> states;
    State summary;
    std::vector<std::pair<std::int32_t, std::int32_t>> dependents;  // (context, CALL)
    std::unordered_set<std::uint64_t> dependentKeys;
  };

  State& stateOf(std::int32_t context, std::int32_t index) {
    if (context == kMain) return main_[static_cast<std::size_t>(index)];
    return routines_[static_cast<std::size_t>(context)].states[index];
  }
  static std::uint64_t key(std::int32_t context, std::int32_t index) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(context)) << 32) |
           static_cast<std::uint32_t>(index);
  }
  void enqueue(std::int32_t context, std::int32_t index) {
    if (context == kMain) {
      if (mainQueued_[static_cast<std::size_t>(index)] != 0) return;
      mainQueued_[static_cast<std::size_t>(index)] = 1;
    } else if (!queued_.insert(key(context, index)).second) {
      return;
    }
    work_.emplace_back(context, index);
  }
  void flowTo(std::int32_t context, unsigned address, const State& state) {
    if (words_ == 0) return;
    address %= words_;  // past the end of program memory is its start again
    const std::int32_t index = at_[address];
    if (index >= 0) {
      if (joinInto(stateOf(context, index), state)) enqueue(context, index);
      return;
    }
    // unwritten memory runs as ADDLW FF up to the next instruction
    const std::int32_t next = nextWritten_[address];
    if (next < 0) return;
    State through = state;
    through.regs[kW] = kUnknown;
    if (joinInto(stateOf(context, next), through)) enqueue(context, next);
  }
  void visit(std::int32_t context, std::int32_t index);
  std::vector<unsigned> targetsOf(const FlowInstruction& ins, const State& s) const;
  void callFrom(std::int32_t context, std::int32_t index, const State& s);
  std::size_t routineAt(std::int32_t entry);
  void returnFrom(std::int32_t context, const State& s);
  void giveUpSummaries();
  bool mayTakeInterrupts() const;
  void findBank(std::size_t index, const State& s, FlowReport& report) const;
  void findPage(std::size_t index, const State& s, FlowReport& report) const;

  const std::vector<FlowInstruction>& ins_;
  const Device& device_;
  unsigned words_;
  std::vector<std::int32_t> at_;           // program address -> instruction
  std::vector<std::int32_t> nextWritten_;  // the first instruction at or after an address
  std::vector<State> main_;
  std::vector<char> mainQueued_;
  std::vector<Routine> routines_;
  std::unordered_map<std::int32_t, std::size_t> routineOf_;  // entry instruction -> routine
  std::unordered_set<std::uint64_t> queued_;
  std::deque<std::pair<std::int32_t, std::int32_t>> work_;
  // Routines that share code are analysed once each; past this many steps the
  // summaries are given up (every routine may change everything), so the cost
  // stays linear in the program.
  std::size_t budget_;
  std::size_t routineSteps_ = 0;
  bool gaveUp_ = false;
};

// The interrupt vector is a second entry, with nothing known, where the
// program may enable interrupts: where it writes INTCON other than by BCF.
bool FlowAnalysis::mayTakeInterrupts() const {
  return std::any_of(ins_.begin(), ins_.end(), [](const FlowInstruction& ins) {
    return (ins.operand & 0x7F) == kIntconOffset && writesRegister(*ins.row, ins.second) &&
           ins.row->operation != Operation::ClearBit && ins.row->form != Form::Address &&
           ins.row->form != Form::Literal;
  });
}

std::vector<unsigned> FlowAnalysis::targetsOf(const FlowInstruction& ins, const State& s) const {
  // PC<12:11> come from PCLATH<4:3>; each page they may select is a target
  const unsigned pages = std::max(1u, words_ / kPageWords);
  const Bits pclath = s.regs[kPclath];
  std::vector<unsigned> targets;
  for (unsigned page = 0; page < pages; ++page) {
    bool possible = true;
    for (unsigned bit = 0; (1u << bit) < pages; ++bit) {
      const unsigned b = 3 + bit;
      if (((pclath.known >> b) & 1) && ((pclath.value >> b) & 1) != ((page >> bit) & 1))
        possible = false;
    }
    if (possible) targets.push_back((page * kPageWords + (ins.operand & 0x7FFu)) % words_);
  }
  return targets;
}

std::size_t FlowAnalysis::routineAt(std::int32_t entry) {
  const auto [it, added] = routineOf_.emplace(entry, routines_.size());
  if (!added) return it->second;
  Routine routine;
  routine.entry = entry;
  if (gaveUp_) {
    routine.summary = unknownState();
  } else {
    routine.states[entry] = entryState();
  }
  routines_.push_back(std::move(routine));
  if (!gaveUp_) enqueue(static_cast<std::int32_t>(it->second), entry);
  return it->second;
}

void FlowAnalysis::callFrom(std::int32_t context, std::int32_t index, const State& s) {
  const FlowInstruction& ins = ins_[static_cast<std::size_t>(index)];
  State back;
  for (const unsigned target : targetsOf(ins, s)) {
    if (context == kMain) flowTo(kMain, target, s);
    // a CALL into unwritten memory runs its ADDLW FF words into the next
    // instruction, which is then the routine entered, with W lost
    const bool written = at_[target] >= 0;
    const std::int32_t entry = written ? at_[target] : nextWritten_[target];
    if (entry < 0) {  // nothing after it: the program runs off the end
      continue;
    }
    const std::size_t r = routineAt(entry);
    Routine& routine = routines_[r];
    if (routine.dependentKeys.insert(key(context, index)).second)
      routine.dependents.emplace_back(context, index);
    if (!routine.summary.reached) continue;
    State returned = applied(routine.summary, s);
    if (!written) returned.regs[kW] = kUnknown;
    joinInto(back, returned);
  }
  flowTo(context, ins.address + 1u, back);
}

void FlowAnalysis::returnFrom(std::int32_t context, const State& s) {
  // In the program itself a return goes back through the summary of the
  // routine it ends. One on a way that no CALL began pops a stack level
  // that nothing pushed, whose contents are undefined: the program has lost
  // its way (most often by a CALL or GOTO to the wrong page, warned), and
  // what it does after is not followed.
  if (context == kMain) return;
  Routine& routine = routines_[static_cast<std::size_t>(context)];
  if (!joinInto(routine.summary, s)) return;
  for (const auto& [caller, call] : routine.dependents) enqueue(caller, call);
}

void FlowAnalysis::giveUpSummaries() {
  gaveUp_ = true;
  for (Routine& routine : routines_) {
    routine.summary = unknownState();
    routine.states.clear();
    for (const auto& [caller, call] : routine.dependents)
      if (caller == kMain) enqueue(caller, call);
  }
}

void FlowAnalysis::visit(std::int32_t context, std::int32_t index) {
  const FlowInstruction& ins = ins_[static_cast<std::size_t>(index)];
  const Step step = Stepper(ins, index, stateOf(context, index)).run();
  const unsigned next = ins.address + 1u;
  if (step.pclWritten) {
    // PC<12:8> from PCLATH; where they or the value are unknown, any of the
    // instructions that follow may be the one entered
    const Bits pclath = step.after.regs[kPclath];
    if (step.pcl.known == 0xFF && (pclath.known & 0x1F) == 0x1F) {
      flowTo(context, ((pclath.value & 0x1Fu) << 8 | step.pcl.value) % words_, step.after);
      return;
    }
    for (unsigned a = next; a < next + kComputedJumpReach; ++a) flowTo(context, a, step.after);
    return;
  }
  switch (ins.row->flow) {
    case Flow::Next:
      flowTo(context, next, step.after);
      break;
    case Flow::Skip:
      flowTo(context, next, step.after);
      flowTo(context, next + 1, step.after);
      break;
    case Flow::Jump:
      if (!ins.readable) break;
      for (const unsigned target : targetsOf(ins, step.after)) flowTo(context, target, step.after);
      break;
    case Flow::Call:
      if (ins.readable) callFrom(context, index, step.after);
      break;
    case Flow::Return:
      returnFrom(context, step.after);
      break;
  }
}

void FlowAnalysis::findBank(std::size_t index, const State& s, FlowReport& report) const {
  const FlowInstruction& ins = ins_[index];
  const auto offset = static_cast<std::uint16_t>(ins.operand & 0x7F);
  if (isSameInEveryBank(device_, offset)) return;
  BankFinding f;
  f.instruction = index;
  f.meant = ins.meant;
  f.meantBank = static_cast<std::uint8_t>(ins.meant / kBankSize);
  f.bankBits = {pathBit(s, kRp0), pathBit(s, kRp1)};
  f.rp1Counts = device_.banks == 4;
  const Register* meantRegister = registerAt(device_, ins.meant);
  const unsigned banks = f.rp1Counts ? 4 : 2;
  for (unsigned bank = 0; bank < banks; ++bank) {
    if (f.bankBits[0].known && f.bankBits[0].value != ((bank & 1) != 0)) continue;
    if (f.rp1Counts && f.bankBits[1].known && f.bankBits[1].value != ((bank & 2) != 0)) continue;
    const auto reached = static_cast<std::uint16_t>(bank * kBankSize + offset);
    if (reached == ins.meant) return;
    if (meantRegister != nullptr && registerAt(device_, reached) == meantRegister) return;
    if (f.reachedCount == f.reached.size()) return;  // nothing known: no finding
    f.reached[f.reachedCount++] = reached;
  }
  if (f.reachedCount > 0) report.banks.push_back(f);
}

void FlowAnalysis::findPage(std::size_t index, const State& s, FlowReport& report) const {
  const FlowInstruction& ins = ins_[index];
  const unsigned pages = words_ / kPageWords;
  if (pages < 2 || ins.operand >= words_) return;  // a target outside is an error of its own
  PageFinding f;
  f.instruction = index;
  f.target = ins.operand;
  f.targetPage = static_cast<std::uint8_t>(ins.operand / kPageWords);
  f.pageBitCount = pages > 2 ? 2 : 1;
  unsigned selected = 0;
  for (std::size_t i = 0; i < f.pageBitCount; ++i) {
    f.pageBits[i] = pathBit(s, kPageBit3 + i);
    if (!f.pageBits[i].known) return;
    if (f.pageBits[i].value) selected |= 1u << i;
  }
  if (selected == f.targetPage) return;
  f.selectedPage = static_cast<std::uint8_t>(selected);
  f.reached = static_cast<std::uint16_t>(selected * kPageWords + (ins.operand & 0x7FFu));
  report.pages.push_back(f);
}

FlowReport FlowAnalysis::run() {
  flowTo(kMain, 0, resetState());
  if (mayTakeInterrupts()) flowTo(kMain, kInterruptVector, unknownState());
  while (!work_.empty()) {
    const auto [context, index] = work_.front();
    work_.pop_front();
    if (context == kMain) {
      mainQueued_[static_cast<std::size_t>(index)] = 0;
    } else {
      queued_.erase(key(context, index));
      if (gaveUp_) continue;
      if (++routineSteps_ > budget_) {
        giveUpSummaries();
        continue;
      }
    }
    visit(context, index);
  }
  FlowReport report;
  for (std::size_t i = 0; i < ins_.size(); ++i) {
    const State& s = main_[i];
    if (!s.reached || !ins_[i].readable) continue;
    switch (ins_[i].row->form) {
      case Form::RegisterDirection:
      case Form::Register:
      case Form::RegisterBit:
        findBank(i, s, report);
        break;
      case Form::Address:
        findPage(i, s, report);
        break;
      case Form::Literal:
      case Form::NoOperand:
        break;
    }
  }
  return report;
}

}  // namespace

FlowReport analyseFlow(const FlowInput& input, const Device& device) {
  return FlowAnalysis(input, device).run();
}

}  // namespace pic14
