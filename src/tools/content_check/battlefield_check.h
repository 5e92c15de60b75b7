#pragma once

namespace tools {

class ContentReport;

// Every battlefield of the catalogue can be built, and has a title, a backdrop and a colour scheme under its
// own id.
void CheckBattlefields(ContentReport& report);

}  // namespace tools
