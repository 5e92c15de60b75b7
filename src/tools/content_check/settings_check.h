#pragma once

namespace tools {

class ContentReport;

// Parses every built-in settings document as start-up would, reads every accessor of everything that they
// list, and checks that the ids they name exist: a missing member would otherwise fail only when read,
// often in mid-battle.
void CheckSettings(ContentReport& report);

// No content may read the development documents, which start-up never loads.
void CheckDevSettingsSwitch(ContentReport& report);

}  // namespace tools
