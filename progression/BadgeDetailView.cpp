/*
 * Fills the details panel from a badge and its picture, then shows it; BadgeReference::Click calls
 * Show. The texts are taken at that call, so later progress appears only with another Show. Scene
 * parts left null are skipped.
 */
#include "progression/BadgeDetailView.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "progression/Badge.h"
#include "progression/BadgeReference.h"
#include "progression/BadgeTracker.h"

namespace fe {

namespace {

// An empty text counts as blank too. The unsigned char matters, since isspace is undefined for
// most negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void BadgeDetailView::Show(const BadgeReference& bref, const Badge& b) {
    if (Icon != nullptr) {
        Icon->SetPicture(bref.Sprite);
    }
    if (Name != nullptr) {
        Name->SetText(b.Name);
    }
    if (Objective != nullptr) {
        Objective->SetText(Tracker != nullptr ? b.ObjectiveText(Tracker->Context()) : b.ObjectiveText({}));
    }
    if (Details != nullptr) {
        Details->SetText(b.Description);
    }
    const std::string reward = b.RewardText();
    if (RewardText != nullptr) {
        RewardText->SetText(reward);
    }
    if (RewardLabel != nullptr) {
        RewardLabel->SetActive(!IsBlank(reward));
    }
    GetGameObject().SetActive(true);
}

void BadgeDetailView::Hide() { GetGameObject().SetActive(false); }

}  // namespace fe
