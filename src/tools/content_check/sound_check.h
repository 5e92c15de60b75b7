#pragma once

namespace tools {

class ContentReport;

// Every sound of the catalogue has valid settings and a clip.
void CheckSounds(ContentReport& report);

}  // namespace tools
