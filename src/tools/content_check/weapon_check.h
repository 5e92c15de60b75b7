#pragma once

namespace tools {

class ContentReport;

// Every weapon definition loads with its assets, and every stage that its first stage can lead to is sound:
// it names settings that exist, a stage that the turn waits for can always end (it leaves the bounds or times
// out, unless it ends at its launch), the first stage is awaited and everything that a mine leaves behind is
// not.
void CheckWeapons(ContentReport& report);
// Every artifact definition loads with its interface assets.
void CheckArtifacts(ContentReport& report);

}  // namespace tools
