#pragma once

#include <string>

namespace app {

// The save's key values on one line, for the end of an autoplay run:
// "save: balance=C pending=P selected=N owned=0,1 items=Caps0,Gloves2 worn=1:Caps0
//  music=M sfx=S unlocked=U0,U1,U2,U3,U4 streak=D" (lists are "-" when empty). The balance is
// not a coins= token: scripts that add those up read it as the total they should reach.
std::string SaveSummary();

}  // namespace app
