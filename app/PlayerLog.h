#pragma once

namespace app {

// The log a player can send: DefaultStateDir()/zorbul-arena.log, the last few runs kept beside
// it (zorbul-arena.1.log is the run before), every line with its date and time; the terminal
// shows warnings and errors unless `verbose`. A crash writes its report into the same folder,
// and a report left by the last run is named at start.
void OpenPlayerLog(bool verbose);

}  // namespace app
