// The commands of the velta program: each one takes the arguments after its name
// and returns the process's exit code (0 done, 1 wrong usage, 2 failed).
#pragma once

#include <string>
#include <vector>

namespace velta {

using TArgs = std::vector<std::string>;

int DumpCommand(const TArgs& Args);
int ParseCommand(const TArgs& Args);
int RenderCommand(const TArgs& Args);
int RunCommand(const TArgs& Args);
int ShowCommand(const TArgs& Args);

} // namespace velta
