/*
 * Fills a type registry with the dev menu's component types, each under a fixed string name. The
 * entries are the menu's content, tabs, popup and widget views, then two sample components; the
 * models behind the views are not among them. The name is spelled out and not taken from the
 * class, so renaming a class leaves its registered name as it was.
 */
#include "tools/dev_menu/dev_menu_types.h"

#include "engine/scene/schema.h"
#include "tools/dev_menu/color_scheme_widget.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/more_widgets.h"
#include "tools/dev_menu/safe_area.h"
#include "tools/dev_menu/samples.h"
#include "tools/dev_menu/special_widgets.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {

void RegisterDevMenuTypes(engine::TypeRegistry& types) {
    types.Add<DevContent>("DevContent");
    types.Add<TabsWidget>("TabsWidget");
    types.Add<Tab>("Tab");
    types.Add<TabPanel>("TabPanel");
    types.Add<Popup>("Popup");
    types.Add<SafeArea>("DevMenuSafeArea");  // The game has a SafeArea of its own.
    types.Add<ButtonView>("ButtonView");
    types.Add<DoubleButtonView>("DoubleButtonView");
    types.Add<SeparatorView>("SeparatorView");
    types.Add<DropdownView>("DropdownView");
    types.Add<SwitchView>("SwitchView");
    types.Add<InputView>("InputView");
    types.Add<SliderView>("SliderView");
    types.Add<TumblerView>("TumblerView");
    types.Add<Vector2View>("Vector2View");
    types.Add<ColorView>("ColorView");
    types.Add<BuildInfoView>("BuildInfoView");
    types.Add<AbTestView>("AbTestView");
    types.Add<ColorSchemeView>("ColorSchemeView");
    types.Add<RadioView>("RadioView");
    types.Add<Vector3View>("Vector3View");
    types.Add<TransformView>("TransformView");
    types.Add<WidgetGroupView>("WidgetGroupView");
    // The sample types live in the nested example namespace, but their registered names carry no
    // prefix, so they share one set of names with the rest.
    types.Add<example::TestDevContent>("TestDevContent");
    types.Add<example::Rotator>("Rotator");
}

}  // namespace tools::dev_menu
