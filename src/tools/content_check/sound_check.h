#pragma once

namespace tools {

class ContentReport;

// Every sound of the catalogue has valid settings and a clip.
void CheckSounds(ContentReport& report);

// Every id that the battle or a weapon's template asks the announcer to say is one that its list has: a
// misspelt one would only be silent, with a warning in the log.
void CheckAnnouncerIds(ContentReport& report);

}  // namespace tools
