#include "gui/gui_types.h"

#include "engine/scene/schema.h"
#include "gui/battle/tutorial_hint_popup.h"
#include "gui/popups/loader_screen.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui {

void RegisterGuiTypes(engine::TypeRegistry& types) {
    types.Add<widgets::ImageFillProgressBar>("ImageFillProgressBar")
        .Add<popups::LoaderScreen>("LoaderScreen")
        .Add<battle::TutorialHintPopup>("TutorialHintPopup");
}

}  // namespace gui
