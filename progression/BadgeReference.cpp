/*
 * Ties one picture to its badge in BadgeDb. Start looks the badge up, Update refreshes the earned
 * look each frame, and Click opens the details. BadgeDb::Load has to run before Start, since an
 * ordinary picture searches only once.
 */
#include "progression/BadgeReference.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "progression/BadgeDb.h"
#include "progression/BadgeDetailView.h"

namespace fe {

void BadgeReference::Start() {
    Find();
    if (_badge == nullptr) {
        GetEngine().GetLog().Write(fmt::format(
            "Badge picture \"{}\" names badge {}, which the table lacks; it shows nothing.", Sprite, BadgeId));
    }
    if (Icon != nullptr) {
        // Saved before ShowEarned can turn the icon white, so that an unearned badge keeps the
        // scene's colour.
        _unearnedColor = Icon->Color();
        Icon->SetPicture(Sprite);
    }
    ShowEarned(_badge != nullptr && _badge->IsEarned);
}

void BadgeReference::Find() {
    auto& badges = BadgeDb::Badges();
    if (!StandsForTycoonSteps) {
        _badge = BadgeDb::Find(BadgeId);
        return;
    }
    _badge = nullptr;
    for (auto& badge : badges) {
        if (!badge.IsTycoon()) {
            continue;
        }
        // The first step is the fallback; earned steps then replace it up to the first gap. With
        // 14 and 15 earned and 16 not, 15 is shown.
        if (_badge == nullptr || badge.IsEarned) {
            _badge = &badge;
        }
        if (!badge.IsEarned) {
            break;
        }
    }
}

void BadgeReference::Update() {
    if (StandsForTycoonSteps) {
        Find();
    }
    ShowEarned(_badge != nullptr && _badge->IsEarned);
}

void BadgeReference::ShowEarned(bool earned) {
    // Runs every frame, so the label is set only when the name differs.
    if (NameLabel != nullptr && _badge != nullptr && NameLabel->Text() != _badge->Name) {
        NameLabel->SetText(_badge->Name);
    }
    if (EarnedBorder != nullptr && EarnedBorder->ActiveSelf() != earned) {
        EarnedBorder->SetActive(earned);
    }
    if (Icon != nullptr) {
        Icon->SetColor(earned ? engine::Color::White() : _unearnedColor);
    }
}

void BadgeReference::Click() {
    if (DetailView == nullptr || _badge == nullptr) {
        GetEngine().GetLog().Write(
            fmt::format("Badge picture \"{}\" has no badge or no details view to open.", Sprite));
        return;
    }
    DetailView->Show(*this, *_badge);
}

}  // namespace fe
