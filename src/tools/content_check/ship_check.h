#pragma once

namespace tools {

class ContentReport;

// Every ship definition loads with its pictures and skins, every ship's skin and controller can be built,
// and the computer opponent's tuning has a config for each difficulty.
void CheckShips(ContentReport& report);

}  // namespace tools
