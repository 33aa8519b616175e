/*
 * Connects each tab button to Proc with its index; Proc shows the page and marker at that index,
 * hides the others and then raises TabChanged.
 */
#include "app/TabHeader.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogWriter.h"

namespace fe {

void TabHeader::Start() {
    for (auto* marker : SelectedBackgrounds) {
        if (marker) {
            marker->GetGameObject().SetActive(false);
        }
    }
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (Tabs[i]) {
            GetGameObject().Keep(Tabs[i]->OnClick().Connect([this, i] { Proc(static_cast<int>(i)); }));
        }
    }
    // The first page opens the way a click would open it, so TabChanged is raised with 0 at start
    // too.
    Proc(0);
}

void TabHeader::Proc(int i) {
    // Missing entries are skipped, so a header with fewer markers than tabs still works.
    for (std::size_t k = 0; k < TabContent.size(); ++k) {
        if (TabContent[k]) {
            TabContent[k]->SetActive(static_cast<int>(k) == i);
        }
    }
    for (std::size_t k = 0; k < SelectedBackgrounds.size(); ++k) {
        if (SelectedBackgrounds[k]) {
            SelectedBackgrounds[k]->GetGameObject().SetActive(static_cast<int>(k) == i);
        }
    }
    // Raised last, so listeners find the pages already switched.
    TabChanged.Invoke(GetEngine().GetLog(), "TabChanged", i);
}

}  // namespace fe
