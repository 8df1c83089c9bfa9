// The branch's fields and rules. S, the diameters and the allowances are read and held to their
// ranges by the transitions' and the elbow's own rules, so that a size refused for them is
// refused for a branch in the same words.
#include "branch_fields.h"

#include "elbow_fields.h"

namespace precise {
namespace {

// Ties each branch option to one member of BranchInput, in both directions: a row's `read` parses
// the typed text into the member, and its `value` turns the member back into a FieldValue.
// ReadBranch starts from a default BranchInput and runs the readers of the rows that
// BranchFieldOfOption finds, while BranchFieldTable hands the same rows out for walking. Nothing
// here applies `initial`: the working defaults are BranchInput's own initialisers, so a default
// has to change in both places. The option's spelling is likewise repeated inside the readers that
// pass it on.
const BranchFieldRow kRows[] = {
    {.option = "--S",
     .name = "S",
     .option_value = "T",
     .help = "толщина материала",
     .initial = "0.7",
     .read = [](BranchInput& b, const std::string& t) { b.S = ReadFittingNumber("--S", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.S); }},
    {.option = "--D",
     .name = "D",
     .option_value = "T",
     .help = "диаметр врезки, снятый, как говорит --reference",
     .initial = "150",
     .read = [](BranchInput& b, const std::string& t) { b.D = ReadFittingNumber("--D", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.D); }},
    {.option = "--main-D",
     .name = "main_D",
     .option_value = "T",
     .help = "диаметр магистрали, снятый так же",
     .initial = "300",
     .read = [](BranchInput& b,
                const std::string& t) { b.main_D = ReadFittingNumber("--main-D", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.main_D); }},
    {.option = "--reference",
     .name = "reference",
     .option_value = "REF",
     .help = "как сняты D и main-D: inside, outside, neutral или classic",
     .initial = "classic",
     .read = [](BranchInput& b, const std::string& t) { b.reference = ReadFittingReference(t); },
     .value =
         [](const BranchInput& b) {
           return FieldValue(std::string(ReferenceNameOf(b.reference)));
         }},
    {.option = "--angle",
     .name = "angle",
     .option_value = "A",
     .help = "угол между осями врезки и магистрали, градусы (больше 0, не более 90;\n"
             "90 — тройник)",
     .initial = "90",
     .read = [](BranchInput& b,
                const std::string& t) { b.angle = ReadFittingNumber("--angle", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.angle); }},
    {.option = "--length",
     .name = "length",
     .option_value = "L",
     .help = "от оси магистрали до открытого конца врезки вдоль ее оси",
     .initial = "300",
     .read = [](BranchInput& b,
                const std::string& t) { b.length = ReadFittingNumber("--length", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.length); }},
    {.option = "--offset",
     .name = "offset",
     .option_value = "E",
     .help = "смещение оси врезки вбок от оси магистрали",
     .initial = "0",
     .read = [](BranchInput& b,
                const std::string& t) { b.offset = ReadFittingNumber("--offset", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.offset); }},
    {.option = "--seam",
     .name = "seam",
     .option_value = "S",
     .help = "где открыта врезка: heel — по спинке (с тупого угла), throat — по\n"
             "горловине (с острого), side — сбоку",
     .initial = "heel",
     .read = [](BranchInput& b, const std::string& t) { b.seam = ReadElbowSeam(t); },
     .value = [](const BranchInput& b) { return FieldValue(std::string(ElbowSeamName(b.seam))); }},
    {.option = "--seam-allowance",
     .name = "seam_allowance",
     .option_value = "A/B",
     .help = "припуск продольного шва врезки и магистрали: A на кромке, где кончается\n"
             "обход трубы, B на ответной, или одно число для обеих",
     .initial = "0",
     .read =
         [](BranchInput& b, const std::string& t) {
           // Both allowances come from one text and are replaced together: 5/10 puts 5 in [0], the
           // edge where the turn ends, and 10 in [1], where it starts.
           b.seam_allowance = ReadFittingPair("--seam-allowance", t);
         },
     .value =
         [](const BranchInput& b) {
           // Both numbers are given in the order A, B even when they are equal, so the value is a
           // pair however the text was typed.
           return FieldValue(std::vector<double>{b.seam_allowance[0], b.seam_allowance[1]});
         }},
    {.option = "--joint-allowance",
     .name = "joint_allowance",
     .option_value = "A",
     .help = "припуск за линией врезки, по кромке, прилегающей к магистрали",
     .initial = "0",
     .read =
         [](BranchInput& b, const std::string& t) {
           b.joint_allowance = ReadFittingNumber("--joint-allowance", t);
         },
     .value = [](const BranchInput& b) { return FieldValue(b.joint_allowance); }},
    {.option = "--main-length",
     .name = "main_length",
     .option_value = "LM",
     .help = "длина отрезка магистрали: развертка магистрали с отверстием посередине;\n"
             "без него — отверстие одно, от шва магистрали (снизу) и от оси врезки",
     .initial = "",
     .read = [](BranchInput& b,
                const std::string& t) { b.main_length = ReadFittingNumber("--main-length", t); },
     .value =
         [](const BranchInput& b) {
           // The test is whether a length is held, not whether it is non-zero: a held 0 would
           // still give 0, and only an absent length gives null.
           return b.main_length ? FieldValue(*b.main_length) : FieldValue(std::monostate{});
         }},
};

}  // namespace

// The span looks at a static array, so it and pointers to its rows stay good after the call.
std::span<const BranchFieldRow> BranchFieldTable() { return kRows; }

// The match is exact, dashes and case included: "--main-D" finds its row, the JSON key "main_D"
// does not.
const BranchFieldRow* BranchFieldOfOption(const std::string& option) {
  for (const BranchFieldRow& row : kRows) {
    if (option == row.option) return &row;
  }
  // Null means that no row has this option, so callers must test the result before using it.
  return nullptr;
}

// Pairs are applied in order, so a repeated option keeps its last text: --D 100 followed by --D
// 120 leaves D at 120. An empty list gives the defaults. Rules between sizes, such as the branch
// against the main, are left to ValidateBranch.
BranchInput ReadBranch(const std::vector<std::pair<std::string, std::string>>& given) {
  BranchInput branch;
  for (const auto& [option, text] : given) {
    // An option without a row is passed over with no error, so the list may also carry options
    // that are not the branch's. An exception from a reader ends the whole reading and no
    // half-filled branch is returned.
    if (const BranchFieldRow* row = BranchFieldOfOption(option)) row->read(branch, text);
  }
  return branch;
}

}  // namespace precise
