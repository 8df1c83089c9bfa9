// kvel-razv's commands by their first argument.
#include "kvel_razv.h"

#include "batch_command.h"
#include "branch_command.h"
#include "classic_command.h"
#include "command_line.h"
#include "elbow_command.h"
#include "general_command.h"

namespace {

// The first argument must match a command word exactly. Anything else, including no arguments or a
// word such as "General", goes to the classic command with its arguments whole.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "general") {
    // The command word is dropped: {"general", "--paper", "A4"} passes on {"--paper", "A4"}, and
    // "general" alone passes an empty list. The emptiness test above keeps begin() + 1 valid.
    return RunGeneralCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "elbow") {
    return RunElbowCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "offset") {
    return RunOffsetCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "branch") {
    return RunBranchCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "batch") {
    return RunBatchCommand({args.begin() + 1, args.end()}, out, err);
  }
  return RunClassicCommand(args, out, err);
}

}  // namespace

int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A failing status is returned as it is, without checking the output.
  const int status = RunCommand(args, out, err);
  // A call that did its work but whose report never reached the standard output failed.
  if (status == kExitOk && !StandardOutputWritten(out, err)) return kExitFailed;
  return status;
}
