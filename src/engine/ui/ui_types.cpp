/*
 * Enters the UI components into a type registry under fixed names, in one chain of calls that ends
 * with three shorthands.
 */
#include "engine/ui/ui_types.h"

#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/carousel.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
    // Each name is a string of its own, so renaming a C++ class leaves the registered name as it
    // was. A shorthand refers to a full name, as "rect" does to "RectTransform", so the two
    // strings have to change together.
    types.Add<RectTransform>("RectTransform")
        .Add<Canvas>("Canvas")
        .Add<CanvasGroup>("CanvasGroup")
        .Add<ClipMask>("ClipMask")
        .Add<Image>("Image")
        .Add<Text>("Text")
        .Add<TouchArea>("TouchArea")
        .Add<HorizontalLayout>("HorizontalLayout")
        .Add<VerticalLayout>("VerticalLayout")
        .Add<GridLayout>("GridLayout")
        .Add<LayoutElement>("LayoutElement")
        .Add<SizeFitter>("SizeFitter")
        .Add<EventTrigger>("EventTrigger")
        .Add<Button>("Button")
        .Add<Toggle>("Toggle")
        .Add<Slider>("Slider")
        .Add<InputField>("InputField")
        .Add<Dropdown>("Dropdown")
        .Add<ColorPicker>("ColorPicker")
        .Add<ScrollView>("ScrollView")
        .Add<Scroller>("Scroller")
        .AddShorthand("rect", "RectTransform")
        .AddShorthand("image", "Image")
        .AddShorthand("text", "Text");
}

}  // namespace engine
