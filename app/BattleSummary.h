#pragma once

#include <string>

struct BattleResult;

namespace app {

// The one line a finished battle prints for scripts:
// battle: result=won|lost map=M level=ID team=... character=NAME kills=K defenders_left=D
// attackers_left=A coins=+C seconds=S
std::string BattleSummary(const BattleResult& result);

}  // namespace app
