#pragma once

#include <stdexcept>

namespace game::services {

// A screen, popup or widget is set up or used wrongly.
class UiException : public std::logic_error {
public:
    using logic_error::logic_error;
};

}  // namespace game::services
