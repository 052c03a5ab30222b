// Invariant checks run on arbitrary bytes, by the fuzz targets and by the
// regression test that replays the corpora. Each throws InvariantBroken when
// the code under test breaks a rule, and never otherwise.
#pragma once

#include <string_view>

namespace mitoka::fuzz {

using Check = void (*)(std::string_view input);

// readInteger against std::from_chars, and its leading-space invariance.
void checkIntegerText(std::string_view input);
// TallyLine against the amount read independently, times its multiplier.
void checkTallyLine(std::string_view input);
// joinedRow against the two sides read independently.
void checkJoinedRow(std::string_view input);
// joinSums and calculate over the input's lines.
void checkPasses(std::string_view input);
// Code page 932 decoding and encoding agree with each other.
void checkCodec(std::string_view input);
// mitoka-calc's row splitting, validation and conversion for the engine.
void checkCliInput(std::string_view input);

} // namespace mitoka::fuzz
