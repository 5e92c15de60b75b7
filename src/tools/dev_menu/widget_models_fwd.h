#pragma once

// Enough for a header that hands the plain kinds of model around by pointer.
namespace tools::dev_menu {

class ButtonModel;
class ColorModel;
class DoubleButtonModel;
class DropdownModel;
class InputModel;
template <class T>
class NumberInputModel;
using FloatInputModel = NumberInputModel<float>;
using IntInputModel = NumberInputModel<int>;
class SeparatorModel;
class SliderModel;
class SwitchModel;
class TumblerModel;
class Vector2Model;

}  // namespace tools::dev_menu
