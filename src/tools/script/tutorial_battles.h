#pragma once

#include <string>
#include <string_view>

namespace tools {

// The first tutorial battle as a new player plays it, up to the second battle's first hint.
inline constexpr std::string_view FirstTutorialBattle = R"(wait-for In_Game_Screen 90
wait-for Tutorial_Hint_Popup 60
press Right/Aim/Touch
move -44 44
wait 0.3
release
wait-gone Tutorial_Hint_Popup 10
wait 2
tap 960,400
wait-gone In_Game_Screen 60
wait-for Tutorial_Hint_Popup 120)";

// The second tutorial battle from its first hint, and the first win's chest, which its tutorial locks the
// result screen on, to the harbour.
inline constexpr std::string_view SecondTutorialBattle = R"(press Bottom/Move/Touch
move 60 0
wait-gone "Drag the wheel to the right to sail to the supply box!" 20
release
wait 0.5
tap Row/Box/weapon_cell
wait-for Tutorial_Hint_Popup 10
press Right/Aim/Touch
move -44 44
wait 0.3
release
wait-gone In_Game_Screen 60
wait-for Result_Screen_Win 60
tap Result_Screen_Win/Panel/Chest
wait-for Chest_Open_Popup 10
tap Chest_Open_Popup/Open
tap Chest_Open_Popup/Collect
wait-gone Chest_Open_Popup 10
wait-for Result_Screen_Win/Bottom/MainMenu/TutorialHand 10
tap "HARBOUR"
wait-for Main_Screen 120)";

// Both tutorial battles as a new player plays them, from the first start to the harbour.
inline std::string TutorialBattles() {
    return std::string(FirstTutorialBattle) + "\n" + std::string(SecondTutorialBattle);
}

}  // namespace tools
