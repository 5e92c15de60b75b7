#pragma once

namespace game::services {

// The base of the records through which a screen or popup reads its inputs and reports back.
struct IUiItemSettings {
    virtual ~IUiItemSettings() = default;
};

// For an item that needs none.
struct UiItemSettings : IUiItemSettings {};

}  // namespace game::services
