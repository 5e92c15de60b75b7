#pragma once

namespace tools {

class ContentReport;

// The content database, the reward pools, the road and the store against one another, and against what the
// reward popups can show: a store item is paid for before its popup shows.
void CheckRewards(ContentReport& report);

}  // namespace tools
